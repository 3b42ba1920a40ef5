/*
 * Builds screens directly that the app itself does not open, and photographs them in their various
 * states. Each part starts the app in a scene, usually the blank one, adds a backdrop or the
 * widget by hand, and ends with quit, so that the next part begins from a fresh start. References
 * to added widgets are used only before that quit.
 */
#include "core/Device.h"
#include "core/settings/SettingValues.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "gallery/Sheet.h"
#include "gallery/Tours.h"
#include "gallery/Visitor.h"
#include "screens/Services.h"
#include "screens/shell/drawer/SideMenu.h"
#include "screens/shell/intro/IntroPages.h"
#include "screens/shell/intro/SlideWidget.h"
#include "screens/shell/seasonal/SantaQuestionBackground.h"
#include "screens/shell/seasonal/SnowPopupBackground.h"
#include "screens/songbook/older/Songbook2.h"
#include "ui/Ui.h"
#include "ui/layout/Align.h"

namespace virelle::test {

namespace {

// Screens that the app builds but no screen of it opens, set up as a developer would try them.

constexpr Color darkBlue = Color::rgb(0, 51, 102);

void drawer(Visitor& visitor, Hand hand, const std::string& name) {
    // The hand is set through the settings callback of the arrival, so it is in place before the
    // menu is built.
    visitor.arriveIn(Player::blankScene, {},
                     [hand](SettingValues& settings) { settings.handOption = hand; });
    Group& sheet = addBackdrop(visitor.view(), darkBlue);
    auto& menu = sheet.add<SideMenu>(
        visitor.services(), SideMenu::Options{.targetView = sheet, .mode = DrawerMode::Fun});
    menu.init();
    visitor.photograph(name + "-closed");
    visitor.tap("icon_menu.png");
    visitor.photograph(name);
    visitor.quit();
}

void drawers(Visitor& visitor) {
    drawer(visitor, Hand::Right, "dormant-drawer");
    drawer(visitor, Hand::Left, "dormant-drawer-left");
}

void slides(Visitor& visitor) {
    visitor.arriveIn(Player::blankScene);
    addBackdrop(visitor.view(), darkBlue);
    const IntroPages pages(visitor.services().ui);
    stage().add<SlideWidget>(visitor.services().ui, pages).init();
    visitor.wait(Player::settleTime);
    visitor.photograph("dormant-slides");
    const Size size = visitor.look().size;
    // Starts at 2 because the first page already shows: n pages need n - 1 drags. Each drag goes
    // leftwards over 40 percent of the width, and the wait lets the page settle before the next
    // one starts.
    for (int page = 2; page <= SlideWidget::pageCount; ++page) {
        visitor.drag({size.width * 0.7, size.height / 2}, {size.width * 0.3, size.height / 2});
        visitor.wait(Player::settleTime);
    }
    visitor.photograph("dormant-slides-last");
    visitor.quit();
}

void decorations(Visitor& visitor) {
    visitor.arriveIn(Player::blankScene);
    const Bounds screen = screenBounds();
    Group& snow = addBackdrop(visitor.view(), darkBlue);
    snow.add<SnowPopupBackground>(visitor.services().platform.random,
                                  {.width = 0.9 * screen.width()})
        .setPosition(screen.center());
    visitor.wait(Player::settleTime);
    visitor.photograph("dormant-christmas-snow");
    // Removes the backdrop together with the snow on it, so that the question is photographed
    // alone. The reference must not be used after this.
    snow.removeSelf();

    Group& question = addBackdrop(visitor.view(), darkBlue);
    question.add<SantaQuestionBackground>({.width = 300 * dp}).setPosition(screen.center());
    question.add<Rectangle>({.x = screen.center().x,
                             .y = 1.2 * screen.center().y,
                             .width = 300 * dp,
                             .height = 1 * dp});
    visitor.wait(Player::settleTime);
    visitor.photograph("dormant-christmas-question");
    visitor.quit();
}

void olderSongbook(Visitor& visitor) {
    visitor.arriveIn(Player::blankScene);
    auto& songbook = visitor.view().add<Songbook2>(visitor.services());
    // The data is loaded before the first show, so that the list has its songs when it appears.
    songbook.initData();
    songbook.show();
    visitor.wait(1s);
    visitor.photograph("dormant-songbook");
    visitor.tap("Favorite Songs");
    visitor.photograph("dormant-songbook-favorites");
    // The search field is found by its placeholder, so this tap has to come before any typing
    // replaces it.
    visitor.tap("Search for songs");
    visitor.type("night");
    visitor.wait(Player::settleTime);
    visitor.photograph("dormant-songbook-search");
    // Ends the search first, then closes the songbook and lets it go fully before it is shown
    // again. The second show passes true, and its result is photographed as the tutorial.
    visitor.tap("search_close.png");
    songbook.hide();
    visitor.wait(1s);
    songbook.show(true, {});
    visitor.wait(1s);
    visitor.photograph("dormant-songbook-tutorial");
    visitor.quit();
}

} // namespace

std::vector<Tour> dormantScreenTours() {
    // All four share one name with the tour of dormantTours, so the name alone does not tell them
    // apart.
    return {{"dormant", drawers},
            {"dormant", slides},
            {"dormant", decorations},
            {"dormant", olderSongbook}};
}

} // namespace virelle::test
