/*
 * Builds a popup of icons from the deployment's list of other apps and sends a tapped one to its
 * store page. The constructor filters the list, picks a height that suits both the rows and the
 * screen, adds either the grid or an empty note, and then fills in the texts. Touches on the grid
 * go through onGridTouch(), which tracks one focused icon and opens it when the finger lifts over
 * it.
 */
#include "screens/shell/notices/MoreApps.h"

#include "core/Device.h"
#include "engine/Platform.h"
#include "engine/graphics/PictureLibrary.h"
#include "engine/views/ScrollView.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/AnalyticsClient.h"
#include "plugins/analytics/CrashReporter.h"
#include "screens/Services.h"
#include "screens/shell/PopupParts.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/layout/Align.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

constexpr std::size_t columns = 3;

// In dp.
constexpr double iconSize = 64;
constexpr double gap = 40;
constexpr double cellWidth = iconSize + gap;
constexpr double frameWidth = columns * cellWidth;
constexpr double headerHeight = 48;
// Comes to 124 dp, so two rows ask for a frame of 248 and three for 372, header included.
constexpr double heightPerRow = iconSize + 1.5 * gap;
/// Leaves room for the labels of a single row.
constexpr double lowestFrame = 172;
constexpr double screenMargins = 48;

constexpr double focusScale = 1.1;
/// In content units: a finger that moves farther up or down means to scroll.
constexpr double scrollSlop = 5;

using Apps = std::vector<const Deployment::OtherApp*>;

// Leaves out apps without a store page, so openApp() has an address to open. The pointers lead
// into deployment.otherApps and m_icons keeps references made from them, so that list must stay
// unchanged while the popup lives.
Apps appsInTheStore(const Deployment& deployment) {
    Apps apps;
    for (const auto& app : deployment.otherApps) {
        if (!app.storePage.empty())
            apps.push_back(&app);
    }
    return apps;
}

// The cast keeps the fraction for ceil: 7 apps in 3 columns give 2.33 and so 3 rows, where
// whole-number division would give 2. An empty list gives 0.
double rowCount(const Apps& apps) {
    return std::ceil(static_cast<double>(apps.size()) / columns);
}

double heightForAll(const Apps& apps) {
    return std::max(rowCount(apps) * heightPerRow, lowestFrame);
}

Group& addIcon(Group& grid, const Deployment::OtherApp& app) {
    auto& group = grid.add<Group>();
    // An icon file that cannot be loaded is replaced by a stock picture, so the cell still has
    // something to tap.
    const auto picture = PictureLibrary::loadFile(app.icon);
    group.add<Sprite>(picture ? *picture : singleImage("other_app_icon.png"))
        .scaleToSize({iconSize * dp, iconSize * dp});
    group.add<Text>({.text = app.name,
                     .fontSize = 12 * dp,
                     .color = Color::black(),
                     .y = 0.7 * iconSize * dp,
                     .maxWidth = 0.94 * cellWidth * dp});
    return group;
}

} // namespace

MoreApps::MoreApps(Services& services) : Popup(services.ui), m_services(services) {
    const Apps apps = appsInTheStore(services.platform.deployment);
    const Bounds screen = screenBounds();
    // On a screen 360 dp high the limit is 312: two rows (248) fit, while three (372) are cut to
    // 312 and have to scroll.
    const double height = std::min(heightForAll(apps), screen.height() / dp - screenMargins);
    m_title = addTitledFrame(content(), {.size = {frameWidth * dp, height * dp},
                                         .headerHeight = headerHeight * dp,
                                         .titleSize = 16 * dp,
                                         .onClose = [this] { hide(); }})
                  .title;
    if (apps.empty())
        addEmptyNote();
    else
        addGrid(apps, height);
    // Has to follow the code above, since the title and the empty note are created without text
    // and get it here.
    updateLanguage();
    // The position is that of the frame's centre, so half its size is taken off to keep the
    // margins between its edges and the screen's.
    setContent({screen.right - 50 * deviceScale - frameWidth / 2 * dp,
                screen.bottom - 40 * deviceScale - height / 2 * dp});
}

