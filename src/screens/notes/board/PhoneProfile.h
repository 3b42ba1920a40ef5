#pragma once

#include "screens/notes/board/LayoutProfile.h"

namespace virelle {

/// The phone's layout: the neck alone fills the screen, with the controls on the bow hand's side.
class PhoneProfile final : public LayoutProfile {
public:
    void applyDefaults(ApplicationSettings& settings) const override;
    void addBackdrop(Group& behind, Group& board) override;
    BoardLayout zoom(double ratio) override;
    void setMirrored(bool isMirrored) override;
    double boardOffset(const SettingValues& settings, const BoardLayout& layout) const override;
    MenuButton::Edge menuEdge(const SettingValues& settings) const override;
    void placeSongbookButton(const SettingValues& settings, SongbookButton& button) const override;
    double recordLabelGap() const override;
    int recordTempo() const override { return 980'456; }

private:
    Handle<DisplayObject> m_neck;
    Handle<DisplayObject> m_tailTag;
};

} // namespace virelle
