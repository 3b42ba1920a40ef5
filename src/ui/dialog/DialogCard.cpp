/*
 * Lays out a title, a body and two rows of buttons on a frame that grows with its content. The
 * constructor creates the texts, and the owner then adds its buttons and calls layOut. That
 * settles the width by measuring the wrapped texts, sizes the frame and places everything against
 * its edges. Texts in m_wrapped follow the width, while objects from the host keep theirs.
 */
#include "ui/dialog/DialogCard.h"

#include "core/Device.h"
#include "ui/Palette.h"
#include "ui/frame/PopupBg.h"
#include "ui/layout/Align.h"

#include <algorithm>

namespace virelle {

namespace {

// In dp.
constexpr double startWidth = 320;
constexpr double comfortableHeight = 300;
constexpr double margin = 24;
constexpr double titleGap = 20;
constexpr double buttonGap = 8;
constexpr double leftButtonInset = 16;
// 52 dp: a button of 36 dp with a gap above and below.
constexpr double buttonRowHeight = 36 + 2 * buttonGap;

constexpr double wideningFactor = 1.1;

// Counts a gap after the last button too, which becomes its distance from the card's right edge.
// No buttons give 0.
double rowWidth(const std::vector<DisplayObject*>& buttons) {
    double width = 0;
    for (const auto* button : buttons)
        width += button->width() + buttonGap * dp;
    return width;
}

void placeRow(const std::vector<DisplayObject*>& buttons, double left, double bottom) {
    for (auto* button : buttons) {
        alignInParent(*button, {.left = left, .bottom = bottom});
        left += button->width() + buttonGap * dp;
    }
}

} // namespace

DialogCard::DialogCard(const Options& options)
    : m_frame(add<PopupBg>({.width = options.width.value_or(startWidth * dp),
                            .image = "quit_dialog_bkg.png",
                            .baseScale = 0.5 * dp / (3 * deviceScale)})),
      m_canWiden(!options.bodyObject), m_extraHeight(options.extraHeight) {
    const auto addWrapped = [this](const std::string& text, Font font, double size, Color color) {
        return m_wrapped.emplace_back(
            &add<Text>({.text = text, .font = font, .fontSize = size * dp, .color = color}));
    };
    if (options.titleObject)
        m_title = &options.titleObject.addTo(*this);
    else if (!options.title.empty())
        m_title = addWrapped(options.title, Font::SystemBold, 20, palette::title);
    // The body is never null, unlike the title: without an object or a text, an empty text stands
    // in.
    m_body = options.bodyObject ? &options.bodyObject.addTo(*this)
                                : addWrapped(options.body, Font::System, 16, palette::body);
}

// The buttons must already be children of this card, as they are aligned in its coordinates. At
// the end the whole card is shrunk if it exceeds the screen, and never enlarged: a card of 352 by
// 800 on a screen of 360 by 640 gets a scale of 0.8.
void DialogCard::layOut(const std::vector<DisplayObject*>& leftButtons,
                        const std::vector<DisplayObject*>& rightButtons) {
    const Bounds screen = screenBounds();
    const double buttonsWidth =
        leftButtonInset * dp + rowWidth(leftButtons) + rowWidth(rightButtons);
    double width = std::max(m_frame.width(), buttonsWidth);
    double height = heightAt(width);
    // Widens in steps of a tenth, from 320 dp to 352 and then 387.2, until the text is low enough.
    // The cap at the screen's width ends the loop for very long texts. A body object would not
    // rewrap, so such a card keeps its width.
    while (m_canWiden && height > comfortableHeight * dp && width < screen.width()) {
        width = std::min(width * wideningFactor, screen.width());
        height = heightAt(width);
    }
    m_frame.setSize({width, height});

    const Bounds card = m_frame.boundsInParent();
    placeTexts(card);
    const double rowBottom = card.bottom - buttonGap * dp;
    placeRow(leftButtons, card.left + leftButtonInset * dp, rowBottom);
    // Buttons of 64 and 72 dp make a row of 152 dp, so the second one ends 8 dp from the edge.
    placeRow(rightButtons, card.right - rowWidth(rightButtons), rowBottom);
    // However long the text, the buttons stay within reach.
    setScale(std::min({1.0, screen.width() / width, screen.height() / height}));
}

// Not a mere query: it rewraps the texts to this width, so the last call must be for the width the
// frame gets. At 320 dp the texts wrap at 272 dp.
double DialogCard::heightAt(double width) {
    for (Text* text : m_wrapped) {
        TextStyle style = text->style();
        style.width = width - 2 * margin * dp;
        text->setStyle(style);
    }
    const double titleHeight = m_title ? m_title->boundsInParent().height() + titleGap * dp : 0;
    return (2 * margin + buttonRowHeight + m_extraHeight) * dp + titleHeight +
           m_body->boundsInParent().height();
}

void DialogCard::placeTexts(const Bounds& card) {
    const double left = card.left + margin * dp;
    double top = card.top + margin * dp;
    if (m_title) {
        alignInParent(*m_title, {.left = left, .top = top});
        // Read after the title has been moved, since the body hangs from its new bottom edge.
        top = m_title->boundsInParent().bottom + titleGap * dp;
    }
    alignInParent(*m_body, {.left = left, .top = top});
}

} // namespace virelle
