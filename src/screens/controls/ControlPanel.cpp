/*
 * Builds a popup in three bands, a level badge, a row of featured buttons and a two-row grid, and
 * carries a chosen item through to its effect. The constructor lays everything out once, but the
 * badge is replaced when the account behind it has changed. A press leads to performMenuAction,
 * which closes the panel first and acts from the callback of hide(): MenuCommands gets the first
 * try, and what it declines goes out through performAction. Layout constants are multiplied by
 * m_unit on use, and y grows downwards from the centre.
 */
#include "screens/controls/ControlPanel.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/ErrorGuard.h"
#include "engine/display/Rectangle.h"
#include "online/account/LoginCallbacks.h"
#include "screens/Services.h"
#include "screens/controls/LevelBadge.h"
#include "screens/controls/MenuCommands.h"
#include "screens/play/PopupController.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/button/FlatButton.h"
#include "ui/frame/PopupBg.h"
#include "ui/layout/Align.h"

#include <span>

namespace virelle {

namespace {

// In the panel's unit, from its centre.
constexpr double panelWidth = 525;
constexpr double panelHeight = 320;
constexpr double headerHeight = LevelBadge::size.height;
constexpr double featuredY = -40;
constexpr double cellHeight = 62;
// The two rows end flush with the panel's bottom: 160 - 2 * 62 = 36, so they span 36 to 98 and 98
// to 160.
constexpr double gridTop = panelHeight / 2 - 2 * cellHeight;

constexpr Color cellColor = Color::grey(112 / 255.0);
constexpr Color ruleColor = Color::grey(0.8);

Sprite::Options iconOf(const MenuItem& item, double height, Color color = {}) {
    return {.name = item.icon, .image = item.imageIcon, .height = height, .color = color};
}

/// The x of one of that many equal columns, counted in columns from the left edge.
double columnX(double column, std::size_t count) {
    // The column is a double, so the division keeps its fraction. Of three columns, 0.5 gives (0.5
    // / 3 - 0.5) * 525 = -175, the middle of the first, and 1 gives -87.5, the border after it.
    return (column / count - 0.5) * panelWidth;
}

} // namespace

ControlPanel::ControlPanel(Services& services, PlayMode mode)
    : Popup(services.ui), m_services(services), m_unit((device().isTablet ? 1.2 : 1) * dp) {
    content().add<PopupBg>({.width = panelWidth * m_unit,
                            .height = panelHeight * m_unit,
                            .image = "frame_popup_a.png",
                            .baseScale = PopupBg::getBaseScale(headerHeight * m_unit)});
    setContent(screenBounds().center());
    guarded("createContents", [&] { createContents(mode); });
}

void ControlPanel::show(Action done) {
    // The header is brought up to date before the popup appears: a new badge if the account
    // differs from the one it was built for, else just a fresh level and ring.
    guarded("show", [&] {
        // A sign-in may have outlasted the screen that would have told of it.
        if (m_levelGroup->isOutdated())
            updateLevelGroupUI();
        else
            m_levelGroup->reloadUserLevel();
    });
    Popup::show(std::move(done));
}

// The close button runs this too. Leaving without a choice resumes the game once the panel has
// hidden, and the result is true even if there was nothing to hide.
bool ControlPanel::onKeyEvent() {
    if (showState())
        hide([this] { resumeGameplay.emit(); });
    return true;
}

void ControlPanel::onLoggedIn() {
    guarded("onLoggedIn", [this] { updateLevelGroupUI(); });
}

void ControlPanel::createContents(PlayMode mode) {
    auto& close = content().add<ActionZoomButton>({.sprite = "btn_close.png",
                                                   .height = 40 * m_unit,
                                                   .x = (panelWidth / 2 - 22) * m_unit,
                                                   .y = (22 - panelHeight / 2) * m_unit});
    close.performAction.connect(*this, [this] { onKeyEvent(); });
    // The handle is empty until this first call, and show() relies on it being filled.
    updateLevelGroupUI();

    MenuData menu = MenuData::getData(mode);
    // Filtered before addGrid, which derives its columns from the number of items left. The
    // featured row is taken as it comes.
    std::erase_if(menu.general, [this](const MenuItem& item) {
        return !MenuCommands(m_services).isAvailable(item.action);
    });
    addFeaturedRow(menu.featured);
    addGrid(menu.general);
}

void ControlPanel::addFeaturedRow(const std::vector<MenuItem>& items) {
    for (std::size_t index = 0; index < items.size(); ++index) {
        const MenuItem& item = items[index];
        auto& button = content().add<ActionZoomButton>(
            {.normal = Sprite::Options{.image = "navigation_button.png",
                                       .height = 65 * m_unit,
                                       .color = item.buttonColor},
             .label = iconOf(item, 34 * m_unit),
             .x = columnX(index + 0.5, items.size()) * m_unit,
             .y = featuredY * m_unit});
        // The item is captured by value, since the menu that holds it is local to createContents
        // and gone by the time of a press.
        button.performAction.connect(*this, [this, item] { performMenuAction(item); });
        // The caption is part of the button, and so takes a press too.
        button.add<Text>({.text = ui().getString(item.label),
                          .fontSize = 13.5 * m_unit,
                          .color = Color::grey(0.3),
                          .y = 50 * m_unit,
                          .maxWidth = 0.9 * panelWidth / items.size() * m_unit});
    }
}

/// Two rows, each shared evenly among its items, so that an odd number leaves no hole.
void ControlPanel::addGrid(const std::vector<MenuItem>& items) {
    content().add<Rectangle>({.y = gridTop * m_unit,
                              .width = panelWidth * m_unit,
                              .height = 4 * m_unit,
                              .anchorY = 1,
                              .gradient = Gradient{Color::transparent(), Color::black(0.1)}});
    // Rounded up, so that the first row takes the extra item: five items make rows of 3 and 2,
    // with cells 175 and 262.5 units wide. One item leaves the second row empty, and none leaves
    // both empty; the divisions by the row's size stand inside the loop and are then not reached.
    const std::size_t columns = (items.size() + 1) / 2;
    double top = gridTop;
    for (const auto row : {std::span(items).first(columns), std::span(items).subspan(columns)}) {
        const double middle = (top + cellHeight / 2) * m_unit;
        content().add<Rectangle>(
            {.y = top * m_unit, .width = panelWidth * m_unit, .height = 1, .color = ruleColor});
        for (std::size_t index = 0; index < row.size(); ++index) {
            addCell(row[index], {columnX(index + 0.5, row.size()) * m_unit, middle},
                    panelWidth / row.size() * m_unit);
            // The rule goes on the border to the left of the cell, which for the first cell would
            // be the panel's own edge.
            if (index > 0) {
                content().add<Rectangle>({.x = columnX(index, row.size()) * m_unit,
                                          .y = middle,
                                          .width = 1,
                                          .height = cellHeight * m_unit,
                                          .color = ruleColor});
            }
        }
        top += cellHeight;
    }
}

// The centre and the width arrive already multiplied by m_unit, unlike the constants used here.
// Icon and caption are placed around the middle of one group, which then serves as the button's
// face, so the whole cell takes the press and not just the drawing.
void ControlPanel::addCell(const MenuItem& item, Point centre, double cellWidth) {
    auto& face = content().add<Group>();
    face.add<Sprite>(iconOf(item, 24 * m_unit, cellColor)).y = -11 * m_unit;
    face.add<Text>({.text = ui().getString(item.label),
                    .fontSize = 12 * m_unit,
                    .color = cellColor,
                    .y = 14 * m_unit,
                    .maxWidth = cellWidth - 8 * m_unit});
    auto& button = content().add<FlatButton>({.object = face,
                                              .width = cellWidth,
                                              .height = cellHeight * m_unit,
                                              .padding = 0,
                                              .x = centre.x,
                                              .y = centre.y});
    button.performAction.connect(*this, [this, item] { performMenuAction(item); });
}

// Replaces the badge instead of altering it, because its layout depends on whether somebody is
// signed in. Each new badge has its own signal, so the connection has to be made again here.
void ControlPanel::updateLevelGroupUI() {
    if (m_levelGroup)
        m_levelGroup->removeSelf();
    m_levelGroup = content().add<LevelBadge>(m_services, m_unit);
    // The badge's origin is the middle of its left edge, so it goes to x = -262.5 and y = (72 -
    // 320) / 2 = -124, halfway down the header.
    m_levelGroup->setPosition(Point{-panelWidth / 2, (headerHeight - panelHeight) / 2} * m_unit);
    m_levelGroup->showPopupLogin.connect(
        *this, [this] { guarded("showPopupLogin", [this] { showPopupLogin(); }); });
}

void ControlPanel::showPopupLogin() {
    // A login rebuilds the badge, whereas getInfoCallback keeps it and refreshes its level. The
    // handle is read when the callback runs, so it reaches the badge of that moment.
    PopupController::showLoginPortal(
        m_services, *parent(),
        {.loginCallback = {*this, [this] { onLoggedIn(); }},
         .getInfoCallback = {*this, [this] { m_levelGroup->reloadUserLevel(); }}});
}

void ControlPanel::performMenuAction(const MenuItem& item) {
    if (!showState())
        return;
    // The item is copied, because the callback must not depend on the caller's reference still
    // being there once the panel has closed.
    hide([this, item] {
        // The challenge may be out of reach, and nothing would end the pause after its dialog.
        if (item.action == MenuAction::EnterDailyChallenge)
            resumeGameplay.emit();
        guarded("performMenuAction", [&] {
            // False means that the action belongs to the host, which hears of it before any
            // resumeGameplay that the item asks for below.
            if (!MenuCommands(m_services).perform(item.action))
                performAction.emit(item.action);
        });
        if (item.willResumeGameplay)
            resumeGameplay.emit();
    });
}

// Runs the action through the core's error guard, labelled with this class and the operation.
// Several callers capture locals by reference, so they rely on the action having run by the time
// this returns.
void ControlPanel::guarded(const char* operation, const Action& action) {
    m_services.core.guard.run("ControlPanel", operation, action);
}

} // namespace virelle
