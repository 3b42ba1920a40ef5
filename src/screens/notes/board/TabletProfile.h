#pragma once

#include "screens/notes/board/LayoutProfile.h"

namespace virelle {

/// The tablet's layout: the neck lies over the violin's body along one edge, within a hand's reach,
/// and the controls along the other.
class TabletProfile final : public LayoutProfile {
public:
    void applyDefaults(ApplicationSettings& settings) const override;
    void addBackdrop(Group& behind, Group& board) override;
    BoardLayout zoom(double ratio) override;
    double boardOffset(const SettingValues& settings, const BoardLayout& layout) const override;
    MenuButton::Edge menuEdge(const SettingValues& settings) const override;
    void placeSongbookButton(const SettingValues& settings, SongbookButton& button) const override;
    double recordLabelGap() const override;
    int recordTempo() const override { return 990'123; }

private:
    Size bodySize() const { return m_body->boundsInParent().size(); }

    Handle<DisplayObject> m_body;
};

} // namespace virelle
