# The app finds its resources from where its program lies, so the prefix may be any folder. They go
# to share/virelle, never to share/violin-virelle: under the prefix ~/.local that is the player's
# documents folder.

install(TARGETS virelle DESTINATION bin)
install(DIRECTORY "${VIRELLE_RESOURCES}/" DESTINATION share/virelle)
install(FILES packaging/violin-virelle.desktop DESTINATION share/applications)
install(FILES "${VIRELLE_RESOURCES}/icon.png"
    DESTINATION share/icons/hicolor/256x256/apps RENAME violin-virelle.png)
install(FILES "${VIRELLE_RESOURCES}/icon@2x.png"
    DESTINATION share/icons/hicolor/512x512/apps RENAME violin-virelle.png)
