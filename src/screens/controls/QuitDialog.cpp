/*
 * Asks whether to leave the app and carries out the answer. The constructor builds the frame and
 * the buttons and picks a random starting app; show() then moves on to another app and draws its
 * banner before the popup appears. Yes, the other-apps button and a banner press all end in
 * quit(), which hides the popup first and does the rest in the hide callback. The two store routes
 * differ from a plain yes only in their analytics and in the action they hand to quit().
 * m_currIndex links the banner on show to the app that a press opens.
 */
#include "screens/controls/QuitDialog.h"

#include "core/Device.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/graphics/PictureLibrary.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/AnalyticsClient.h"
#include "plugins/analytics/CrashReporter.h"
#include "screens/Services.h"
#include "screens/shell/PopupParts.h"
#include "sound/Sound.h"
#include "sound/ZBFluidSynth.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/layout/Align.h"

namespace virelle {

namespace {

// In dp, from the frame's centre.
constexpr Size frameSize{490, 270};
constexpr Size bannerSize{205, 170};
constexpr Size buttonSize{182, 44};
constexpr double margin = 30;
constexpr double buttonPitch = buttonSize.height + 20;
// Works out to (-112.5, 23). The banner's left edge is then at -215, which is 30 inside the
// frame's edge at -245.
constexpr Point bannerCentre{margin + (bannerSize.width - frameSize.width) / 2,
                             (frameSize.height - bannerSize.height) / 2 - 27};

/// Elsewhere an app that ends is simply gone, and opens nothing on its way out.
bool leavesThroughSystem(const SystemInfo& system) {
    return system.platform == OperatingSystem::Android || system.platform == OperatingSystem::Linux;
}

/// The app's own banner, or else our picture under the app's name.
void drawBanner(Group& face, const Deployment::OtherApp* app) {
    // Empty when there is no app or its banner file does not exist; the bundled picture then takes
    // its place.
    const auto picture =
        app && isFile(app->banner) ? PictureLibrary::loadFile(app->banner) : std::nullopt;
    face.add<Sprite>(picture ? *picture : singleImage("quit_banner.png"))
        .scaleToSize({bannerSize.width * dp, bannerSize.height * dp});
    // The name is needed only where the bundled picture stands in for a listed app. With no app
    // there is nothing to name.
    if (app && !picture) {
        face.add<Text>({.text = app->name,
                        .font = Font::SystemBold,
                        .fontSize = 15 * dp,
                        .y = (bannerSize.height / 2 - 18) * dp,
                        .maxWidth = (bannerSize.width - 16) * dp,
                        .emboss = Text::Emboss{.highlight = Color::black(0.5)}});
    }
}

} // namespace

QuitDialog::QuitDialog(Services& services)
    : Popup(services.ui, {.removeOnHide = true}), m_services(services) {
    addNoticeFrame(content(), {frameSize.width * dp, frameSize.height * dp},
                   ui().getString(StringKey::TITLE_QUIT));
    addButtons();
    setContent(screenBounds().center());
    // An empty list leaves the index at 0, and showBanner() checks for that case before it uses
    // the index.
    if (const auto& apps = services.platform.deployment.otherApps; !apps.empty())
        m_currIndex = services.platform.random.index(apps.size());
}

void QuitDialog::show(Action done) {
    changeBanner();
    Popup::show(std::move(done));
}

bool QuitDialog::onKeyEvent() {
    hide();
    return true;
}

void QuitDialog::changeBanner() {
    const std::size_t count = m_services.platform.deployment.otherApps.size();
    // Steps on by 1 to count - 1 places, so the same app cannot come up twice running. With 4 apps
    // and index 1 the step is 1, 2 or 3, giving 2, 3 or 0. A single app keeps its index, and the
    // check also avoids a random pick from nothing.
    if (count > 1)
        m_currIndex = (m_currIndex + 1 + m_services.platform.random.index(count - 1)) % count;
    showBanner();
}

void QuitDialog::updateLanguage() {
    for (const Choice& choice : m_choices)
        choice.button->text()->setText(ui().getString(choice.label));
}

void QuitDialog::addButtons() {
    std::vector<std::pair<StringKey, Action>> answers{{StringKey::OPTION_YES, [this] { quit(); }}};
    if (!m_services.platform.deployment.links.publisherStorePage.empty())
        answers.emplace_back(StringKey::OPTION_OTHER_APPS, [this] { openOtherApps(); });
    answers.emplace_back(StringKey::OPTION_NO, [this] { hide(); });

    // Centres the column of buttons on the banner's middle. Three answers start at 23 - 64 = -41
    // and go on to 23 and 87; two stand at -9 and 55.
    double rowY = bannerCentre.y - buttonPitch * (answers.size() - 1) / 2;
    for (const auto& [label, action] : answers) {
        const Point position{(frameSize.width - buttonSize.width) / 2 - margin, rowY};
        auto& button =
            addAccentButton(content(), {.text = ui().getString(label),
                                        .fontSize = 0.35 * buttonSize.height * dp,
                                        .size = {buttonSize.width * dp, buttonSize.height * dp},
                                        .position = position * dp,
                                        .onPress = action});
        // The key is kept beside the button so that updateLanguage() can look the text up again.
        m_choices.push_back({label, &button});
        rowY += buttonPitch;
    }
}

void QuitDialog::showBanner() {
    // changeBanner() may run more than once, so the previous banner has to go before a new one is
    // added.
    if (m_banner)
        m_banner->removeSelf();
    const auto& apps = m_services.platform.deployment.otherApps;
    const auto* app = apps.empty() ? nullptr : &apps[m_currIndex];
    auto& face = content().add<Group>();
    drawBanner(face, app);
    m_banner = face;
    if (app && !app->storePage.empty()) {
        // The face becomes the button's picture, and m_banner now refers to the button, so that
        // placing it below and removing it later act on the whole. An app without a store page
        // keeps the plain face, which cannot be pressed.
        auto& button = content().add<ActionZoomButton>({.normal = face});
        button.performAction.connect(*this, [this] { openBannerApp(); });
        m_banner = button;
    }
    m_banner->setPosition(bannerCentre * dp);
}

void QuitDialog::openOtherApps() {
    m_services.plugins.analyticsClient.logEvent("Open MoreApps", "View Other Apps", "no label");
    quit([&platform = m_services.platform] {
        platform.urlOpener.open(platform.deployment.links.publisherStorePage);
    });
}

void QuitDialog::openBannerApp() {
    const auto& app = m_services.platform.deployment.otherApps[m_currIndex];
    m_services.plugins.analyticsClient.logEvent("Open MoreApps", "QuitDialog", app.name);
    // The reference points into the deployment's list and not into the dialog.
    quit([this, &app] {
        m_services.plugins.crashReporter.logEvent(
            "Open More App", {{"Action", "Dialog Quit"}, {"Label", app.storeId}});
        m_services.platform.urlOpener.open(app.storePage);
    });
}

// Does nothing once the popup is no longer in its shown state, so a further press cannot start a
// second exit.
void QuitDialog::quit(Action visitStore) {
    if (!showState())
        return;
    hide([this, visitStore = std::move(visitStore)] {
        // The store has to be opened before the exit is requested. On other platforms the visit is
        // skipped, and every answer that reaches this point just ends the app. The synth is
        // stopped and suspended only if it was ever started.
        if (leavesThroughSystem(m_services.platform.system)) {
            runIfSet(visitStore);
            if (ZBFluidSynth& synth = m_services.sound.synth; synth.inited()) {
                synth.stopMusicPlayer();
                synth.suspend();
            }
        }
        runtime().requestExit();
    });
}

} // namespace virelle
