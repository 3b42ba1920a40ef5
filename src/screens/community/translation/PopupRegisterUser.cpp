/*
 * Builds a popup in which a user gives a name, an email and a target language, and sends them to
 * the server. All layout is worked out from the frame's centre, with the message on the left half
 * and the form on the right, stacked upwards from the button. A choice in the drop-down sets
 * m_indexSelected and redraws the language box. The button leads to onUpdate, which validates and
 * then updates the record; if the server knows no email for the user, registration follows. Both
 * routes meet in callbackOnSuccess, which stores the reply and closes the popup.
 */
#include "screens/community/translation/PopupRegisterUser.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/language/Localizer.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/display/Line.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "engine/io/Encoding.h"
#include "engine/io/Text.h"
#include "engine/views/InputField.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/account/User.h"
#include "screens/Services.h"
#include "screens/community/translation/LanguageDropDown.h"
#include "screens/community/translation/TranslationLook.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/dialog/Dialog.h"
#include "ui/frame/PopupBg.h"
#include "ui/sprite/Sprite.h"

#include <algorithm>

namespace virelle {

namespace {

// In units of deviceScale, from the frame's centre.
constexpr Size frameSize{850, 480};
// Side of the square corner cell whose middle holds the close button: for the 850 by 480 frame
// that is x 392.5 and y -207.5, in units of deviceScale.
constexpr double closeCell = 65;
constexpr double sideMargin = 40;
// Kept free above the headings and below the button.
constexpr double endMargin = 60;
constexpr double gap = 20;
constexpr double smallGap = 10;
constexpr Size boxSize{280, 50};
constexpr Size buttonSize{160, 55};
// The 850 repeats the frame's width and the 40 the side margin, so a change to either belongs here
// too. The result is 342.5.
constexpr double headingWidth = 0.45 * 850 - 40;
constexpr double iconHeight = 30;
constexpr double dropDownHeight = 250;
// The fewest characters an email must have after its @ sign.
constexpr double emailTail = 4;
constexpr double arrowSize = 24;

constexpr Color title = Color::grey(0.2);
constexpr Color body = Color::grey(0.3);

double u(double length) {
    return length * deviceScale;
}

std::string randomPassword(Random& random) {
    constexpr char digits[] = "0123456789abcdef";
    std::string password;
    for (int count = 0; count < 32; ++count)
        password += digits[random.index(16)];
    return password;
}

} // namespace

// The steps build on each other. m_hasTranslator decides the button's label and whether the fields
// start filled, so it is set first. addFields reads the language box and its label, and
// addDropDown comes last so that its layer and list lie over everything else.
PopupRegisterUser::PopupRegisterUser(Services& services, Action callback)
    : Popup(services.ui), m_services(services), m_callback(std::move(callback)),
      m_languages(uiLanguages::getLanguageInfo()) {
    // Must happen before the drop-down gets its copy of the list: a row's index there is used
    // directly as an index into m_languages here.
    std::erase_if(m_languages, [](const UiLanguage& language) { return language.code == "en"; });
    // A stored email is what marks the user as already registered.
    m_hasTranslator = services.online.user.userData.email.has_value();
    content().add<PopupBg>({.width = u(frameSize.width),
                            .height = u(frameSize.height),
                            .image = "quit_dialog_bkg.png"});
    auto& close = content().add<ActionZoomButton>({.sprite = "icon_close.png",
                                                   .height = u(closeCell) / 2,
                                                   .color = Color::grey(0.45),
                                                   .x = u(frameSize.width - closeCell) / 2,
                                                   .y = -u(frameSize.height - closeCell) / 2});
    close.performAction.connect(*this, [this] { onKeyEvent(); });
    addTexts();
    addLanguageBox();
    addFields();
    addDropDown();
    setContent(screenBounds().center());
}

// In units of deviceScale, top is -240 + 60 = -180 and the button's middle is 240 - 60 - 27.5 =
// 152.5. The left column runs from -385 to -42.5, and the form starts at 425 - 40 - 280 = 105.
void PopupRegisterUser::addTexts() {
    const Font bold = m_services.core.localizer.getFontConfig().bold;
    const Font regular = m_services.core.localizer.getFontConfig().regular;
    const double top = -u(frameSize.height) / 2 + u(endMargin);
    const double headingCentre = -u(frameSize.width) / 2 + u(sideMargin) + u(headingWidth) / 2;
    content().add<Text>({.text = "Please help us to translate Violin Virelle to your language",
                         .font = bold,
                         .fontSize = u(20),
                         .color = title,
                         .x = headingCentre,
                         .y = top,
                         .anchorY = 0,
                         .width = u(headingWidth),
                         .align = TextAlign::Center});
    content().add<Text>({.text = "Your translation is not only make the app better \n\n"
                                 "but also help  your friend and other people in your country\n\n"
                                 "can use Violin Virelle more easily",
                         .font = regular,
                         .fontSize = u(18),
                         .color = body,
                         .x = headingCentre,
                         .width = u(headingWidth),
                         .align = TextAlign::Center});
    // The same margins and button height reappear in addLanguageBox, which puts the language box
    // just above this button. The two calculations have to agree.
    const double buttonMiddle = u(frameSize.height) / 2 - u(endMargin) - u(buttonSize.height) / 2;
    content().add<Text>({.text = "Thank you !",
                         .font = bold,
                         .fontSize = u(20),
                         .color = body,
                         .x = -u(sideMargin),
                         .y = buttonMiddle,
                         .anchorX = 1});

    const double boxLeft = u(frameSize.width) / 2 - u(sideMargin) - u(boxSize.width);
    content().add<Text>({.text = "Register an account",
                         .font = bold,
                         .fontSize = u(20),
                         .color = title,
                         .x = boxLeft,
                         .y = top,
                         .anchorX = 0,
                         .anchorY = 0});
    // Lower edge of the language box, 152.5 - 27.5 - 20 = 105, so the dividing line ends level
    // with it.
    const double langBoxBottom = buttonMiddle - u(buttonSize.height) / 2 - u(gap);
    content().add<Line>({.points = {{0, top}, {0, langBoxBottom}},
                         .stroke = {.width = 2, .color = Color::grey(0.9)}});

    auto& button = content().add<ActionZoomButton>(
        {.sprite = "setting_btn_default.png",
         .width = u(buttonSize.width),
         .height = u(buttonSize.height),
         .color = translationLook::blue,
         .text = m_hasTranslator ? "Update" : "Let's do it",
         .font = regular,
         .fontSize = m_services.core.localizer.getFontConfig().sizeHeader,
         .textColor = Color::white(),
         .x = boxLeft + u(buttonSize.width) / 2,
         .y = buttonMiddle});
    button.performAction.connect(*this, [this] { onUpdate(); });
}

// The box's centre comes out at x 385 - 140 = 245 and y 105 - 25 = 80. The other form parts and
// the drop-down take their places from m_langCover, so moving it moves them as well.
void PopupRegisterUser::addLanguageBox() {
    const double right = u(frameSize.width) / 2 - u(sideMargin);
    const double bottom = u(frameSize.height) / 2 - u(endMargin) - u(buttonSize.height) - u(gap);
    m_langCover = content().add<Group>();
    m_langCover->setPosition({right - u(boxSize.width) / 2, bottom - u(boxSize.height) / 2});
    m_langCover->add<PopupBg>({.width = u(boxSize.width),
                               .height = u(boxSize.height),
                               .image = translationLook::textFrame});
    // m_scrollView is still empty at this point and is set by addDropDown; the handler needs it
    // only when a tap comes. Taps during a slide are ignored, so a slide is not reversed halfway.
    translationLook::onTap(*m_langCover, *this, [this] {
        if (!m_scrollView->isMoving())
            m_scrollView->toggle();
    });
    showLanguageBox(std::nullopt);

    // Has to stay the last child added here, because addFields finds this label as the content's
    // last child.
    content().add<Text>({.text = "I will translate to",
                         .font = m_services.core.localizer.getFontConfig().regular,
                         .fontSize = u(18),
                         .color = body,
                         .x = m_langCover->x - u(boxSize.width) / 2,
                         .y = m_langCover->y - u(boxSize.height) / 2 - u(smallGap),
                         .anchorX = 0,
                         .anchorY = 1});
}

// Stacks upwards from the label above the language box: the email box sits 10 over the label, and
// the name box 20 over the email box, so their centres are 70 apart.
void PopupRegisterUser::addFields() {
    // The label's real bounds are used because its height depends on the font.
    const Bounds label = content().child(content().numChildren() - 1).boundsInParent();
    const double emailMiddle = label.top - u(smallGap) - u(boxSize.height) / 2;
    const double nameMiddle = emailMiddle - u(boxSize.height) - u(gap);
    const double x = m_langCover->x;
    // Halfway between the dividing line at x 0 and the left edge of the boxes: 105 / 2 = 52.5.
    const double iconX = (m_langCover->x - u(boxSize.width) / 2) / 2;
    const UserData& user = m_services.online.user.userData;
    const auto addField = [&](double middle, const char* icon, const std::string& text) {
        content().add<PopupBg>({.width = u(boxSize.width),
                                .height = u(boxSize.height),
                                .image = translationLook::textFrame,
                                .x = x,
                                .y = middle});
        content().add<Sprite>({.name = icon, .height = u(iconHeight), .x = iconX, .y = middle});
        return Handle(content().add<InputField>({.x = x,
                                                 .y = middle,
                                                 .width = 0.99 * u(boxSize.width),
                                                 .height = 0.99 * u(boxSize.height),
                                                 .text = text,
                                                 .fontSize = u(20)}));
    };
    m_textBoxName = addField(nameMiddle, "translate_icon_username.png",
                             m_hasTranslator ? user.name.value_or("") : "");
    m_textBoxEmail = addField(emailMiddle, "translate_icon_email.png",
                              m_hasTranslator ? user.email.value_or("") : "");
}

// The frame stands on the top edge of the language box: its centre is at 80 - 25 - 125 = -70, so
// it covers y -195 to 55. The list hides one full frame height lower, outside the clipping frame,
// and therefore slides upwards into view.
void PopupRegisterUser::addDropDown() {
    const Size frame{1.03 * u(boxSize.width), u(dropDownHeight)};
    // Taps on the rest of the screen close an open list.
    const Bounds screen = screenBounds();
    // Twice the screen in each direction, so that it still covers the screen when the popup's
    // centre is not the screen's. It is added before the drop-down, which then lies above it and
    // can receive touches on its rows.
    auto& layer = content().add<Rectangle>({.width = 2 * screen.width(),
                                            .height = 2 * screen.height(),
                                            .color = Color::transparent()});
    layer.isHitTestable = true;
    // With the list closed the handler returns false, to leave the tap unclaimed for the controls
    // under the layer.
    layer.tap.connect(*this, [this](const TapEvent&) {
        if (!m_scrollView->isShown())
            return false;
        m_scrollView->toggle();
        return true;
    });
    m_scrollView =
        content().add<LanguageDropDown>({.languages = m_languages,
                                         .frame = frame,
                                         .list = {0.99 * frame.width, frame.height},
                                         .hiddenAt = {0, frame.height},
                                         .layout = LanguageDropDown::RowLayout::NameFirst});
    m_scrollView->setPosition(
        {m_langCover->x, m_langCover->y - u(boxSize.height) / 2 - frame.height / 2});
    // The open list covers the area of the two input fields, so they vanish as soon as it starts
    // to open. On closing they return only when the arrow has finished turning back.
    m_scrollView->sliding.connect(*this, [this](bool opens) {
        if (opens)
            setEnableTextBox(false);
        transitions().to(*m_arrow, {.rotation = opens ? 180.0 : 0.0,
                                    .time = 400ms,
                                    .easing = opens ? Easing::OutQuart : Easing::InQuart,
                                    .onComplete = [this, opens] {
                                        if (!opens)
                                            setEnableTextBox(true);
                                    }});
    });
    m_scrollView->chosen.connect(*this, [this](std::size_t index) { onSelectLanguage(index); });
}

// Throws away the old contents of the box and builds new ones, including a new m_arrow with no
// rotation, which suits a closed list. Without an index it shows the prompt. The background
// belongs to m_langCover and stays.
void PopupRegisterUser::showLanguageBox(std::optional<std::size_t> index) {
    if (m_langCoverGroup)
        m_langCoverGroup->removeSelf();
    m_langCoverGroup = m_langCover->add<Group>();
    const double left = -u(boxSize.width) / 2;
    const double right = u(boxSize.width) / 2;
    const Font regular = m_services.core.localizer.getFontConfig().regular;
    if (!index) {
        m_langCoverGroup->add<Text>({.text = "Target language",
                                     .font = regular,
                                     .fontSize = u(18),
                                     .color = title,
                                     .x = left + u(gap),
                                     .anchorX = 0});
    } else {
        const UiLanguage& language = m_languages[*index];
        // The name starts 30 from the left edge and may be 280 - 150 = 130 wide. The remaining 120
        // are for the flag, which ends 60 before the right edge, and the arrow, which takes up 44
        // to 20 before it.
        m_langCoverGroup->add<Text>({.text = language.name,
                                     .font = regular,
                                     .fontSize = u(16),
                                     .color = title,
                                     .x = left + u(30),
                                     .anchorX = 0,
                                     .maxWidth = u(boxSize.width) - u(30 + 120)});
        m_langCoverGroup->add<Sprite>({.image = language.flag,
                                       .height = 0.8 * u(boxSize.height),
                                       .x = right - u(60),
                                       .anchorX = 1});
    }
    // Centred, for it turns about its middle.
    m_arrow = m_langCoverGroup->add<Sprite>({.name = "translate_input_arrow.png",
                                             .height = u(arrowSize),
                                             .x = right - u(gap + arrowSize / 2)});
}

// Preselects a language before the popup appears. The user's stored language is used if the app is
// not in English and the list contains it; a suggestion is made only if none is stored. In the
// remaining cases the prompt stays and the user has to choose.
void PopupRegisterUser::show(Action done) {
    const UserData& user = m_services.online.user.userData;
    const bool recordNamesLanguage =
        user.userLang && m_services.core.localizer.getLanguage() != "en" &&
        std::ranges::any_of(m_languages, [&](const UiLanguage& language) {
            return language.code == *user.userLang;
        });
    if (recordNamesLanguage)
        selectLanguage(*user.userLang);
    else if (!user.userLang)
        suggestLanguage();
    setEnableTextBox(true);
    Popup::show(std::move(done));
}

bool PopupRegisterUser::onKeyEvent() {
    close();
    return true;
}

// Only the first call has an effect: exchange sets the flag and returns its old value, so a later
// call returns at once and its callback is dropped. The callback runs after the popup is hidden
// but before it is removed, so the popup still exists for it.
void PopupRegisterUser::close(Action then) {
    if (std::exchange(m_isClosing, true))
        return;
    setEnableTextBox(false);
    hide([this, then = std::move(then)] {
        if (then)
            then();
        removeSelf();
    });
}

// An unknown code changes nothing; whatever was selected before remains.
void PopupRegisterUser::selectLanguage(const std::string& code) {
    const auto found = std::ranges::find(m_languages, code, &UiLanguage::code);
    if (found == m_languages.end())
        return;
    onSelectLanguage(static_cast<std::size_t>(found - m_languages.begin()));
}

// The language set in the app comes before the one found on the system. English suggests nothing,
// since the list does not contain it.
void PopupRegisterUser::suggestLanguage() {
    const Core& core = m_services.core;
    const auto code =
        core.settings.language ? core.settings.language : core.localizer.findSystemLanguage();
    if (code && *code != "en")
        selectLanguage(*code);
}

void PopupRegisterUser::onSelectLanguage(std::size_t index) {
    m_indexSelected = index;
    showLanguageBox(index);
}

// Hiding also takes the focus away from both fields; showing does not give it back.
void PopupRegisterUser::setEnableTextBox(bool visible) {
    m_textBoxName->isVisible = visible;
    m_textBoxEmail->isVisible = visible;
    if (!visible) {
        m_textBoxName->blur();
        m_textBoxEmail->blur();
    }
}

// Leading and trailing blanks are ignored. For Lang the text is not looked at, and the answer
// depends only on whether a row has been chosen.
bool PopupRegisterUser::checkValid(Field kind, const std::string& text) const {
    const std::string trimmed = trim(text);
    switch (kind) {
    case Field::Name:
    case Field::Pass:
        return !trimmed.empty();
    case Field::Email: {
        const std::size_t at = trimmed.find('@');
        return at != std::string::npos && at != 0 && trimmed.find(' ') == std::string::npos &&
               trimmed.size() - at - 1 >= emailTail;
    }
    case Field::Lang:
        return m_indexSelected.has_value();
    }
    return false;
}

// The fields are hidden while the dialog is up and come back with its answer, keeping the typed
// text for correction.
void PopupRegisterUser::refuse(const std::string& message) {
    setEnableTextBox(false);
    m_services.ui.dialog.show({.title = m_services.core.getString(StringKey::TITLE_ERROR),
                               .body = message,
                               .buttons = {m_services.core.getString(StringKey::OPTION_OK)}},
                              *this, [this](std::size_t) { setEnableTextBox(true); });
}

// Needs a chosen language: value() throws if there is none. Callers therefore check Field::Lang
// first.
std::string PopupRegisterUser::chosenCode() const {
    return toLowerCase(m_languages.at(m_indexSelected.value()).code);
}

void PopupRegisterUser::onUpdate() {
    if (!checkValid(Field::Lang, ""))
        return refuse("Please choose your language.");
    if (!checkValid(Field::Name, m_textBoxName->text()))
        return refuse("Name error");
    if (!checkValid(Field::Email, m_textBoxEmail->text()))
        return refuse("Email error");
    const UserData& user = m_services.online.user.userData;
    // If nothing differs from the stored data, the popup closes without a request and without the
    // callback. A missing stored value is an empty optional, which never equals a string, so a
    // user with no stored email always goes on to update.
    if (chosenCode() == user.userLang && m_textBoxEmail->text() == user.email &&
        m_textBoxName->text() == user.name)
        return close();
    update();
}

// The fields stay hidden while the request runs and return if no reply comes, so the user can try
// again.
void PopupRegisterUser::update() {
    setEnableTextBox(false);
    m_services.online.parseCloud.updateUserInfo(
        {.userLang = chosenCode(),
         .email = m_textBoxEmail->text(),
         .userName = m_textBoxName->text()},
        *this, [this](const std::optional<TranslatorUpdateReply>& reply) {
            if (!reply)
                return setEnableTextBox(true);
            // The server has no email for this user, so there is no record to update and the same
            // entries are used to register instead.
            if (reply->noEmail)
                return registerUser();
            callbackOnSuccess(*reply->translator);
        });
}

void PopupRegisterUser::onRegister() {
    if (!checkValid(Field::Name, m_textBoxName->text()))
        return refuse("Name error");
    if (!checkValid(Field::Email, m_textBoxEmail->text()))
        return refuse("Email error");
    if (!checkValid(Field::Lang, ""))
        return refuse("Language error");
    registerUser();
}

TranslatorRegistration PopupRegisterUser::registrationFor(const Services& services,
                                                          std::string name, std::string email,
                                                          std::string userLang) {
    const Deployment::Translation& around = services.platform.deployment.translation;
    // Computed before the return statement because that moves email away. The same email gives the
    // same username within one deployment, whereas the password is drawn anew on each call.
    std::string username = md5Hex(around.usernamePrefix + email + around.usernameSuffix);
    return {.name = std::move(name),
            .email = std::move(email),
            .password = randomPassword(services.platform.random),
            .username = std::move(username),
            .userLang = std::move(userLang)};
}

// Reads the fields and the chosen language again, so it relies on them having been checked
// already. A missing reply brings the fields back, as in update.
void PopupRegisterUser::registerUser() {
    setEnableTextBox(false);
    m_services.online.parseCloud.registerUser(
        registrationFor(m_services, m_textBoxName->text(), m_textBoxEmail->text(), chosenCode()),
        *this, [this](const std::optional<TranslatorInfo>& reply) {
            if (!reply)
                return setEnableTextBox(true);
            callbackOnSuccess(*reply);
        });
}

// The server's values, not the typed ones, become the user's data. They are stored and saved
// before the popup closes, so that m_callback and the listeners of onUpdateUserInfo find them in
// place.
void PopupRegisterUser::callbackOnSuccess(const TranslatorInfo& reply) {
    User& user = m_services.online.user;
    user.userData.name = reply.name;
    user.userData.email = reply.email;
    user.userData.userLang = reply.language;
    user.saveUserData();
    // Passes a copy of the callback, since the member is used again below.
    close(m_callback);
    // For a screen that reloads behind the popup: it closes the popup, if still open, afterwards.
    onUpdateUserInfo.emit([self = Handle(*this)] {
        if (self)
            self->close(self->m_callback);
    });
}

} // namespace virelle
