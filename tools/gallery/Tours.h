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
/// The toolkit's widgets and dialogs that no screen of the app shows.
std::vector<Tour> toolkitTours();
/// What the developer harness opens.
std::vector<Tour> harnessTours();

} // namespace virelle::test
