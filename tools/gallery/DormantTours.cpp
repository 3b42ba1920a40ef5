/*
 * Lays out toolkit widgets on a plain sheet with sample content, puts them into telling states by
 * touch or by direct calls, and photographs them. The add functions only build and place widgets
 * on a sheet they are given, while the functions that take just a visitor start the app, take the
 * pictures and quit. Positions are fractions of the screen combined with dp offsets, so the layout
 * follows the device. Rows and icons are first created under a helper group and then handed to the
 * widget that is to show them.
 */
#include "core/Device.h"
#include "core/SceneNames.h"
#include "engine/display/Circle.h"
#include "engine/display/Container.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "gallery/Sheet.h"
#include "gallery/Tours.h"
#include "gallery/Visitor.h"
#include "ui/Palette.h"
#include "ui/dialog/Toast.h"
#include "ui/floating/CircleMenu.h"
#include "ui/floating/CollapseComponent.h"
#include "ui/icon/SimpleSongCover.h"
#include "ui/layout/Align.h"
#include "ui/list/ListView.h"
#include "ui/list/ListViewBackup.h"
#include "ui/paging/SlideBar.h"
#include "ui/paging/SlideView.h"
#include "ui/text/TextField.h"

namespace virelle::test {

namespace {

// The toolkit's widgets that no screen of the app builds, and the developer's song list, laid out
// so that their look can be judged.

constexpr Color ink = Color::hex(0x2a2d3a);
constexpr Color header = Color::hex(0x1a3a7c);

// Fifteen titles: the older list takes all of them, the newer one the first four and the
// collapsing stack the first three. Indexing in those places needs at least four entries.
const std::vector<std::string> titles = {
    "Ode to Joy",  "Minuet in G",  "Fur Elise",        "Swan Lake",     "Can Can",
    "Jupiter",     "Spring",       "Morning Mood",     "Habanera",      "William Tell",
    "Blue Danube", "Simple Gifts", "Scarborough Fair", "Long Long Ago", "Greensleeves",
};

/// An ivory card with a song title, as a row of a list.
Group& makeRow(Group& parent, const std::string& title, double width) {
    auto& row = parent.add<Group>();
    row.add<Rectangle>({.width = width, .height = 44 * dp, .cornerRadius = 8 * dp, .color = ivory});
    // The row's origin is its centre, so the title starts 16 dp inside the left edge: for a row of
    // 110 dp, at -55 + 16 = -39 dp. The zero anchor makes the text grow to the right from there.
    row.add<Text>({.text = title,
                   .fontSize = 16 * dp,
                   .color = ink,
                   .x = -width / 2 + 16 * dp,
                   .anchorX = 0});
    return row;
}

void songList(Visitor& visitor) {
    visitor.arriveIn(sceneNames::testScene, TestSceneParams{.nextScene = sceneNames::selectMode});
    visitor.photograph("dormant-song-list");
    const Bounds screen = screenBounds();
    visitor.press({screen.center().x, screen.top + 200 * device().deviceScale});
    // Holds the finger still for a moment, so that the pressed look is photographed before the
    // movement turns the press into a scroll.
    visitor.wait(100ms);
    visitor.photograph("dormant-song-list-pressed");
    // Moves 140 scaled units upwards within 300 ms. The two seconds after the release let the list
    // come to rest before the last picture.
    visitor.moveTo({screen.center().x, screen.top + 60 * device().deviceScale}, 300ms);
    visitor.release();
    visitor.wait(2s);
    visitor.photograph("dormant-song-list-scrolled");
    visitor.quit();
}

void addScrollLists(Group& sheet, Visitor& visitor) {
    const Bounds screen = screenBounds();
    // Columns of 40 percent of the width, centred at 27 and 73 percent, cover 7 to 47 and 53 to 93
    // percent. That leaves 7 percent at either side and 6 between them. The height leaves out 80
    // dp, of which 40 are above the lists.
    const double width = screen.width() * 0.4;
    const double height = screen.height() - 80 * dp;

    // Parts can only be created inside some group. This hidden one holds them until a list takes
    // them, so that they do not show in the middle of the sheet.
    Group& scratch = sheet.add<Group>();
    scratch.isVisible = false;
    auto& title = scratch.add<Group>();
    title.add<Rectangle>({.width = width, .height = 48 * dp, .color = header});
    title.add<Text>({.text = "Recent songs", .font = Font::SystemBold, .fontSize = 18 * dp});
    auto& older = sheet.add<ListViewBackup>(
        ListViewBackup::Options{.list = {.viewableHeight = height, .gap = 8 * dp},
                                .header = title,
                                .createTextLoad = true});
    older.setPosition({screen.left + screen.width() * 0.27, screen.top + 40 * dp});
    // Fifteen rows of 44 dp with fourteen gaps of 8 dp make 772 dp, which gives the older list a
    // long content.
    for (const std::string& name : titles)
        older.addItem(makeRow(scratch, name, width));

    auto& ender =
        scratch.add<Text>({.text = "That is all", .fontSize = 14 * dp, .color = Color::white(0.6)});
    auto& list =
        sheet.add<ListView>({.viewableHeight = height, .gap = 8 * dp, .ender = Visual(ender)});
    list.setPosition({screen.left + screen.width() * 0.73, screen.top + 40 * dp});
    // Four rows make only 4 * 44 + 3 * 8 = 200 dp, a short content next to that of the older list,
    // with the closing text given as ender.
    for (std::size_t index = 0; index < 4; ++index)
        list.addItem(makeRow(scratch, titles[index], width));
    (void)visitor;
}

void lists(Visitor& visitor) {
    visitor.arriveIn(Player::blankScene);
    Group& sheet = addBackdrop(visitor.view());
    addScrollLists(sheet, visitor);
    visitor.wait(500ms);
    visitor.photograph("dormant-lists");

    // Pulls the older list down far enough to refresh.
    const Bounds screen = screenBounds();
    // The horizontal position is the centre of the older list as set in addScrollLists. If that
    // list moves, this has to move with it, or the pull misses it.
    const Point start{screen.left + screen.width() * 0.27, screen.top + 150 * dp};
    visitor.press(start);
    visitor.moveTo(start + Point{0, 400 * device().deviceScale}, 400ms);
    // The finger is still down here and in the photograph. Releasing first would let the list
    // leave the pulled state that the picture is for.
    visitor.wait(400ms);
    visitor.photograph("dormant-lists-pulled");
    visitor.release();
    visitor.quit();
}

Group& medallion(Group& parent, const std::string& icon, Color color) {
    auto& item = parent.add<Group>();
    item.add<Circle>({.radius = 28 * dp, .color = color});
    item.add<Sprite>(Sprite::Options{.name = icon, .height = 30 * dp});
    return item;
}

void addCircleMenu(Group& sheet, Point centre) {
    // The item width of 56 dp is the diameter of a medallion, whose circle has a radius of 28 dp.
    // Change both together.
    auto& menu = sheet.add<CircleMenu>({.radius = 80 * dp, .itemWidth = 56 * dp});
    menu.setPosition(centre);
    Group& scratch = sheet.add<Group>();
    const char* icons[] = {"menu_shape_home.png", "menu_shape_setting.png",
                           "menu_shape_freeplay.png", "menu_shape_chord.png",
                           "menu_shape_rate.png"};
    // The test for gold compares pointers, not characters. It works because icon is a copy of the
    // array's own element, and so it marks only the first entry.
    for (const char* icon : icons)
        menu.addItem(medallion(scratch, icon, icon == icons[0] ? palette::gold : palette::blue));
}

void addSlides(Group& sheet, Point centre) {
    // The visible width is shared by the frame that clips and the strip that scrolls. The panel
    // behind them is 16 dp wider, which shows as a border of 8 dp at either side.
    const double viewable = 250 * dp;
    sheet.add<Rectangle>({.x = centre.x,
                          .y = centre.y,
                          .width = viewable + 16 * dp,
                          .height = 86 * dp,
                          .cornerRadius = 12 * dp,
                          .color = Color::white(0.08)});
    // The host clips the strip to its visible width.
    auto& frame =
        sheet.add<Container>({.x = centre.x, .y = centre.y, .width = viewable, .height = 86 * dp});
    auto& strip = frame.add<SlideView>({.viewableWidth = viewable, .gap = 10 * dp});
    // The frame's origin is its centre, so half the width to the left brings the strip's origin to
    // the frame's left edge.
    strip.x = -viewable / 2;
    // Nine covers of 64 dp with eight gaps of 10 dp make 656 dp, far more than the 250 dp that
    // show, so there is something to clip.
    for (int cover = 0; cover < 9; ++cover)
        strip.addItem(Visual::of<SimpleSongCover>({.size = 64 * dp}));
    // Covers repeat every 74 dp, so a shift of 90 dp stops between two whole steps and shows the
    // strip in mid-scroll.
    strip.setSlide(-90 * dp);

    const double length = 250 * dp;
    auto& bar = sheet.add<SlideBar>(
        {.background = Rectangle::Options{.width = length,
                                          .height = 8 * dp,
                                          .cornerRadius = 4 * dp,
                                          .color = Color::white(0.2)},
         .processBar =
             Rectangle::Options{
                 .width = length, .height = 8 * dp, .cornerRadius = 4 * dp, .color = palette::gold},
         .thumbBar = Visual::of<Circle>({.radius = 12 * dp, .color = ivory})});
    // The panel reaches 43 dp below the centre, so at 90 dp the bar stands clear of it.
    bar.setPosition(centre + Point{0, 90 * dp});
    bar.setProcess(0.6);
}

void addCollapse(Group& sheet, Point origin) {
    auto& stack = sheet.add<CollapseComponent>(
        {.direction = CollapseComponent::Direction::Right, .gap = 10 * dp});
    stack.setPosition(origin);
    Group& scratch = sheet.add<Group>();
    for (const std::string& title : {titles[0], titles[1], titles[2]}) {
        auto& card = makeRow(scratch, title, 110 * dp);
        stack.addItem(Visual(card));
    }
    // Called once, after all cards are in, so that it acts on the whole stack.
    stack.performAction();
}

void widgets(Visitor& visitor) {
    visitor.arriveIn(Player::blankScene);
    Group& sheet = addBackdrop(visitor.view());
    const Bounds screen = screenBounds();
    addCircleMenu(sheet, {screen.left + screen.width() * 0.2, screen.center().y});
    addSlides(sheet, {screen.left + screen.width() * 0.68, screen.center().y - 70 * dp});
    addCollapse(sheet, {screen.left + screen.width() * 0.5, screen.center().y + 110 * dp});
    visitor.wait(1s);
    visitor.photograph("dormant-widgets");
    visitor.quit();
}

void textField(Visitor& visitor) {
    visitor.arriveIn(Player::blankScene);
    addBackdrop(visitor.view(), Color::grey(0.9));
    const Bounds screen = screenBounds();
    auto& field = visitor.view().add<TextField>(TextField::Options{
        .x = screen.center().x, .y = screen.center().y, .width = 200 * dp, .height = 50 * dp});
    field.setPlaceHolder({.text = "Search for songs", .color = Color::grey(0.8)});
    visitor.wait(500ms);
    visitor.photograph("dormant-text-field");
    // The field lies at the centre of the screen, so this tap lands on it and gives it the input
    // before the typing starts.
    visitor.tap(screen.center());
    visitor.type("Ode to joy");
    visitor.wait(300ms);
    visitor.photograph("dormant-text-field-typed");
    visitor.quit();
}

void toasts(Visitor& visitor) {
    visitor.arriveIn(Player::blankScene);
    addBackdrop(visitor.view());
    // The toast is a local object and has to live through all three messages, so the waits below
    // happen before the function returns.
    Toast toast;
    toast.show("Successfully posted on your wall ");
    toast.show("A second notice waits for the first");
    toast.show("And a third one, long enough to wrap onto a second line on a phone's screen, "
               "waits for both of them");
    visitor.wait(1s);
    visitor.photograph("dormant-toast");
    // Each stays 3500 ms, so the third is fully shown from 7500 ms on.
    visitor.wait(7s);
    visitor.photograph("dormant-toast-wrapped");
    // The three messages take 3 * 3500 = 10'500 ms, and the waits add up to 1 + 7 + 3 = 11 s, so
    // the last one is gone before the app quits.
    visitor.wait(3s);
    visitor.quit();
}

} // namespace

std::vector<Tour> dormantTours() {
    // Five parts in one tour. Each arrives and quits by itself, so none depends on what an earlier
    // one left behind.
    return {{"dormant", [](Visitor& visitor) {
                 songList(visitor);
                 lists(visitor);
                 widgets(visitor);
                 textField(visitor);
                 toasts(visitor);
             }}};
}

} // namespace virelle::test
