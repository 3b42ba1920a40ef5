/*
 * Builds the shared pieces of popups: frames, a ribbon and two kinds of button. Each function adds
 * its pieces to the group it is given and works out their places from the sizes passed in, with y
 * growing downwards. Most return references to what they added, so that the caller can change it
 * or listen to it later.
 */
#include "screens/shell/PopupParts.h"

#include "core/Device.h"
#include "ui/Palette.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/frame/PopupBg.h"

namespace virelle {

PopupBg& addPlainFrame(Group& content, Size size) {
    return content.add<PopupBg>({.width = size.width,
                                 .height = size.height,
                                 .image = "quit_dialog_bkg.png",
                                 .baseScale = 0.25 * dp / deviceScale});
}

// No close action is passed on, so this frame has no close button and its popup needs another way
// out.
void addNoticeFrame(Group& content, Size size, const std::string& title) {
    addTitledFrame(content,
                   {.size = size, .headerHeight = 46 * dp, .title = title, .titleSize = 17 * dp});
}

// The title may be left empty and filled in later through the returned parts, as the language
// picker does each time it is shown.
TitledFrameParts addTitledFrame(Group& content, const TitledFrame& options) {
    const auto [width, height] = options.size;
    const double header = options.headerHeight;
    // The middle of the header band, measured from the frame's centre: with a header of 48 and a
    // height of 352 the top edge is at -176 and the band's middle at -152.
    const double headerY = (header - height) / 2;
    auto& frame = content.add<PopupBg>({.width = width,
                                        .height = height,
                                        .image = "frame_popup_a.png",
                                        .baseScale = PopupBg::getBaseScale(header)});
    // A square as wide as the header is high stays free at both ends, which keeps a centred title
    // clear of the close button: 360 wide with a header of 48 leaves 264.
    auto& title = content.add<Text>({.text = options.title,
                                     .font = Font::SystemBold,
                                     .fontSize = options.titleSize,
                                     .y = headerY,
                                     .maxWidth = width - 2 * header});
    if (!options.onClose)
        return {frame, title};
    // The button sits in the middle of the last header-high square: in a frame 360 wide with a
    // header of 48, x is 156, which is 24 from the right edge.
    auto& close = content.add<ActionZoomButton>({.sprite = "btn_close.png",
                                                 .height = 0.9 * header,
                                                 .x = (width - header) / 2,
                                                 .y = headerY});
    close.performAction.connect(content, options.onClose);
    return {frame, title};
}

// The picture is a fifth higher than the band and moved down by a tenth, so their top edges meet
// and the extra hangs below: a band of 50 around 0 gets a picture from -25 to 35. In width it
// passes the card by 5% on each side, and the title is held to 78% of the card.
void addRibbon(Group& content, const Ribbon& options) {
    // The picture has the ribbon's folds beside and below the band.
    content.add<Sprite>({.image = "title_result_bg.png",
                         .width = 1.1 * options.cardWidth,
                         .height = 1.2 * options.height,
                         .y = options.y + 0.1 * options.height});
    content.add<Text>({.text = options.title,
                       .font = options.font,
                       .fontSize = 0.52 * options.height,
                       .color = Color::hex(0xffe08a),
                       .y = options.y,
                       .maxWidth = 0.78 * options.cardWidth});
}

ActionZoomButton& addAccentButton(Group& parent, const AccentButton& options) {
    // Both states use one picture in different tints, so the button keeps its size and shape when
    // it is disabled.
    const auto face = [&options](Color color) {
        return Sprite::Options{.name = "setting_btn_default.png",
                               .width = options.size.width,
                               .height = options.size.height,
                               .color = color};
    };
    auto& button = parent.add<ActionZoomButton>({.normal = face(palette::blue),
                                                 .disabled = face(palette::inactive),
                                                 .text = options.text,
                                                 .font = options.font,
                                                 .fontSize = options.fontSize,
                                                 .x = options.position.x,
                                                 .y = options.position.y});
    button.performAction.connect(parent, options.onPress);
    return button;
}

// The disc is centred on the corner's x and raised by half its size, so its lower edge rests at
// the corner's y. No action is connected here; the caller does that on the returned button.
ActionZoomButton& addConfirmDisc(Group& parent, Point corner) {
    const double size = 56 * dp;
    // The picture is larger than its disc, which lies above the middle to leave room for a shadow.
    const auto face = [size](Color color) {
        // For a disc of 56 dp the picture is 70 dp high and anchored 29.4 dp from its top. The
        // disc, 28 dp to either side of that point, then leaves 1.4 dp above and 12.6 dp below for
        // the shadow.
        return Sprite::Options{
            .name = "float_btn_bkg.png", .height = 1.25 * size, .color = color, .anchorY = 0.42};
    };
    return parent.add<ActionZoomButton>({.normal = face(palette::blue),
                                         .disabled = face(Color::rgb(95, 95, 95)),
                                         .x = corner.x,
                                         .y = corner.y - size / 2});
}

} // namespace virelle
