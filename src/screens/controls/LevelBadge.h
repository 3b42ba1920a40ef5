#pragma once

#include "engine/display/Group.h"

namespace virelle {

class CircleProgress;
class Text;
struct Services;

/// The player in the control panel's header: the avatar in a ring that shows the way to the next
/// level, the level, and the name or else a sign-in button. Its origin is its left edge's middle.
class LevelBadge : public Group {
public:
    /// In the given unit.
    static constexpr Size size{190, 72};

    LevelBadge(Services& services, double unit);

    Signal<> showPopupLogin;

    void reloadUserLevel();
    /// Whether somebody else is signed in by now, or nobody.
    bool isOutdated() const;

private:
    void addAvatar(double diameter, Point centre);
    void addName();
    void addLoginButton();

    Services& m_services;
    double m_unit;
    std::optional<std::string> m_shown;
    Text* m_level = nullptr;
    CircleProgress* m_ring = nullptr;
};

} // namespace virelle
