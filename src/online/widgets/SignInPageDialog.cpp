/*
 * Shows the address of a sign-in page and reports through two signals what the player does about
 * it. The public constructor has bodyOf build the content, and the private one hands that group to
 * AndroidDialog and keeps a reference to the hidden notice inside it. Clicks and keys end in
 * copyAddress or giveUp. Nothing here writes to the clipboard, ends the sign-in or closes the
 * dialog, so the owner has to connect to both signals.
 */
#include "online/widgets/SignInPageDialog.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/layout/Align.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

// In dp.
constexpr double widestBody = 520;
constexpr double cardMargin = 24;
constexpr double screenMargin = 16;
constexpr double addressGap = 14;
constexpr double addressPadding = 10;

// Positions in the `buttons` list given to AndroidDialog; reordering that list means changing
// these too.
constexpr std::size_t copyButton = 0;
constexpr std::size_t cancelButton = 1;

// Names at least one minute: 20 seconds round to 0, are raised to 1, and so also get the singular.
std::string explanation(Milliseconds patience) {
    const long minutes = std::max(1L, std::lround(patience / 1min));
    return "No browser opened the sign-in page. Open this address in a browser on this device "
           "within " +
           std::to_string(minutes) + (minutes == 1 ? " minute." : " minutes.");
}

// Both margins on both sides take 80 dp. A screen 400 dp wide leaves a body of 320 dp in a dialog
// of 368 dp; from 600 dp on, the body stays at 520 dp.
double bodyWidth() {
    const double room = screenBounds().width() - 2 * (cardMargin + screenMargin) * dp;
    return std::min(widestBody * dp, room);
}

} // namespace

// The base class needs the finished body as an argument, so a static method builds it before any
// part of this object exists.
SignInPageDialog::SignInPageDialog(Ui& ui, const PageByHand::Page& page)
    : SignInPageDialog(ui, bodyOf(page)) {}

SignInPageDialog::SignInPageDialog(Ui& ui, Body body)
    : AndroidDialog(ui, {.title = "Open the sign-in page",
                         .bodyObject = body.group,
                         .buttons = {"Copy address", ui.getString(StringKey::OPTION_CANCEL)},
                         .leftSideIndex = {copyButton},
                         .manualHide = true,
                         .width = bodyWidth() + 2 * cardMargin * dp}),
      m_copied(body.copied) {
    clicked.connect(*this, [this](std::size_t button) {
        if (button == copyButton) {
            // Listeners must leave the dialog alive, since m_copied is used right after they
            // return.
            copyAddress.emit();
            m_copied.isVisible = true;
        } else if (button == cancelButton) {
            giveUp.emit();
        }
    });
}

bool SignInPageDialog::onKeyEvent() {
    giveUp.emit();
    return true;
}

/// The explanation, under it the address on a plate of its own, and room for the word that it has
/// been copied.
SignInPageDialog::Body SignInPageDialog::bodyOf(const PageByHand::Page& page) {
    const double width = bodyWidth();
    auto& body = stage().add<Group>();
    const auto& text = body.add<Text>({.text = explanation(page.patience),
                                       .fontSize = 16 * dp,
                                       .color = palette::body,
                                       .anchorX = 0,
                                       .anchorY = 0,
                                       .width = width});
    const double plateTop = text.height() + addressGap * dp;
    const double padding = addressPadding * dp;
    auto& plate = body.add<Rectangle>({.y = plateTop,
                                       .width = width,
                                       .anchorX = 0,
                                       .anchorY = 0,
                                       .cornerRadius = 6 * dp,
                                       .color = Color::grey(0.93)});
    const auto& address = body.add<Text>({.text = page.url,
                                          .fontSize = 13 * dp,
                                          .color = palette::title,
                                          .x = padding,
                                          .y = plateTop + padding,
                                          .anchorX = 0,
                                          .anchorY = 0,
                                          .width = width - 2 * padding});
    // The plate is added before the address but takes its height from the wrapped text, so it is
    // sized only now: 32 dp of address make a plate of 52 dp.
    plate.setSize({width, address.height() + 2 * padding});
    auto& copied = body.add<Text>({.text = "The address is on the clipboard.",
                                   .fontSize = 14 * dp,
                                   .color = palette::blue,
                                   .y = plate.boundsInParent().bottom + addressGap * dp / 2,
                                   .anchorX = 0,
                                   .anchorY = 0});
    copied.isVisible = false;
    return {body, copied};
}

} // namespace virelle
