#pragma once

#include "engine/display/Group.h"
#include "screens/fun/rules/NoteStream.h"
#include "screens/fun/rules/PlayStyle.h"
#include "screens/fun/rules/StreamEvents.h"
#include "screens/instrument/BowStroke.h"

#include <map>

namespace virelle {

class MusicNote;
class SongRun;
class ViolinArcher;
struct Services;
struct SongRecord;

/// The note stream on the stage. It loads a song into a SongRun, which has the rules, and gives
/// that run its frames, its synthesizer and its pictures. The host passes the bow's events on and
/// turns the reports into points.
class NotesRhythm : public Group, public StreamEvents {
public:
    struct Options {
        StringLines strings;
        /// The width of a check point, and so of a note that reaches it.
        double checkPointWidth = 0;
        /// It must live as long as the stream.
        const ViolinArcher& violinArcher;
    };

    NotesRhythm(Services& services, const Options& options);
    ~NotesRhythm() override;

    /// The player has to choose the melody track of this song.
    Signal<const SongRecord&> gotoShareSongScene;

    PlayStyle style;

    /// Says whether it could; if not, the player has been told why.
    bool loadSong(const SongRecord& songData, const std::optional<std::string>& trackName,
                  bool instrumentByTrack);
    void unloadSong();
    /// Null without a song.
    const NoteStream* stream() const;

    /// These do nothing without a song.
    void start();
    void stop();
    void moveArcher(BowDirection direction);
    void archerStop();
    void saveTimeChangeDirection();
    /// Gives every track its program again.
    void changeTrackChannel();
    /// Labels the notes anew, after a change of the naming system or of the hand.
    void updateViolinNotes();
    /// Takes the picture of a step's note off its string.
    void removeNote(std::size_t step);

protected:
    void willBeRemoved() override { unloadSong(); }

private:
    void enterFrame();
    void drawNotes();
    MusicNote& noteOf(std::size_t step);
    void label(MusicNote& note, std::size_t step) const;

    Services& m_services;
    Options m_options;
    Group& m_notesGroup;
    std::unique_ptr<SongRun> m_run;
    /// The notes on the strings, by step. Each comes at the nut and goes when it has faded.
    std::map<std::size_t, Handle<MusicNote>> m_notes;
    std::size_t m_nextToDraw = 0;
};

} // namespace virelle
