/*
 * Starts the app for a tour, with the screen and language of the visitor's setting, and saves what
 * it shows into the setting's folder. The three ways to arrive all pass through configure, which
 * points the app's backend, files and database at the visitor's own server, so that server must
 * outlive the app. Tapping, waiting and taking the screenshot itself come from Player; the rest
 * are shorthands for steps that many walks share.
 */
#include "gallery/Visitor.h"

#include "core/Core.h"
#include "core/SceneNames.h"
#include "core/language/Localizer.h"
#include "core/settings/SettingValues.h"
#include "music/SongData.h"
#include "support/NotesPlayer.h"

namespace virelle::test {

Visitor::Visitor(Setting setting) : m_setting(std::move(setting)) {}

// The body runs before the members are destroyed, so the app has quit by the time `server` and the
// setting go.
Visitor::~Visitor() {
    quit();
}

void Visitor::configure(AppOptions& options) const {
    options.platform.system.locale = m_setting.language;
    Deployment& deployment = options.platform.deployment;
    deployment.backend = {.url = server.url("/parse/"), .applicationId = "gallery"};
    deployment.storage.url = server.url("/files/");
    deployment.database = {.url = server.url("/database/")};
    const std::string page = "https://example.org/";
    deployment.publisher = {
        .name = "Example Music", .webSite = page, .supportEmail = "support@example.org"};
    deployment.links = {
        .storePage = page, .publisherStorePage = page, .socialPage = page, .testers = page};
    for (const char* name : {"Example Piano", "Example Guitar", "Example Drums"})
        deployment.otherApps.push_back({.name = name, .storePage = page});
}

void Visitor::arriveForTheFirstTime() {
    start({.scene = "",
           .screen = m_setting.screen,
           .options = [this](AppOptions& options) { configure(options); },
           .isFirstLaunch = true});
}

// Applies the visitor's language and the finished tutorials first and `change` last, so a walk can
// override any of them. An empty `change` is skipped, since calling an empty std::function throws.
void Visitor::arriveIn(const std::string& scene, std::any params,
                       std::function<void(SettingValues&)> change) {
    const auto settings = [this, change = std::move(change)](SettingValues& values) {
        values.language = m_setting.language;
        values.showTutorialPlayFun = true;
        values.showTutorialPlayNote = true;
        if (change)
            change(values);
    };
    start({.scene = scene,
           .params = std::move(params),
           .screen = m_setting.screen,
           .settings = settings,
           .options = [this](AppOptions& options) { configure(options); }});
    wait(settleTime);
}

// Sets only the language, so unlike arriveIn it does not mark the tutorials as done.
void Visitor::arriveInHarness(const std::string& launcher, const Path& languageFolder) {
    start({.scene = "",
           .screen = m_setting.screen,
           .settings = [this](SettingValues& values) { values.language = m_setting.language; },
           .options =
               [&, this](AppOptions& options) {
                   configure(options);
                   options.harness = {.launchers = {launcher}, .languageFolder = languageFolder};
               }});
    wait(settleTime);
}

void Visitor::photograph(const std::string& name) const {
    shot(m_setting.folder / (name + ".png"));
}

void Visitor::keep(const Path& picture, const std::string& name) const {
    // Without overwrite_existing, copying onto a picture from an earlier run would fail.
    std::filesystem::copy_file(picture, m_setting.folder / (name + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
}

void Visitor::tapText(StringKey key, Milliseconds settle) {
    const std::string text = services().core.getString(key);
    // Looks for the text as translated and otherwise taps its capitals, formed by the localizer's
    // own rules. With neither on the screen, the tap is still tried with the capitals.
    tap(sees(text) ? text : services().core.localizer.toUpperCase(text), settle);
}

void Visitor::chooseFromMenu(const std::string& icon) {
    tap("ic_setting.png");
    tap(icon, 1500ms);
}

void Visitor::closePopups() {
    constexpr int deepestStack = 4;
    // Stops as soon as no popup is left, so two popups take two steps back. The limit of four
    // keeps the loop from running forever if a popup does not close.
    for (int closed = 0; closed < deepestStack && !topPopup().empty(); ++closed)
        back();
}

bool Visitor::isTablet() const {
    // Derived from the notes scene chosen for this screen, so the two answers cannot disagree.
    return notesScene() == sceneNames::playWithNotesTablet;
}

std::string Visitor::notesScene() const {
    return notesMode(m_setting.screen).scene;
}

PlayParams Visitor::playing(const std::string& songId) {
    // The result is dereferenced unchecked, so the id must be one that SongData knows. The
    // temporary SongData lives until the whole return value has been built.
    return {.playSong = *SongData().getSongById(songId)};
}

} // namespace virelle::test