bool MoreApps::onKeyEvent() {
    hide();
    return true;
}

void MoreApps::updateLanguage() {
    m_title->setText(ui().getString(StringKey::TITLE_COOL_APPS));
    if (m_emptyNote)
        m_emptyNote->setText(ui().getString(StringKey::MORE_APPS_NONE));
}

void MoreApps::addGrid(const Apps& apps, double height) {
    const bool isClipped = height < heightForAll(apps);
    const double rows = rowCount(apps);
    const double gridHeight = height - headerHeight;
    // An unclipped grid spreads its rows: half a gap above the first, one between neighbours and a
    // whole one under the last for its labels, which makes rows + 0.5. Two rows in 200 dp give
    // (200 - 128) / 2.5 = 28.8. A clipped grid scrolls, so it keeps the plain gap.
    const double rowGap = isClipped ? gap : (gridHeight - rows * iconSize) / (rows + 0.5);
    auto& grid = content().add<ScrollView>({.left = -frameWidth / 2 * dp,
                                            .top = (headerHeight - height / 2) * dp,
                                            .width = frameWidth * dp,
                                            .height = gridHeight * dp,
                                            .endPadding = gap / 2 * dp});
    grid.setIsLocked(!isClipped);
    grid.touched.connect(*this, [this](const TouchEvent& event) { onGridTouch(event); });
    // The number of icons so far gives the next one's cell: after four, the fifth goes to row 1,
    // column 1. m_icons must not grow once touches arrive, because m_focusedIcon points into it.
    for (const auto* app : apps) {
        const std::size_t row = m_icons.size() / columns;
        const std::size_t column = m_icons.size() % columns;
        Group& icon = addIcon(grid.content(), *app);
        icon.setPosition(Point{(column + 0.5) * cellWidth, (row + 0.5) * (iconSize + rowGap)} * dp);
        m_icons.push_back({*app, icon});
    }
}

void MoreApps::addEmptyNote() {
    content().add<Sprite>({.name = "christmas_gift.png", .height = 56 * dp, .y = 8 * dp});
    m_emptyNote = content().add<Text>({.fontSize = 14 * dp,
                                       .color = palette::body,
                                       .y = 56 * dp,
                                       .maxWidth = 0.9 * frameWidth * dp});
}

void MoreApps::onGridTouch(const TouchEvent& event) {
    const auto isUnderFinger = [&event](const Icon& icon) {
        return isWithinBounds(icon.group, event.position());
    };
    if (event.phase == TouchPhase::Began) {
        const auto icon = std::ranges::find_if(m_icons, isUnderFinger);
        focus(icon == m_icons.end() ? nullptr : &*icon);
    } else if (event.isRelease()) {
        // Remembered first, because focus(nullptr) clears m_focusedIcon.
        const Icon* icon = m_focusedIcon;
        focus(nullptr);
        // The finger must lift over the icon it went down on. A release in another phase than
        // Ended just drops the focus.
        if (icon && event.phase == TouchPhase::Ended && isUnderFinger(*icon))
            openApp(icon->app);
    } else if (std::abs(event.y - event.yStart) > scrollSlop) {
        // Once dropped, the focus does not return during this touch, so scrolling back to the icon
        // does not open it.
        focus(nullptr);
    }
}

void MoreApps::focus(const Icon* icon) {
    if (m_focusedIcon)
        m_focusedIcon->group.setScale(1);
    m_focusedIcon = icon;
    if (icon)
        icon->group.setScale(focusScale);
}

// Reports the tap before it hands over to the store. The popup is not hidden here.
void MoreApps::openApp(const Deployment::OtherApp& app) const {
    m_services.plugins.analyticsClient.logEvent("Open MoreApps", "Select Mode", app.name);
    m_services.plugins.crashReporter.logEvent(
        "Open More App", {{"Action", "Popup More App"}, {"Label", app.storeId}});
    m_services.platform.urlOpener.open(app.storePage);
}

} // namespace virelle
