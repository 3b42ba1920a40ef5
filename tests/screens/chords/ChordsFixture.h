/*
 * Shared ground for the tests of the chords mode: it starts the scene with chosen settings, plays
 * across the strings, and reads back what sounded, what is stored and what is lit. Sound is taken
 * from the logged notes and pictures from a snapshot of the screen, so a test can compare the two
 * with the stored table.
 */
#pragma once

#include "core/Core.h"
#include "core/SceneNames.h"
#include "core/settings/ApplicationSettings.h"
#include "music/chords/ChordsData.h"
#include "support/BowPlayer.h"
#include "support/ScreenTest.h"

namespace virelle::test {

/// What the tests of the chords mode have in common.
class ChordsFixture : public ScreenTest {
protected:
    using Keys = std::vector<int>;
    using Symbols = std::vector<std::string>;

    static constexpr double sectorAngle = 6.5;
    // One key for each string, lowest string first, which is the order in which arpeggio returns
    // them.
    inline static const Keys eMinor{55, 64, 71, 76};
    inline static const Keys aMinor{57, 64, 72, 76};
    inline static const Keys fMajor{60, 65, 69, 77};

    void startChords(std::function<void(SettingValues&)> settings = {},
                     ScreenInfo screen = ScreenInfo::phone()) {
        start({.scene = sceneNames::playWithChords,
               .screen = screen,
               .settings = std::move(settings)});
    }

    void startWith(const std::vector<ChordRecord>& chords) {
        // Captures a copy, because the function is handed on while callers may pass a temporary
        // list.
        startChords([chords](SettingValues& settings) { settings.chordsTable = chords; });
    }

    /// Bows each string in turn, from the lowest, and says what sounded.
    Keys arpeggio() {
        log();
        BowPlayer bow(*this, sectorAngle);
        for (std::size_t string = 0; string < 4; ++string) {
            bow.tiltTo(string);
            bow.stroke();
        }
        bow.letGo();
        // Only neighbours are merged below: 55, 55, 64, 71, 76 becomes four keys, but a key that
        // returns after another one stays. Two adjacent strings with the same key would also count
        // as one.
        Keys keys;
        for (const LogEvent& event : log("noteOn"))
            keys.push_back(*event.key);
        // Taking the bow may brush the first string.
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        return keys;
    }

    ApplicationSettings& settings() const { return services().core.settings; }

    Symbols storedChords() const {
        Symbols symbols;
        for (const ChordRecord& chord : settings().chordsTable.value())
            symbols.push_back(chord.root + chord.shortName);
        return symbols;
    }

    /// The text that lies on each picture of that name, bottom picture first.
    Symbols textsOn(const std::string& image) const {
        // A single snapshot serves both loops, so pictures and texts belong to the same moment. A
        // picture with no text within 1 unit of its centre adds nothing, which can make the result
        // shorter than the row of pictures.
        const Screen screen = look();
        Symbols texts;
        for (const SeenObject& picture : screen.all(image)) {
            for (const SeenObject& object : screen.objects) {
                if (object.kind == SeenObject::Kind::Text &&
                    (object.box.center() - picture.box.center()).length() < 1)
                    texts.push_back(object.label);
            }
        }
        return texts;
    }

    Symbols litSlots() const { return textsOn("btn_chord_inactive.png"); }
    Symbols markers() const { return textsOn("note_chords.png"); }

    void chooseFromMenu(const std::string& row) {
        tap("ic_setting.png");
        tap(row, 1s);
    }
};

} // namespace virelle::test
