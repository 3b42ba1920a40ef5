# The app finds its resources from where its program lies, so the prefix may be any folder.

install(TARGETS virelle DESTINATION bin)
install(DIRECTORY "${VIRELLE_RESOURCES}/" DESTINATION share/violin-virelle)
install(FILES packaging/violin-virelle.desktop DESTINATION share/applications)
install(FILES "${VIRELLE_RESOURCES}/icon.png"
    DESTINATION share/icons/hicolor/256x256/apps RENAME violin-virelle.png)
install(FILES "${VIRELLE_RESOURCES}/icon@2x.png"
    DESTINATION share/icons/hicolor/512x512/apps RENAME violin-virelle.png)
