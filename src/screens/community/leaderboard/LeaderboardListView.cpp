/*
 * Puts a strip of tabs over one page of rows per category, inside a frame. m_categories sets the
 * order of the tabs, and the strip, the pages and the names all go by its indices. Rows are made
 * from `data`, so whoever replaces it must call notifyDataSetChanged afterwards for the pages to
 * follow. Selecting a tab slides to its page, and onTabSelected tells listeners when the category
 * has changed.
 */
#include "screens/community/leaderboard/LeaderboardListView.h"

#include "core/Device.h"
#include "engine/display/Text.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "online/social/FacebookV4Manager.h"
#include "screens/community/leaderboard/LeaderboardRow.h"
#include "screens/community/leaderboard/LeaderboardTabAndListView.h"
#include "screens/community/leaderboard/LeaderboardTopBarPhone.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/frame/PopupBg.h"
#include "ui/paging/TabBar.h"

#include <algorithm>

namespace virelle {

namespace {

using Category = LeaderboardListView::Category;

// In mdp.
constexpr double topBarHeight = 48;
constexpr double recordRowHeight = 56;
constexpr double inviteRowHeight = 60;
constexpr double frameRim = 1;
/// The card stands on the screen's edge, so its lower corners lie beyond it.
constexpr double frameFoot = 12;

constexpr Color ownRowColor = Color::rgb(255, 210, 136);

// Country is in both lists, which focusToPossibleTab relies on; it is tab 1 for a Facebook user
// and tab 0 for others.
std::vector<Category> categoriesOf(const User& user) {
    if (user.isFacebookUser())
        return {Category::Friend, Category::Country, Category::Global};
    return {Category::Country, Category::Global};
}

} // namespace

// Members are initialised in the order the class declares them. m_online and m_categories have to
// come before the top bar, as tabNames reads both, and the top bar before the pages, which take
// its tab bar.
LeaderboardListView::LeaderboardListView(Online& online, const Options& options)
    : data(options.data), m_online(online), m_categories(categoriesOf(online.user)),
      m_topBar(add<LeaderboardTopBarPhone>(
          online.ui.localizer,
          {.width = options.width, .height = topBarHeight * mdp, .names = tabNames()})),
      m_pages(add<LeaderboardTabAndListView>(
          m_topBar.tabBar(), {.listViewData = {.top = topBarHeight * mdp,
                                               .width = options.width,
                                               .height = options.height - topBarHeight * mdp,
                                               .isBounceEnabled = false},
                              .addRowItems = [this](TableView& page, std::size_t index) {
                                  addRecordItems(page, m_categories.at(index));
                              }})) {
    addFrame({options.width, options.height});
    m_topBar.toFront();
    m_topBar.tabBar().selected.connect(*this, [this](const TabBar::Selection& tab) {
        m_pages.setSelected(tab.index, Slide{});
        selectCategory(m_categories.at(tab.index));
    });
}

void LeaderboardListView::notifyDataSetChanged() {
    m_pages.notifyDataSetChanged();
}

void LeaderboardListView::focusToPossibleTab() {
    const std::size_t index = getTabIndexById(Category::Country).value();
    m_pages.setSelected(index);
    m_topBar.setTabFocus(index);
    // The strip starts on its first tab, and says nothing when that is the one.
    selectCategory(Category::Country);
}

const std::optional<LeaderboardList>& LeaderboardListView::listOf(Category category) const {
    if (category == Category::Global)
        return data.listGlobal;
    return category == Category::Country ? data.listCountry : data.listFriend;
}

std::optional<std::size_t> LeaderboardListView::getTabIndexById(Category category) const {
    const auto found = std::ranges::find(m_categories, category);
    if (found == m_categories.end())
        return std::nullopt;
    return found - m_categories.begin();
}

void LeaderboardListView::addFrame(Size size) {
    // The rim of 1 shows at the sides and the top, and the foot of 12 hangs below: with mdp at 1
    // and a height of 400, the frame is 413 high with its middle at 205.5, so it runs from -1 to
    // 412.
    auto& frame = add<PopupBg>({.width = size.width + 2 * frameRim * mdp,
                                .height = size.height + (frameRim + frameFoot) * mdp,
                                .image = "card_bg.png",
                                .baseScale = 0.5 * mdp / device().resourceScale,
                                .x = size.width / 2,
                                .y = (size.height + (frameFoot - frameRim) * mdp) / 2});
    frame.toBack();
}

std::vector<std::string> LeaderboardListView::tabNames() const {
    const Ui& ui = m_online.ui;
    std::vector<std::string> names{
        m_online.user.userData.countryName.value_or(ui.getString(StringKey::LABEL_COUNTRY)),
        ui.getString(StringKey::LABEL_ALL)};
    // Put in front to match the order of m_categories; a name out of step would label another
    // category's page.
    if (getTabIndexById(Category::Friend))
        names.insert(names.begin(), ui.getString(StringKey::LABEL_FRIEND));
    return names;
}

void LeaderboardListView::selectCategory(Category category) {
    // A repeat of the current category is silent. The new one is stored before the signal goes
    // out, so that listeners find it in place.
    if (std::exchange(m_current, category) != category)
        onTabSelected.emit(category);
}

void LeaderboardListView::addRecordItems(TableView& page, Category category) {
    // A list that is not there counts as empty and gives no records.
    for (const LeaderboardRecord& record : listOf(category).value_or(LeaderboardList())) {
        const bool isOwn = m_online.user.checkOwnerById(record.user);
        const Color color = isOwn ? ownRowColor : Color::transparent();
        // The record is copied, since the row may be drawn after `data` has been replaced.
        const auto render = [this, record](TableRow& row) {
            const int rank = static_cast<int>(row.index()) + 1;
            row.add<LeaderboardRow>(m_online, record, rank, Size{row.width(), row.height()});
        };
        page.insertRow(
            {.rowHeight = recordRowHeight * mdp, .rowColor = {color, color}, .onRender = render});
    }
    // The invitation comes after the records, so that it does not shift the row indices from which
    // their ranks are counted: row 0 is rank 1.
    if (category == Category::Friend)
        addInviteRow(page);
}

void LeaderboardListView::addInviteRow(TableView& page) {
    const auto render = [](TableRow& row) {
        row.add<Text>({.text = "INVITE FRIENDS",
                       .font = Font::SystemBold,
                       .fontSize = 14 * mdp,
                       .color = palette::blue,
                       .x = row.width() / 2,
                       .y = row.height() / 2});
    };
    page.insertRow({.rowHeight = inviteRowHeight * mdp,
                    .rowColor = {.over = Color::black(0.06)},
                    .onRender = render,
                    .onSelect = [this](TableRow&) { m_online.facebook.showAppInviteDialog(); }});
}

} // namespace virelle
