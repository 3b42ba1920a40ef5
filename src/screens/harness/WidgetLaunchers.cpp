/*
 * Each launcher builds one interface widget, or a small group of them, with fixed sample options,
 * so that its look and its reaction to touch can be tried alone. Positions come from the current
 * content size, and most sizes are given in dp. Where a widget has more than one state, a timer or
 * a completion callback moves it on without any input. Callbacks that report something print
 * through the harness, and the table at the end gives each function its name.
 */
#include "core/Device.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "screens/Services.h"
#include "screens/controls/LevelProgress.h"
#include "screens/harness/Harness.h"
#include "screens/harness/Launchers.h"
#include "screens/shell/drawer/SideMenu.h"
#include "screens/shell/intro/IntroPages.h"
#include "screens/shell/intro/SlideWidget.h"
#include "screens/shell/seasonal/SantaQuestionBackground.h"
#include "screens/shell/seasonal/SnowPopupBackground.h"
#include "ui/button/FlatButton.h"
#include "ui/floating/FloatActionButton.h"
#include "ui/floating/FloatButtonManagerViolin.h"
#include "ui/paging/TabBar.h"
#include "ui/sprite/Sprite.h"
#include "ui/text/TextField.h"

namespace virelle {

namespace {

constexpr Milliseconds reenableTime = 2000ms;
constexpr Milliseconds menuReloadTime = 3000ms;
constexpr Milliseconds levelPause = 500ms;

Point centre() {
    const Size size = runtime().contentSize();
    return {size.width / 2, size.height / 2};
}

void gradient(Harness& harness) {
    // The rectangle is placed by its centre, so half the size as position and the full size as
    // extent cover the whole content area.
    const Size size = runtime().contentSize();
    harness.view().add<Rectangle>(
        {.x = size.width / 2,
         .y = size.height / 2,
         .width = size.width,
         .height = size.height,
         .gradient = Gradient{.from = {0.8, 0, 0.2, 1},
                              .to = {0.2, 0.2, 0.2, 1},
                              .axis = Gradient::Axis{.from = {0.7, 0.2}, .to = {0, 1}}}});
}

void tintedSprites(Harness& harness) {
    const Size size = runtime().contentSize();
    const std::pair<double, Color> sprites[] = {{0.25, Color::rgb(78, 107, 163)},
                                                {0.75, Color::rgb(222, 75, 57)}};
    // Both sprites use the same picture, so only the tint tells them apart. At a width of 800 they
    // stand at 200 and 600.
    for (const auto& [across, tint] : sprites) {
        auto& sprite = harness.view().add<Sprite>({.name = "icon_background.png"});
        sprite.setPosition({size.width * across, size.height / 2});
        sprite.tint = tint;
    }
}

void flatButton(Harness& harness) {
    auto& button = harness.view().add<FlatButton>({.text = "DISAGREE",
                                                   .textColor = Color::rgb(60, 143, 237),
                                                   .pressEffect = true,
                                                   .x = centre().x,
                                                   .y = centre().y});
    // Starts disabled and is enabled after two seconds, which shows both looks in one run. The
    // timer is given the button as its owner, since the callback refers to it.
    button.setEnabled(false);
    timers().after(reenableTime, button, [&button] { button.setEnabled(true); });
}

void floatingMenu(Harness& harness) {
    // Scales the plain number, so the list below can give its icon heights in dp: 16 becomes 16 *
    // dp.
    const auto icon = [](const char* name, double size) {
        return Sprite::Options{.name = name, .height = size * dp};
    };
    // Builds a handler that outlives this function. It keeps just the pointer to the text, which
    // is enough because the callers pass string literals.
    const auto say = [&harness](const char* action) {
        return [&harness, action] { harness.print(action); };
    };
    // A yDirection of -1 points up, as y grows downwards. The first button has a second icon for
    // its action and the other leaves it out, so both forms can be seen.
    harness.addBackdrop().add<FloatButtonManagerViolin>(
        {.x = centre().x,
         .y = centre().y,
         .yDirection = -1,
         .buttons = {{.normalIcon = icon("float_btn_add.png", 16),
                      .actionIcon = icon("icon_record.png", 28),
                      .backgroundColor = Color::rgb(38, 159, 58),
                      .label = "Record new song",
                      .action = say("recordNewSong")},
                     {.normalIcon = icon("result_shape_songbook.png", 24),
                      .backgroundColor = Color::rgb(245, 166, 35),
                      .iconXOffset = -2 * dp,
                      .label = "Open MIDI file",
                      .action = say("openMIDI")}}});
}

/// Fills to 0.8, then to the end, then starts again from nothing to 0.2.
void levelBar(Harness& harness) {
    auto& bar = harness.view().add<LevelProgress>();
    bar.setPosition(centre());
    bar.reset();
    // Each step starts from the completion callback of the one before, so the fills cannot
    // overlap. The pause of 500 ms lies between 0.8 and the end; the reset follows the full bar at
    // once.
    bar.setProgress(0.8, true, [&bar] {
        timers().after(levelPause, bar, [&bar] {
            bar.setProgress(1, true, [&bar] {
                bar.reset();
                bar.setProgress(0.2, true);
            });
        });
    });
}

void floatingButton(Harness& harness) {
    auto& button = harness.addBackdrop().add<FloatActionButton>(
        {.normalIcon = Sprite::Options{.name = "float_btn_add.png", .height = 18 * dp},
         .backgroundColor = {1, 0.2, 0.1},
         .iconColor = Color::white(),
         .label = "record",
         .labelLocked = true});
    button.setPosition(centre());
}

// The first tab sets its own font, size, colours and touch handler. The other three give only a
// label and leave the rest to the bar's shared options.
void tabBar(Harness& harness) {
    const std::vector<TabButton> tabs{
        {.label = "MY RECORDS",
         .labelXOffset = 0,
         .labelYOffset = 0,
         .font = Font::SystemBold,
         .fontSize = 20 * dp,
         .labelColor = TabColors{.normal = {0.5, 0, 0}, .selected = {1, 0, 0}},
         .onTouch = [&harness] { harness.print("showMyRecords"); }},
        {.label = "MIDI SONGS"},
        {.label = "NEW SONGS"},
        {.label = "MY SONGS"}};
    // Four buttons of 125 dp need 500 dp, which is 100 dp more than the bar's width, so this also
    // shows a row that does not fit.
    harness.view().add<TabBar>(
        {.left = 0,
         .top = 0,
         .width = 400 * dp,
         .height = 50 * dp,
         .backgroundColor = Color::white(),
         .buttons = tabs,
         .fontSize = 15 * dp,
         .labelColor = {.normal = Color::grey(0.5), .selected = Color::grey(0.2)},
         .buttonWidth = 125 * dp,
         .indicatorColor = Color::grey(0.8)});
}

void sideMenu(Harness& harness) {
    // The same group is the menu's parent and its target view.
    Group& backdrop = harness.addBackdrop();
    auto& menu = backdrop.add<SideMenu>(
        harness.services(), SideMenu::Options{.targetView = backdrop, .mode = DrawerMode::Fun});
    menu.init();
    // Reloads the user's details while the menu has been up for three seconds, to show the update
    // in place.
    timers().after(menuReloadTime, menu, [&menu] { menu.reloadUserInfo(); });
}

void introSlides(Harness& harness) {
    harness.addBackdrop();
    Ui& ui = harness.services().ui;
    // The harness keeps the pages because the slide widget is given a reference to them and goes
    // on after this function. The slides are added to the view itself, not to the backdrop, which
    // comes first and so lies behind.
    harness.view().add<SlideWidget>(ui, harness.keep<IntroPages>(ui)).init();
}

void textField(Harness& harness) {
    // A light grey cover, added before the field so that it stays behind it.
    harness.view().add<Rectangle>(Rectangle::covering(screenBounds(), Color::grey(0.9)));
    auto& field = harness.view().add<TextField>(
        {.x = centre().x, .y = centre().y, .width = 200 * dp, .height = 50 * dp});
    field.setPlaceHolder({.text = "Search for songs", .color = Color::grey(0.8)});
}

void snowBackground(Harness& harness) {
    // The width is a share of the content, 900 at a width of 1000, so the popup leaves a margin at
    // both sides.
    harness.view()
        .add<SnowPopupBackground>(harness.services().platform.random,
                                  {.width = 0.9 * runtime().contentSize().width})
        .setPosition(centre());
}

void questionBackground(Harness& harness) {
    harness.view().add<SantaQuestionBackground>({.width = 300 * dp}).setPosition(centre());
    // A thin line as wide as the background, set a fifth below the centre: at a content height of
    // 600 the centre is 300 and the line is at 360. It is added last, so that it lies on top.
    harness.view().add<Rectangle>(
        {.x = centre().x, .y = 1.2 * centre().y, .width = 300 * dp, .height = 1 * dp});
}

} // namespace

// The functions above are local to the file, so one without a line here cannot be started.
std::vector<Launcher> widgetLaunchers() {
    return {
        {"gradient", gradient},
        {"tinted-sprites", tintedSprites},
        {"flat-button", flatButton},
        {"floating-menu", floatingMenu},
        {"level-bar", levelBar},
        {"floating-button", floatingButton},
        {"tab-bar", tabBar},
        {"side-menu", sideMenu},
        {"intro-slides", introSlides},
        {"text-field", textField},
        {"snow-background", snowBackground},
        {"question-background", questionBackground},
    };
}

} // namespace virelle
