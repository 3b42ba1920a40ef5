/*
 * Draws one row of the list: the English text on the left and, on the right, either the
 * translation or a box that invites one. Behind the translation's right edge waits a strip with
 * the actions Vote, Add or Edit, and More, which moveActionGroup() slides in and out. The row
 * sends nothing to the server and opens no scene; it emits signals, after checkReg() has let the
 * player's request through. updateData() can turn an untranslated row into a translated one, but
 * not back.
 */
#include "screens/community/translation/TranslationGroup.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/language/Localizer.h"
#include "engine/Runtime.h"
#include "engine/display/Container.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "engine/io/Text.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/Services.h"
#include "screens/community/translation/TranslationLook.h"
#include "ui/frame/PopupBg.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

using namespace translationLook;

// In units of deviceScale.
constexpr double sideMargin = 20;
constexpr double topMargin = 20;
constexpr double arrowHeight = 30;
constexpr double addIconHeight = 40;

constexpr double boxWidthShare = 0.45;
constexpr double boxHeightShare = 0.6;
/// The translation takes this share of the right box, the tab the rest.
constexpr double translationShare = 6.0 / 7;
constexpr double actionWidthShare = 0.2;
/// A longer translation is cut, in whole characters.
constexpr std::size_t longestShownTranslation = 140;

constexpr Milliseconds longSlide = 300ms;
constexpr Milliseconds shortSlide = 200ms;

// The limit counts bytes, not characters. A text of 140 bytes is shown whole, while one of 141
// keeps at most 140 and gets three dots.
std::string shownTranslation(const std::string& text) {
    if (text.size() <= longestShownTranslation)
        return text;
    return firstBytes(text, longestShownTranslation) + "...";
}

} // namespace

TranslationGroup::TranslationGroup(Services& services, const Options& options,
                                   const TopTranslation& top)
    : m_services(services), m_user(services.online.user), m_top(top), m_bgWidth(options.bgWidth),
      m_bgHeight(options.bgHeight) {
    // The frame goes in first so that the rest is drawn over it. Then either the translation or
    // the invitation is built, and the pointer of the other one stays empty.
    add<PopupBg>({.width = m_bgWidth, .height = m_bgHeight, .image = rowFrame});
    addLabels();
    addEnglishBox();
    if (m_top.isTranslated())
        createDetails();
    else
        addNewGroup();
}

// Without a user name the request is silently dropped. The name is read at the tap, so a player
// who registers while the row exists can use it at once.
void TranslationGroup::checkReg(const Action& request) const {
    if (m_user.userData.username)
        request();
}

// Coordinates are relative to the row's centre. For a row of 1000 by 200 at a deviceScale of 1,
// the box runs from -480 to -30 across and from -80 to 40 down.
Bounds TranslationGroup::englishBox() const {
    const double left = -m_bgWidth / 2 + sideMargin * deviceScale;
    const double top = -m_bgHeight / 2 + topMargin * deviceScale;
    return {left, top, left + boxWidthShare * m_bgWidth, top + boxHeightShare * m_bgHeight};
}

// Mirrors the English box with the same size. In the same example it runs from 30 to 480, which
// leaves a gap of 60 around the row's middle for the arrow.
Bounds TranslationGroup::rightBox() const {
    const Bounds english = englishBox();
    const double right = m_bgWidth / 2 - sideMargin * deviceScale;
    return {right - english.width(), english.top, right, english.bottom};
}

void TranslationGroup::addLabels() {
    const double baseline = m_bgHeight / 2 - rowBottomMargin * deviceScale;
    m_userName = add<Text>({.fontSize = 18 * deviceScale,
                            .color = body,
                            .x = -m_bgWidth / 2 + sideMargin * deviceScale,
                            .y = baseline,
                            .anchorX = 0,
                            .anchorY = 1,
                            .maxWidth = m_bgWidth / 2});
    // Created even for an untranslated row, where it is hidden, because updateData() shows it
    // later.
    m_likeNumber = add<Text>({.text = votesText(m_top.like),
                              .fontSize = 18 * deviceScale,
                              .color = label,
                              .x = m_bgWidth / 2 - sideMargin * deviceScale,
                              .y = baseline,
                              .anchorX = 1,
                              .anchorY = 1});
    m_userName->setText(m_top.isTranslated() ? "Translated by " + m_top.ownerLabel()
                                             : "Not translated");
    m_likeNumber->isVisible = m_top.isTranslated();
}

