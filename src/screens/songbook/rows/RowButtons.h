#pragma once

namespace virelle {

class ActionZoomButton;
class Group;

// The buttons of a row's card. Each is centred on the given x, and keeps its taps from the row.

/// In dp, from the row's right edge to the centre of PLAY and of the button beside it.
inline constexpr double playColumn = 68;
inline constexpr double secondColumn = 172;

ActionZoomButton& addPlayButton(Group& card, double centre);
/// An icon of that height in dp and a label, in grey on the bare card.
ActionZoomButton& addPlainButton(Group& card, const char* label, const char* icon,
                                 double iconHeight, double centre);

} // namespace virelle
