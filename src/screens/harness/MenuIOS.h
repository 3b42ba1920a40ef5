#pragma once

#include "engine/display/Group.h"
#include "screens/controls/MenuData.h"
#include "ui/widget/Visual.h"

namespace virelle {

class Ui;

/// The control panel's rows of one play mode as a floating menu: its first button at the origin,
/// the rest opening along the directions given. A pressed row's action goes to `selected`.
class MenuIOS : public Group {
public:
    struct Options {
        /// The first button's icon; the "add" sign when there is none.
        Visual icon;
        PlayMode mode = PlayMode::Fun;
        /// 1 puts the labels right of the buttons, -1 left of them.
        int xDirection = -1;
        /// 1 opens the menu down the screen, -1 up.
        int yDirection = 1;
    };

    MenuIOS(Ui& ui, const Options& options);

    Signal<MenuAction> selected;
};

} // namespace virelle
