/*
 * Builds a notice with a scrolling list of versions on the left and three answers in a column on
 * the right. The constructor lays out the fixed parts; showVersions fills the list and then opens
 * the popup. A press runs its answer under the error guard, and each answer ends by hiding the
 * popup. Only putting off and skipping emit onHidePopup; updating and the key event close without
 * it.
 */
#include "screens/shell/notices/CheckUpdatePopup.h"

#include "core/Device.h"
#include "core/ErrorGuard.h"
#include "engine/Platform.h"
#include "engine/views/ScrollView.h"
#include "screens/shell/PopupParts.h"
#include "screens/shell/notices/PopupBookkeeping.h"
#include "sound/ZBFluidSynth.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/layout/Align.h"

namespace virelle {

namespace {

// In dp, from the frame's centre.
constexpr Size frameSize{500, 270};
// The left edge comes to -220 and the top to -39.
constexpr double listLeft = 30 - frameSize.width / 2;
constexpr double listTop = 96 - frameSize.height / 2;
constexpr double listHeight = 150;
constexpr double headingY = -56;
constexpr double margin = 30;
constexpr Size buttonSize{170, 44};
// Comes to 135, which leaves the margin of 30 between the buttons and the frame's right edge at
// 250.
constexpr double buttonX = (frameSize.width - buttonSize.width) / 2 - margin;
// What remains between the list's left edge and the buttons, less a margin: 135 - 85 - 30 + 220 =
// 240.
constexpr double listWidth = buttonX - buttonSize.width / 2 - margin - listLeft;
constexpr double middleButtonY = 23;
constexpr double buttonPitch = 62;
constexpr double entryGap = 15;

/// Answers where the entry ends.
double addEntry(Group& list, const VersionEntry& version, double top) {
    // One set of options serves both texts: the change log keeps the heading's size, colour, left
    // edge and width, and replaces only the text, font and top.
    Text::Options line{.text = "Version " + version.versionCode,
                       .font = Font::SystemBold,
                       .fontSize = 13 * dp,
                       .color = Color::grey(0.3),
                       .y = top,
                       .anchorX = 0,
                       .anchorY = 0,
                       .width = (listWidth - 5) * dp};
    // The heading's height is known only once it is added, so its measured bottom places the
    // change log 2 dp below.
    line.y = list.add<Text>(line).boundsInParent().bottom + 2 * dp;
    line.text = version.changeLogs;
    line.font = Font::System;
    return list.add<Text>(line).boundsInParent().bottom;
}

} // namespace

CheckUpdatePopup::CheckUpdatePopup(Ui& ui, ErrorGuard& guard, ZBFluidSynth& synth,
                                   PopupBookkeeping& bookkeeping)
    : Popup(ui, {.removeOnHide = true}), m_guard(guard), m_synth(synth),
      m_bookkeeping(bookkeeping) {
    addNoticeFrame(content(), {frameSize.width * dp, frameSize.height * dp}, "New version update");
    content().add<Text>({.text = "What is new?",
                         .font = Font::SystemBold,
                         .fontSize = 15 * dp,
                         .color = palette::title,
                         .x = listLeft * dp,
                         .y = headingY * dp,
                         .anchorX = 0});
    // Without a store page in the deployment there is nothing to open, so the button is disabled.
    addButton("Update now", -1, &CheckUpdatePopup::updateNow)
        .setEnabled(!ui.platform.deployment.links.storePage.empty());
    addButton("Remind me later", 0, &CheckUpdatePopup::remindLater);
    addButton("Skip this version", 1, &CheckUpdatePopup::skipVersion);
    m_scrollView = content().add<ScrollView>({.left = listLeft * dp,
                                              .top = listTop * dp,
                                              .width = listWidth * dp,
                                              .height = listHeight * dp,
                                              .endPadding = 10 * dp});
    setContent(screenBounds().center());
}

void CheckUpdatePopup::showVersions(const std::vector<VersionEntry>& versions) {
    Group& list = m_scrollView->content();
    // A further call replaces the entries instead of adding to them. An empty vector still opens
    // the popup, with nothing listed.
    list.removeAllChildren();
    double top = 2 * dp;
    for (const VersionEntry& version : versions)
        top = addEntry(list, version, top) + entryGap * dp;
    show();
}

bool CheckUpdatePopup::onKeyEvent() {
    hide();
    return true;
}

// Rows -1, 0 and 1 put the button centres at -39, 23 and 85 dp.
ActionZoomButton& CheckUpdatePopup::addButton(const char* text, int row, Answer answer) {
    // The handler keeps the pointer `text` and hands it to the guard at each press, so it must
    // outlive the button, as string literals do.
    const auto onPress = [this, text, answer] {
        if (showState())
            m_guard.run("CheckUpdatePopup", text, [&] { (this->*answer)(); });
    };
    return addAccentButton(content(),
                           {.text = text,
                            .fontSize = 15 * dp,
                            .size = {buttonSize.width * dp, buttonSize.height * dp},
                            .position = Point{buttonX, middleButtonY + row * buttonPitch} * dp,
                            .onPress = onPress});
}

void CheckUpdatePopup::updateNow() {
    const Platform& platform = ui().platform;
    platform.urlOpener.open(platform.deployment.links.storePage);
    // Only there does the store take the app's place, so that a resume brings the sound back.
    if (platform.system.platform == OperatingSystem::Android && m_synth.inited()) {
        m_synth.stopMusicPlayer();
        m_synth.suspend();
    }
    hide();
}

// The signal is emitted by the action given to hide, not directly by the press.
void CheckUpdatePopup::remindLater() {
    hide([this] { onHidePopup.emit(); });
}

void CheckUpdatePopup::skipVersion() {
    // Done before hiding, so that listeners of onHidePopup find the update check already disabled.
    m_bookkeeping.disableUpdateCheck();
    hide([this] { onHidePopup.emit(); });
}

} // namespace virelle
