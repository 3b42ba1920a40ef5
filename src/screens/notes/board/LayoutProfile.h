#pragma once

#include "screens/controls/MenuButton.h"
#include "screens/notes/board/BoardLayout.h"

namespace virelle {

class ApplicationSettings;
class SongbookButton;
struct SettingValues;

/// All that differs between the play-with-notes mode on a phone and on a tablet.
class LayoutProfile {
public:
    virtual ~LayoutProfile() = default;

    /// Fills in the settings that this layout cannot leave unset.
    virtual void applyDefaults(ApplicationSettings& settings) const = 0;

    /// Draws the instrument: into `board` what moves with the strings, into `behind` the rest.
    virtual void addBackdrop(Group& behind, Group& board) = 0;
    /// Fits the backdrop to a zoom from -1 to 1, and answers where everything else belongs.
    virtual BoardLayout zoom(double ratio) = 0;
    /// Keeps the backdrop's lettering readable on a mirrored board.
    virtual void setMirrored(bool) {}
    /// How far down the board moves for the chosen position of the strings.
    virtual double boardOffset(const SettingValues& settings, const BoardLayout& layout) const = 0;

    virtual MenuButton::Edge menuEdge(const SettingValues& settings) const = 0;
    virtual void placeSongbookButton(const SettingValues& settings,
                                     SongbookButton& button) const = 0;
    /// Between the record button and its label.
    virtual double recordLabelGap() const = 0;
    /// Of a recording's file, in microseconds per quarter note.
    virtual int recordTempo() const = 0;

protected:
    /// The scale of a part that follows only a share of the zoom factor.
    static double eased(double factor, double share) { return 1 + share * (factor - 1); }
};

} // namespace virelle
