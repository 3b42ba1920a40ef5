#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Time.h"
#include "engine/display/Group.h"
#include "engine/graphics/Font.h"

namespace virelle {

class Text;

/// What the translation community's screens and rows share.
namespace translationLook {

/// The background of every screen of the community.
inline constexpr Color blue = Color::rgb(60, 143, 237);
inline constexpr Color listBackground = Color::grey(0.9);
inline constexpr Color label = Color::grey(0.2);
inline constexpr Color body = Color::grey(0.3);

/// Frames of the rows and of their text boxes.
inline constexpr char rowFrame[] = "translate_label_bkg.png";
inline constexpr char textFrame[] = "translate_text_wrap.png";

/// The screens' lists: rows a share of the screen wide and high, this many units apart, and the
/// slide between the screens.
inline constexpr double rowGap = 20;
/// A row's content from its frame's edges, its bottom texts from the bottom edge, and a text from
/// its box's left edge, in units of deviceScale.
inline constexpr double rowMargin = 20;
inline constexpr double rowBottomMargin = 15;
inline constexpr double textInset = 20;
inline constexpr double rowWidthShare = 0.95;
inline constexpr double rowHeightShare = 0.25;
inline constexpr Milliseconds slideTime = 200ms;

/// " Votes" after the count.
std::string votesText(int like);

/// A text wrapped to `width`, its left edge and middle at the point.
Text& addWrappedText(Group& parent, const std::string& text, Font font, double size, double width,
                     Point leftMiddle, Color color = body);

/// A text box: its frame and, inside it, a wrapped text 20 units in from its left edge. A text
/// that the box cannot hold shows as much as it can, in whole characters followed by "...".
Text& addTextBox(Group& parent, const Bounds& box, const std::string& text, Font font,
                 double textWidth);
/// Puts another text into a box's text, cut as `addTextBox` cuts it.
void setBoxText(Text& shown, const std::string& text, double boxHeight);

/// An icon above a label, taking taps on an area of `width` by `height` around both.
Group& addIconAction(Group& parent, const std::string& icon, const std::string& label, double width,
                     double height);

/// Makes an object take taps, which run the action. A group takes them on the whole of its
/// bounds as they are now.
void onTap(DisplayObject& object, Owner& owner, Action action);

} // namespace translationLook

} // namespace virelle
