#pragma once

#include <string>
#include <vector>

namespace virelle::test {

class Visitor;

/// A walk through neighbouring screens, from a fresh installation, with a picture of each.
struct Tour {
    std::string name;
    void (*walk)(Visitor&);
};

/// The three modes and the songbook.
std::vector<Tour> playTours();
/// The start, navigation, settings and notices.
std::vector<Tour> shellTours();
/// What needs a backend.
std::vector<Tour> communityTours();
/// The community's older screens, which no screen of the app opens.
std::vector<Tour> olderCommunityTours();
/// The toolkit's widgets and dialogs that no screen of the app shows.
std::vector<Tour> toolkitTours();
/// The toolkit's lists, slides, menus, text field and toasts, and the developer's song list.
std::vector<Tour> dormantTours();
/// The screens that the app builds and no screen of it opens: the drawer, the intro slides, the
/// Christmas decorations and the older songbook. Several walks share the name "dormant".
std::vector<Tour> dormantScreenTours();
/// The fingerboard-rhythm prototype, part of the "dormant" tour: what no screen of the app opens.
/// Several walks share that name.
std::vector<Tour> prototypeTours();
/// What the developer harness opens.
std::vector<Tour> harnessTours();

} // namespace virelle::test