void TranslationGroup::addEnglishBox() {
    const Bounds box = englishBox();
    const Font regular = m_services.core.localizer.getFontConfig().regular;
    addTextBox(*this, box, m_top.defaultValue, regular, box.width() - textInset * deviceScale);
    add<Sprite>({.name = "translate_icon_vector.png",
                 .height = arrowHeight * deviceScale,
                 .y = box.center().y});
}

void TranslationGroup::addNewGroup() {
    const Bounds box = rightBox();
    m_addNewGroup = add<Group>();
    m_addNewGroup->add<PopupBg>({.width = box.width(),
                                 .height = box.height(),
                                 .image = textFrame,
                                 .x = box.center().x,
                                 .y = box.center().y});
    m_addNewGroup->add<Sprite>({.name = "translate_icon_add.png",
                                .height = addIconHeight * deviceScale,
                                .x = box.center().x - box.width() / 4,
                                .y = box.center().y});
    // The text is centred between here and the box's right edge. For a box from 30 to 480 the icon
    // is at 142.5, this is 182.5, and the text's centre is 331.25.
    const double textLeft = box.center().x - box.width() / 4 + addIconHeight * deviceScale;
    m_addNewGroup->add<Text>({.text = "Add your translation",
                              .font = m_services.core.localizer.getFontConfig().regular,
                              .fontSize = 22 * deviceScale,
                              .color = label,
                              .x = (textLeft + box.right) / 2,
                              .y = box.center().y,
                              .maxWidth = box.right - textLeft});
    onTap(*m_addNewGroup, *this, [this] {
        // Carries no translation, which leaves the listener to look for one that the player has
        // already written.
        checkReg([this] { showPopupAdd.emit({m_top.keyName, m_top.defaultValue, {}}); });
    });
}

// Reads translatedValue without a test, so both callers check isTranslated() first. With a right
// box 420 wide, the container gets 360 and the tab 60.
void TranslationGroup::createDetails() {
    const Bounds right = rightBox();
    const double width = translationShare * right.width();
    m_container = add<Container>(Container::Options{.x = right.left + width / 2,
                                                    .y = right.center().y,
                                                    .width = width,
                                                    .height = 1.1 * right.height()});
    // Inside the container, whose origin is its centre.
    const Bounds box{-width / 2, -right.height() / 2, -width / 2 + right.width(),
                     right.height() / 2};
    // The box keeps the full width of 420 and so runs from -180 to 240, past the container's edge
    // at 180. The text is wrapped to the container's width instead, which keeps it clear of that
    // edge.
    m_translationGroup = m_container->add<Group>();
    m_translateText = addTextBox(*m_translationGroup, box, shownTranslation(*m_top.translatedValue),
                                 m_services.core.localizer.getFontConfig().regular,
                                 width - textInset * deviceScale);
    onTap(*m_translationGroup, *this, [this] { moveActionGroup(); });
    addActionGroup(box);
    // The tab belongs to the row and not to the container, so it stays in place while the contents
    // slide.
    addMoreActionsTab(right);
}

void TranslationGroup::addActionGroup(const Bounds& box) {
    m_actionGroup = m_container->add<Group>();
    // Starts the strip just outside the container. At a width of 360, x is 180 + 180 = 360, which
    // puts the strip's left edge on the container's right one and equals the closed position in
    // moveActionGroup().
    m_actionGroup->x = m_container->width() / 2 - box.left;
    m_actionGroup->add<PopupBg>({.width = box.width(),
                                 .height = box.height(),
                                 .image = textFrame,
                                 .x = box.center().x,
                                 .y = box.center().y});
    // Buttons take 0.2 of the box and stand 0.25 apart. In a box 420 wide they are 84 wide with
    // gaps of 21.
    const double actionWidth = actionWidthShare * box.width();
    const auto place = [&](Group& action, double offset) {
        action.setPosition({box.center().x + offset * box.width(), box.center().y});
    };
    const bool isOwn = m_user.userData.username == m_top.ownerUsername;

    auto& vote =
        addIconAction(*m_actionGroup, "translate_icon_like.png", "Vote", actionWidth, box.height());
    place(vote, -0.25);
    // The names and language are read at the tap. The vote label travels with the request so that
    // the listener can write the new count into it.
    onTap(vote, *this, [this] {
        checkReg([this] {
            const UserData& user = m_user.userData;
            voteATranslation.emit({{m_top.keyName, m_top.ownerUsername, user.userLang.value_or(""),
                                    user.username.value_or("")},
                                   m_likeNumber});
        });
    });

    auto& add =
        addIconAction(*m_actionGroup, isOwn ? "translate_icon_edit.png" : "translate_icon_add.png",
                      isOwn ? "Edit" : "Add", actionWidth, box.height());
    place(add, 0);
    // Edit passes on the full translation, not the shortened text on display. Add passes none,
    // since the one shown here is somebody else's.
    onTap(add, *this, [this, isOwn] {
        checkReg([this, isOwn] {
            showPopupAdd.emit(
                {m_top.keyName, m_top.defaultValue, isOwn ? m_top.translatedValue : std::nullopt});
        });
    });

    auto& more =
        addIconAction(*m_actionGroup, "translate_icon_list.png", "More", actionWidth, box.height());
    place(more, 0.25);
    onTap(more, *this, [this] {
        checkReg([this] {
            showTranslationByKeyNLang.emit(
                {m_top.keyName, m_top.defaultValue, m_user.userData.userLang.value_or("")});
        });
    });
}

