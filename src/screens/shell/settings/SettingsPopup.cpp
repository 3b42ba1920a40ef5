/*
 * Builds a two-column panel of controls, each of which starts from a field of the application
 * settings and writes its changes straight back to it. Hand, string position and note names then
 * go through saveAndSignal(), while the notification switch saves by itself and informs the push
 * plugin. show() remembers three of the values and hide() compares them with the current ones for
 * analytics, so several changes within one opening are reported as one. The sound font column is
 * left to SoundFontBlock, whose signal is passed on.
 */
#include "screens/shell/settings/SettingsPopup.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/ErrorGuard.h"
#include "core/SceneNames.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "music/ViolinNotes.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/CrashReporter.h"
#include "plugins/push/PushNotifications.h"
#include "screens/Services.h"
#include "screens/shell/PopupParts.h"
#include "screens/shell/settings/DropDownMenu.h"
#include "screens/shell/settings/HandChooser.h"
#include "screens/shell/settings/PositionChooser.h"
#include "screens/shell/settings/SoundFontBlock.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/button/ToggleButton.h"
#include "ui/frame/PopupBg.h"
#include "ui/layout/Align.h"

namespace virelle {

namespace {

// In mdp, from the frame's centre.
constexpr Size frameSize{533, 350};
constexpr double headerHeight = 42;
constexpr double columnWidth = 240;
// The space that remains, split evenly over the left margin, the middle and the right margin: (533
// - 480) / 3 is about 17.7.
constexpr double columnGap = (frameSize.width - 2 * columnWidth) / 3;
// The column's centre lies half a gap and half a column from the middle, about 128.8.
constexpr double rightX = (columnGap + columnWidth) / 2;
constexpr double leftX = -rightX;
constexpr double bodyTop = headerHeight - frameSize.height / 2;

constexpr double handsHeight = 76;
constexpr double handsTop = bodyTop + 38;
constexpr double topHeadingBottom = handsTop - 8;
// A centre, unlike handsTop: -95 + 76 + 60 = 41, with the heading's bottom 30 above it, at 11.
constexpr double positionsY = handsTop + handsHeight + 60;
constexpr double positionsHeadingBottom = positionsY - 30;
constexpr double soundFontTop = bodyTop + 48;
constexpr double menuHeight = 36;
// The centre of a row that ends 16 above the frame's lower edge: 175 - 16 - 18 = 141. The note
// names and the notifications share it.
constexpr double lastRowY = frameSize.height / 2 - 16 - menuHeight / 2;
constexpr double lastHeadingBottom = lastRowY - menuHeight / 2 - 7;

constexpr char guardLabel[] = "SettingsPopup";

bool isPlayWithNotes(const std::string& sceneName) {
    return sceneName == sceneNames::playWithNotes || sceneName == sceneNames::playWithNotesTablet;
}

// The stored index is a plain int and may lie outside the list, so it is checked here before it is
// used as a subscript. The signed size keeps the comparison right for negative values.
bool namesASystem(int index) {
    return index >= 0 && index < std::ssize(ViolinNotes::list());
}

std::vector<std::string> namingSystems() {
    std::vector<std::string> names;
    for (const NoteNamingSystem& system : ViolinNotes::list())
        names.emplace_back(system.name);
    return names;
}

} // namespace

// The controls read the settings here, once. show() doesn't refresh them, so a setting changed
// elsewhere later isn't seen by a popup that already exists.
SettingsPopup::SettingsPopup(Services& services) : Popup(services.ui), m_services(services) {
    const auto panel =
        addTitledFrame(content(), {.size = {frameSize.width * mdp, frameSize.height * mdp},
                                   .headerHeight = headerHeight * mdp,
                                   .title = ui().getString(StringKey::TITLE_SETTINGS),
                                   .titleSize = 15.5 * mdp,
                                   .onClose = [this] { onKeyEvent(); }});
    addHandOption();
    addStringPositions();
    addSoundFont();
    addNotifications();
    DropDownMenu& menu = addNoteNames();
    // A tap on the frame closes the open menu. The connection is made for the menu, which the
    // handler refers to.
    panel.frame.tap.connect(menu, [&menu](const TapEvent&) {
        menu.hide();
        return true;
    });
    setContent(screenBounds().center());
}

void SettingsPopup::show(Action done) {
    // The action borrows done by reference, so it relies on the guard running it before run()
    // returns. The same holds in hide().
    m_services.core.guard.run(guardLabel, "show", [&] {
        // A download may already be running when the popup opens, and its progress must then take
        // the button's place.
        m_soundFont->mirrorRunningDownload();
        const ApplicationSettings& settings = m_services.core.settings;
        // Taken at each opening, after the constructor has filled in a missing string position, so
        // that default doesn't count as a change.
        m_atOpening = {settings.handOption, settings.stringOptIndex, settings.noteNamingIndex};
        Popup::show(std::move(done));
    });
}

void SettingsPopup::hide(Action done) {
    m_services.core.guard.run(guardLabel, "hide", [&] {
        // Hiding a popup that isn't showing reports nothing.
        if (showState())
            logChanges();
        Popup::hide(std::move(done));
    });
}

// The close button comes here too. The signal waits until hide() has completed, and a call to
// hide() from elsewhere doesn't send it.
bool SettingsPopup::onKeyEvent() {
    if (showState())
        hide([this] { closeSettingPopup.emit(); });
    return true;
}

// Takes the centre of the column, in mdp, but sets the text flush with the column's left edge: a
// centre of -128.8 gives a start at -248.8. The y is the text's lower edge, so larger text grows
// upwards.
void SettingsPopup::addHeading(const std::string& text, Point bottomCentre) {
    content().add<Text>({.text = text,
                         .font = Font::SystemBold,
                         .fontSize = 14 * mdp,
                         .color = Color::grey(0.3),
                         .x = (bottomCentre.x - columnWidth / 2) * mdp,
                         .y = bottomCentre.y * mdp,
                         .anchorX = 0,
                         .anchorY = 1,
                         .maxWidth = columnWidth * mdp});
}

void SettingsPopup::addHandOption() {
    // A reference into the settings, kept by the handler below, so the settings must outlive the
    // popup.
    Hand& setting = m_services.core.settings.handOption;
    addHeading(ui().getString(StringKey::SETTINGS_HAND_OPTION), {leftX, topHeadingBottom});
    auto& hands =
        content().add<HandChooser>(ui(), Size{columnWidth * mdp, handsHeight * mdp}, setting);
    hands.setPosition(Point{leftX, handsTop + handsHeight / 2} * mdp);
    hands.chosen.connect(*this, [this, &setting](Hand hand) {
        setting = hand;
        saveAndSignal(changeHandOption);
    });
}

void SettingsPopup::addStringPositions() {
    ApplicationSettings& settings = m_services.core.settings;
    // Play with notes has its own string position, apart from that of the other scenes. The scene
    // is looked up at construction, so the popup edits the same field for as long as it exists.
    auto& setting = isPlayWithNotes(scenes().currentSceneName()) ? settings.stringOptIndex
                                                                 : settings.funModeStringOptIndex;
    // A position never chosen becomes Center in memory; it reaches storage with the next save.
    setting = setting.value_or(StringsPosition::Center);
    addHeading(ui().getString(StringKey::SETTINGS_STRINGS_OPTION), {leftX, positionsHeadingBottom});
    auto& positions = content().add<PositionChooser>(ui(), columnWidth * mdp, *setting);
    positions.setPosition(Point{leftX, positionsY} * mdp);
    positions.changed.connect(*this, [this, &setting](StringsPosition position) {
        setting = position;
        saveAndSignal(changeStringOption);
    });
}

void SettingsPopup::addSoundFont() {
    addHeading("Soundfont", {rightX, topHeadingBottom});
    m_soundFont = content().add<SoundFontBlock>(m_services, *this, columnWidth * mdp);
    m_soundFont->setPosition(Point{rightX, soundFontTop} * mdp);
    // Passed on, so that listeners need to know only the popup and not the block inside it.
    m_soundFont->onLoadSoundfont.connect(*this, [this] { onLoadSoundfont.emit(); });
}

void SettingsPopup::addNotifications() {
    addHeading("Notifications", {rightX, lastHeadingBottom});
    content().add<Text>({.text = "Tell me of the daily song and other news",
                         .fontSize = 13 * mdp,
                         .color = palette::body,
                         .x = (rightX - columnWidth / 2) * mdp,
                         .y = lastRowY * mdp,
                         .anchorX = 0,
                         .width = 160 * mdp});
    auto& toggle = content().add<ToggleButton>(
        {.inactive = Sprite::Options{.name = "switch_off.png", .height = 36 * dp},
         .active = Sprite::Options{.name = "switch_on.png", .height = 36 * dp}});
    toggle.y = lastRowY * mdp;
    alignInParent(toggle, {.right = (rightX + columnWidth / 2) * mdp});
    ApplicationSettings& settings = m_services.core.settings;
    toggle.setState(settings.receiveNotification);
    // Connected after the initial state is set, so that opening the settings can't change the
    // subscription.
    toggle.toggle.connect(*this, [this, &settings](bool isOn) {
        settings.receiveNotification = isOn;
        m_services.plugins.push.setSubscription(isOn);
        settings.saveSettings();
    });
}

DropDownMenu& SettingsPopup::addNoteNames() {
    int& setting = m_services.core.settings.noteNamingIndex;
    addHeading(ui().getString(StringKey::SETTINGS_NOTE_NAME), {leftX, lastHeadingBottom});
    // The menu opens upwards because its row ends only 16 above the frame's lower edge, while it
    // may grow to 145. A stored index outside the list shows the first system, but the setting
    // itself stays as it is until the player chooses.
    auto& menu = content().add<DropDownMenu>(
        {.width = columnWidth * mdp,
         .height = menuHeight * mdp,
         .labels = namingSystems(),
         .chosen = static_cast<std::size_t>(namesASystem(setting) ? setting : 0),
         .direction = DropDownMenu::Direction::Up,
         .padding = 5 * mdp,
         .maxHeight = 145 * mdp,
         .fontSize = 13.5 * mdp});
    menu.setPosition(Point{leftX, lastRowY} * mdp);
    menu.changed.connect(*this, [this, &setting](std::size_t index) {
        setting = static_cast<int>(index);
        saveAndSignal(onSelectNotenameType);
    });
    return menu;
}

// The caller must have written the new value into the settings already; this only stores them and
// then tells the listeners.
void SettingsPopup::saveAndSignal(const Signal<>& change) {
    m_services.core.settings.saveSettings();
    change.emit();
}

// Compares the end state with the snapshot, so a value changed and changed back is not reported.
// It must run while the snapshot still belongs to this opening.
void SettingsPopup::logChanges() const {
    const ApplicationSettings& settings = m_services.core.settings;
    CrashReporter& analytics = m_services.plugins.crashReporter;
    const std::string scene = scenes().currentSceneName();
    if (settings.handOption != m_atOpening.handOption) {
        const char* hand = settings.isLeftHanded() ? "Left Hand" : "Right Hand";
        analytics.logEvent("Setting Hand", {{"Action", scene}, {"Label", hand}});
    }
    // The first test is needed because the value is dereferenced below.
    if (settings.stringOptIndex && settings.stringOptIndex != m_atOpening.stringOptIndex) {
        const std::string position = PositionChooser::analyticsLabel(*settings.stringOptIndex);
        analytics.logEvent("Setting Position", {{"Label", position}});
    }
    const int naming = settings.noteNamingIndex;
    // The range check protects the subscript into the list of names.
    if (naming != m_atOpening.noteNamingIndex && namesASystem(naming)) {
        analytics.logEvent("Setting Note Name",
                           {{"Action", scene}, {"Label", namingSystems()[naming]}});
    }
}

} // namespace virelle
