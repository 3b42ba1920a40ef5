/*
 * Fills a popup with a titled frame and a scrolling list that has one row per entry of the
 * assistants array. The constructor does all the work: it sizes the frame, derives a row pitch
 * from the room left under the header, and has addRow() lay each row out in the scroll view's
 * content. The layout constants are in dp and are multiplied by dp where they are used. The close
 * button and the key handler both end in hide(), and removeOnHide makes the popup good for one
 * showing.
 */
#include "screens/fun/assistants/HelpAssistant.h"

#include "core/Device.h"
#include "engine/display/Line.h"
#include "engine/display/Text.h"
#include "engine/views/ScrollView.h"
#include "screens/fun/assistants/Assistant.h"
#include "screens/shell/PopupParts.h"
#include "ui/Ui.h"
#include "ui/sprite/Sprite.h"

#include <algorithm>

namespace virelle {

namespace {

// In dp.
constexpr double popupWidth = 480;
constexpr double headerHeight = 48;
constexpr double rowHeight = 88;
constexpr double tightestRow = 72;
constexpr double margin = 16;
constexpr double textLeft = 72;
constexpr double titleGap = 2;

// The top and height come in already scaled, unlike the constants above, so they must not be
// multiplied by dp again.
void addRow(Group& list, Ui& ui, const Assistant& assistant, double top, double height) {
    const double middle = top + height / 2;
    // Runs from the text's left edge to the right margin: 480 - 16 - 72 = 392 dp.
    const double textWidth = (popupWidth - margin - textLeft) * dp;
    list.add<Sprite>({.name = assistant.onSprite,
                      .height = 40 * dp,
                      .x = margin * dp,
                      .y = middle,
                      .anchorX = 0});
    auto& title = list.add<Text>({.text = ui.getString(assistant.helpTitle),
                                  .font = Font::SystemBold,
                                  .fontSize = 16 * dp,
                                  .color = Color::black(),
                                  .x = textLeft * dp,
                                  .anchorX = 0,
                                  .anchorY = 0,
                                  .maxWidth = textWidth});
    auto& help = list.add<Text>({.text = ui.getString(assistant.helpText),
                                 .fontSize = 14 * dp,
                                 .color = Color::grey(0.3),
                                 .x = textLeft * dp,
                                 .anchorX = 0,
                                 .anchorY = 0,
                                 .width = textWidth});
    // Centred as one block, since a translation may take two lines, and tall ones.
    title.y = middle - (title.height() + titleGap * dp + help.height()) / 2;
    // Needs title.y from the line above, so the two cannot change places.
    help.y = title.y + title.height() + titleGap * dp;
    const double bottom = top + height;
    list.add<Line>({.points = {{margin * dp, bottom}, {(popupWidth - margin) * dp, bottom}},
                    .stroke = {1, Color::grey(0.8)}});
}

} // namespace

HelpAssistant::HelpAssistant(Ui& ui) : Popup(ui, {.removeOnHide = true}) {
    const double header = headerHeight * dp;
    // Four rows ask for 4 * 88 + 48 = 400 dp. On a lower screen the cap applies, and as the frame
    // is centred it leaves half a header, 24 dp, free above and below.
    const Bounds frame =
        Bounds::centred({popupWidth * dp, std::min(assistants.size() * rowHeight * dp + header,
                                                   device().nativeHeight - header)});
    addTitledFrame(content(), {.size = frame.size(),
                               .headerHeight = header,
                               .title = ui.getString(StringKey::TITLE_PLAYING_ASSISTANTS),
                               .titleSize = 16 * dp,
                               .onClose = [this] { hide(); }});

    auto& list = content().add<ScrollView>({.left = frame.left,
                                            .top = frame.top + header,
                                            .width = frame.width(),
                                            .height = frame.height() - header});
    // In a list that scrolls, the last row peeps in so that nobody misses it.
    const double listHeight = frame.height() - header;
    // With all 352 dp of list, 352 / 3.6 is about 98, so the pitch is held at 88 and four rows fit
    // exactly. With 288 dp it is 80, which shows 3.6 rows. With 240 dp it would be 67, so the
    // lower limit of 72 keeps the texts from crowding.
    const double pitch = std::clamp(listHeight / 3.6, tightestRow * dp, rowHeight * dp);
    for (std::size_t row = 0; row < assistants.size(); ++row)
        addRow(list.content(), ui, assistants[row], static_cast<double>(row) * pitch, pitch);

    // The frame and list were laid out around the origin, which this puts at the centre of the
    // screen.
    setContent({device().centerX, device().centerY});
}

bool HelpAssistant::onKeyEvent() {
    hide();
    return true;
}

} // namespace virelle