void TranslationGroup::addMoreActionsTab(const Bounds& right) {
    const double width = right.width() * (1 - translationShare);
    auto& tab = add<Group>();
    // Right-aligned in the seventh that the container leaves free.
    tab.setPosition({right.right - width / 2, right.center().y});
    tab.add<PopupBg>({.width = width, .height = right.height(), .image = textFrame});
    tab.add<Sprite>(
        {.name = "translate_icon_more_action.png", .height = arrowHeight * deviceScale});
    onTap(tab, *this, [this] { moveActionGroup(); });
}

// Without an argument it toggles the strip; with `close` it only ever closes it. A call is ignored
// on an untranslated row, and also while a slide is running, so that two slides never compete for
// the same positions.
void TranslationGroup::moveActionGroup(bool close) {
    if (!m_actionGroup || m_movingGroup)
        return;
    m_movingGroup = true;
    const double width = m_container->width();
    const Bounds box = m_translationGroup->localBounds();
    if (!close && !m_isActionGroupShown) {
        // Emitted before the slide starts, so the scene can arrange for the previously opened row
        // to close.
        showActionGroup.emit();
        // The strip's end marks the move as finished. On opening it is the longer slide, 300 ms
        // against 200, so the translation is already out of the way.
        m_stripSlide = transitions().to(
            *m_actionGroup,
            {.x = 0, .time = longSlide, .easing = Easing::OutQuart, .onComplete = [this] {
                 m_isActionGroupShown = true;
                 m_movingGroup = false;
             }});
        // Moves the translation until its right edge meets the container's left one: at a width of
        // 360 and a right edge of 240, x is -180 - 240 = -420.
        m_boxSlide = transitions().to(
            *m_translationGroup,
            {.x = -width / 2 - box.right, .time = shortSlide, .easing = Easing::OutQuart});
        return;
    }
    // Returns both parts to the places that createDetails() gave them. For a strip that is already
    // closed, these are the positions it has.
    m_stripSlide = transitions().to(
        *m_actionGroup,
        {.x = width, .time = shortSlide, .easing = Easing::OutQuart, .onComplete = [this] {
             m_isActionGroupShown = false;
             m_movingGroup = false;
         }});
    m_boxSlide = transitions().to(*m_translationGroup,
                                  {.x = 0, .time = longSlide, .easing = Easing::OutQuart});
}

void TranslationGroup::updateData(const TopTranslation& top) {
    if (!top.isTranslated())
        return;
    // Has to be read before m_top is overwritten, since it decides between building the
    // translation and changing its texts.
    const bool wasTranslated = m_top.isTranslated();
    m_top = top;
    if (!wasTranslated) {
        if (m_addNewGroup)
            m_addNewGroup->removeSelf();
        m_userName->setText("Translated by " + m_top.ownerLabel());
        m_likeNumber->isVisible = true;
        // Builds from the new m_top, so it must follow the assignment.
        createDetails();
        return;
    }
    // An update that brings neither a display name nor a name leaves the label as it was.
    if (top.ownerDisplayName || top.ownerName)
        m_userName->setText("Translated by " + m_top.ownerLabel());
    m_likeNumber->setText(votesText(top.like));
    // Shortened as in createDetails(), while m_top keeps the whole text for editing.
    if (top.translatedValue)
        setBoxText(*m_translateText, shownTranslation(*top.translatedValue), rightBox().height());
}

} // namespace virelle
