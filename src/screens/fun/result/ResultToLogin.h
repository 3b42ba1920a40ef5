#pragma once

#include "engine/display/Group.h"

namespace virelle {

class Ui;

/// What stands in the leaderboard's place for a player who is not signed in.
class ResultToLogin : public Group {
public:
    explicit ResultToLogin(Ui& ui);

    Signal<> showPopupLogin;
};

} // namespace virelle
