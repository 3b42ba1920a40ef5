#pragma once

#include "engine/display/Group.h"

namespace virelle {

class Online;

/// The top row of the drawer: the player's picture, name or a sign-in button, level and level
/// bar, on the accent blue. Its origin is the row's top-left corner. It shows the record as it is
/// when drawn, so the drawer draws it anew after a sign-in.
class DrawerUserHeader : public Group {
public:
    static constexpr double rowHeight = 80; // dp

    DrawerUserHeader(Online& online, double rowWidth);

    /// The sign-in button was pressed.
    Signal<> showPopupLogin;

private:
    void createDisplayName(double middle);
    void createButtonToLogin(double middle);
    void addLevel(double middle, bool isSignedIn);

    Online& m_online;
};

} // namespace virelle
