/*
 * Walks through the bowed, notes and chords modes and the songbook, each a free function that
 * takes a Visitor, starts a scene with arriveIn, acts through taps, BowPlayer or the lit notes,
 * and saves pictures on the way. The steps of a walk depend on their order, since a tap acts on
 * what the step before left on the screen. Files and community data that a scene is to show are
 * put in place before the arrival that shows them. playTours pairs the walks with the names they
 * are listed under.
 */
#include "core/SceneNames.h"
#include "core/settings/SettingValues.h"
#include "engine/io/Files.h"
#include "gallery/Community.h"
#include "gallery/Tours.h"
#include "gallery/Visitor.h"
#include "support/BowPlayer.h"
#include "support/MidiSketch.h"
#include "support/NotesPlayer.h"

namespace virelle::test {

namespace {

void funMode(Visitor& visitor) {
    visitor.arriveIn(sceneNames::playFun, Visitor::playing("eine_kleine_nachtmusik.rmid"));
    BowPlayer bow(visitor);
    bow.playFor(8s);
    bow.playNextNote();
    bow.draw(220ms);
    visitor.photograph("fun-playing");
    // The stroke ends only after the picture, so that the bow is still in play there, and before
    // the taps on the icons.
    bow.letGo();
    visitor.tap("sound_icon_violin.png");
    visitor.photograph("fun-instruments");
    visitor.tap("sound_icon_viola.png");
    visitor.tap("magic_angle_off.png");
    visitor.photograph("fun-assistant");
    visitor.tap("icon_how_to_play.png");
    visitor.photograph("fun-assistant-help");
    visitor.back();
    visitor.tap("ic_setting.png");
    visitor.photograph("fun-menu");
    visitor.tap("menu_shape_guideline.png", 1500ms);
    visitor.photograph("fun-play-area");
}

void result(Visitor& visitor) {
    visitor.arriveIn(sceneNames::playFun, Visitor::playing("ode_to_joy.rmid"));
    // The temporary BowPlayer lasts for this statement only, so it is gone before the score is
    // photographed.
    BowPlayer(visitor).playToEnd();
    visitor.wait(3500ms);
    visitor.photograph("result-score");
    // The popup is awaited by its name, as it comes at no fixed time after the score; the 2 s that
    // follow let it settle.
    visitor.waitUntil([&] { return visitor.topPopup() == "NewSongUnlock"; });
    visitor.wait(2s);
    visitor.photograph("result-level-up");
    visitor.tapText(StringKey::OPTION_OK, 4s);
    visitor.photograph("result-signed-out");
}

void notesMode(Visitor& visitor) {
    visitor.arriveIn(visitor.notesScene());
    visitor.closePopups();
    visitor.photograph("notes-free");
    visitor.chooseFromMenu("menu_shape_key.png");
    visitor.photograph("notes-key");
    visitor.back();
    visitor.chooseFromMenu("menu_shape_zoom.png");
    visitor.photograph("notes-zoom");
    visitor.back();
    visitor.tap("ic_setting.png");
    visitor.photograph("notes-menu");
    visitor.tap("menu_shape_setting.png", 1500ms);
    visitor.photograph("notes-settings");
}

void guidedSong(Visitor& visitor) {
    visitor.arriveIn(visitor.notesScene(), Visitor::playing("ode_to_joy.rmid"));
    for (int note = 0; note < 6; ++note) {
        // Each of the six rounds waits until exactly one note is lit. With none or two lit it goes
        // on waiting, so the list fetched again for the tap has a front to take.
        visitor.waitUntil([&] { return litNotes(visitor).size() == 1; });
        visitor.tap(litNotes(visitor).front());
    }
    visitor.photograph("notes-guided");
    // The first six notes were tapped one by one so that the picture falls in the middle of the
    // song; followGuide takes over from there.
    followGuide(visitor);
    visitor.wait(2s);
    visitor.photograph("notes-result");
}

void notesTutorial(Visitor& visitor) {
    // arriveIn marks both tutorials as done and runs this change afterwards, so false wins here
    // and the play-note tutorial appears.
    visitor.arriveIn(visitor.notesScene(), Visitor::playing("ode_to_joy.rmid"),
                     [](SettingValues& values) { values.showTutorialPlayNote = false; });
    visitor.wait(1s);
    visitor.photograph("notes-tutorial-1");
    visitor.tapText(StringKey::BUTTON_NEXT, 2s);
    visitor.photograph("notes-tutorial-2");
}

void recording(Visitor& visitor) {
    visitor.arriveIn(visitor.notesScene(), PlayParams{.record = true});
    const Size screen = visitor.look().size;
    // The point is given as a share of the picture's size, so it suits phone and tablet alike: on
    // a screen of 1000 by 500 it is (500, 350).
    visitor.tap(Point{screen.width / 2, screen.height * 0.7}, 2s);
    visitor.photograph("notes-recording");
    visitor.tap("btn_stop.png");
    visitor.photograph("notes-save-recording");
}

void chordsMode(Visitor& visitor) {
    constexpr double sectorAngle = 6.5;
    visitor.arriveIn(sceneNames::playWithChords);
    BowPlayer bow(visitor, sectorAngle);
    bow.tiltTo(2);
    bow.draw(300ms);
    visitor.photograph("chords-playing");
    bow.letGo();
    visitor.chooseFromMenu("menu_shape_chord.png");
    visitor.photograph("chords-picker");

    // The cello fingers the same chords in its own tuning.
    visitor.arriveIn(sceneNames::playWithChords, {},
                     [](SettingValues& settings) { settings.instrument = Instrument::Cello; });
    // This picture comes from a second arrival, which leaves the scene parameters empty and
    // changes the settings alone.
    visitor.photograph("chords-cello");
    visitor.chooseFromMenu("menu_shape_chord.png");
    visitor.photograph("chords-cello-picker");
}

// Writes a short two-track MIDI file, creating its folder first, and returns the record that a
// scene needs to open it. Callers that only want the file on disk ignore the record.
SongRecord storeDuet(const Path& file) {
    createFolder(file.parent_path());
    // Programs 40 and 42 are violin and cello in General MIDI, counted from zero. A MIDI program
    // holds for a whole channel, so the cello names a channel of its own.
    const std::vector<TrackSketch> tracks{
        {.name = "Violin", .program = 40, .notes = {{0, 76}, {4800, 74}, {5280, 81}}},
        {.name = "Cello", .program = 42, .channel = 1, .notes = {{0, 62}, {4800, 64}}}};
    // A true result means failure here, and throwing ends the walk before it can photograph a list
    // that lacks the song.
    if (writeFileAtomically(file, midiOf(tracks)))
        throw std::runtime_error("cannot write " + file.string());
    // For "records/First take.mid" the file is "First take.mid" and the title "First take", while
    // localPath keeps the whole path.
    return {.file = file.filename(), .title = file.stem(), .localPath = file, .isRecord = true};
}

// Puts one song in the records folder under documents and one directly in storage. Both callers do
// this before arriveIn, so the files exist when the scene starts.
void storeOwnSongs(const Visitor& visitor) {
    storeDuet(visitor.documents() / "records/First take.mid");
    storeDuet(visitor.storage() / "Evening Air.mid");
}

void songbook(Visitor& visitor) {
    storeOwnSongs(visitor);
    serveCommunity(visitor);
    visitor.arriveIn(sceneNames::playFun);
    visitor.photograph("songbook");
    visitor.tap("Ode to Joy");
    visitor.photograph("songbook-preview");
    visitor.tapText(StringKey::MIDI_RECORD_CATEGORY);
    visitor.photograph("songbook-records");
    visitor.tapText(StringKey::BUTTON_DELETE);
    visitor.photograph("songbook-records-delete");
    visitor.back();
    visitor.tap("float_btn_add.png");
    visitor.photograph("songbook-records-menu");

    // Arriving anew leaves the menu opened above behind, so the search starts from a fresh
    // songbook.
    visitor.arriveIn(sceneNames::playFun);
    for (const StringKey tab : {StringKey::MIDI_RECORD_CATEGORY, StringKey::CATEGORY_TOP_HITS})
        visitor.tapText(tab);
    visitor.photograph("songbook-top-hits");
    // The search is reached by its label on a tablet and by an icon on a phone, so a single tap
    // would not serve both.
    if (visitor.isTablet())
        visitor.tapText(StringKey::LABEL_SEARCH);
    else
        visitor.tap("search_icon.png");
    visitor.type("the");
    visitor.wait(1s);
    visitor.photograph("songbook-search");
}

void ownSongs(Visitor& visitor) {
    storeOwnSongs(visitor);
    visitor.arriveIn(sceneNames::midiList, MidiListParams{sceneNames::playFun});
    visitor.photograph("own-songs");
    // Written after the list's picture, so "own-songs" cannot show it. Its record goes straight to
    // the details scene, without a tap in the list.
    const SongRecord duet = storeDuet(visitor.storage() / "Duet.mid");
    visitor.arriveIn(sceneNames::songDetails, SongDetailsParams{duet, sceneNames::playFun});
    visitor.photograph("own-songs-tracks");
}

} // namespace

// Pictures are named inside the walks, not after these entries: "guided" and "tutorial" both save
// "notes-..." files. A new picture name must therefore differ from those of the other walks, or
// two walks that share a folder would share a path.
std::vector<Tour> playTours() {
    return {{"fun", funMode},       {"result", result},          {"notes", notesMode},
            {"guided", guidedSong}, {"tutorial", notesTutorial}, {"recording", recording},
            {"chords", chordsMode}, {"songbook", songbook},      {"own-songs", ownSongs}};
}

} // namespace virelle::test
