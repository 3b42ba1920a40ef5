#include "screens/community/translation/TranslationLook.h"

#include "core/Device.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "ui/frame/PopupBg.h"
#include "ui/sprite/Sprite.h"
#include "ui/text/CutText.h"

namespace virelle::translationLook {

namespace {

constexpr double iconAbove = 15;
constexpr double labelBelow = 25;
constexpr double iconHeight = 30;

} // namespace

std::string votesText(int like) {
    return std::to_string(like) + " Votes";
}

Text& addWrappedText(Group& parent, const std::string& text, Font font, double size, double width,
                     Point leftMiddle, Color color) {
    return parent.add<Text>({.text = text,
                             .font = font,
                             .fontSize = size * deviceScale,
                             .color = color,
                             .x = leftMiddle.x,
                             .y = leftMiddle.y,
                             .anchorX = 0,
                             .width = std::max(width, 1.0)});
}

Text& addTextBox(Group& parent, const Bounds& box, const std::string& text, Font font,
                 double textWidth) {
    parent.add<PopupBg>({.width = box.width(),
                         .height = box.height(),
                         .image = textFrame,
                         .x = box.center().x,
                         .y = box.center().y});
    const Point leftMiddle{box.left + textInset * deviceScale, box.center().y};
    Text& shown = addWrappedText(parent, {}, font, 20, textWidth, leftMiddle);
    setBoxText(shown, text, box.height());
    return shown;
}

void setBoxText(Text& shown, const std::string& text, double boxHeight) {
    // Cut at the box's edge, a line would hide the "..." that says there is more.
    cutToFit(shown, text, [boxHeight](const Text& cut) { return cut.height() <= boxHeight; });
}

Group& addIconAction(Group& parent, const std::string& icon, const std::string& label, double width,
                     double height) {
    auto& action = parent.add<Group>();
    action.add<Rectangle>({.width = width, .height = height, .color = Color::transparent()});
    action.add<Sprite>(
        {.name = icon, .height = iconHeight * deviceScale, .y = -iconAbove * deviceScale});
    action.add<Text>({.text = label,
                      .fontSize = 22 * deviceScale,
                      .color = translationLook::label,
                      .y = labelBelow * deviceScale});
    return action;
}

void onTap(DisplayObject& object, Owner& owner, Action action) {
    DisplayObject* target = &object;
    // A group takes taps on the whole of its bounds, gaps included.
    if (auto* group = dynamic_cast<Group*>(&object)) {
        const Bounds bounds = group->localBounds();
        target = &group->add<Rectangle>({.x = bounds.center().x,
                                         .y = bounds.center().y,
                                         .width = bounds.width(),
                                         .height = bounds.height(),
                                         .color = Color::transparent()});
    }
    target->isHitTestable = true;
    target->tap.connect(owner, [action = std::move(action)](const TapEvent&) {
        action();
        return true;
    });
}

} // namespace virelle::translationLook
