/*
 * Lays out the editor scene from top to bottom, then runs two exchanges with the server: one
 * fetches the screenshot, the other sends the translation. Each block is placed from the one above
 * it, so rows, buttons and picture must be built in that order. The screenshot comes from the
 * local folder or a download, and m_loading reports on it until the picture takes its place.
 * Saving runs from save through submit to reloadAndLeave, and ends either in leaveWith or with the
 * editor still open for another try.
 */
#include "screens/community/translation/NewTranslation.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/SceneNames.h"
#include "core/language/Localizer.h"
#include "core/store/LocalStore.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/display/Image.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "engine/graphics/PictureLibrary.h"
#include "engine/input/TouchEvent.h"
#include "engine/io/Text.h"
#include "engine/scene/SceneAdapter.h"
#include "engine/views/ScrollView.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/account/User.h"
#include "online/download/DownloadTask.h"
#include "online/translation/TranslationState.h"
#include "screens/Services.h"
#include "screens/community/translation/TranslationGroupDefault.h"
#include "screens/community/translation/TranslationHeader.h"
#include "screens/community/translation/TranslationLook.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/dialog/Dialog.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

using namespace translationLook;

// In units of deviceScale.
constexpr Size buttonSize{160, 55};
// Measured from the centre of Save, not from its lower edge.
constexpr double loadingBelowSave = 80;
// Taken off the rows' width to give the greatest width a picture may have.
constexpr double pictureMargin = 40;

} // namespace

NewTranslation::NewTranslation(Services& services) : m_services(services) {}

// The params are copied first because the rows, the screenshot request and the way back all read
// m_params. If the event carries none of this type, m_params stays as it was.
void NewTranslation::sceneCreated(const SceneEvent& event) {
    if (const auto* params = event.paramsAs<NewTranslationParams>())
        m_params = *params;
    const Bounds screen = screenBounds();
    view().add<Rectangle>(Rectangle::covering(screen, blue));
    view().add<TranslationHeader>(m_services, "").back.connect(*this, [this] { goBack(); });
    m_list = view().add<ScrollView>(TranslationHeader::listBelow());
    // Connected before addRows has set m_translation, hence the test of the handle.
    m_list->touched.connect(*this, [this](const TouchEvent& event) {
        if (event.phase == TouchPhase::Moved && m_translation)
            m_translation->keepFieldText();
    });
    // The order matters: addButtons measures the row that addRows makes, and the screenshot reply
    // writes to the m_loading text that addButtons makes.
    addRows();
    addButtons();
    requestScreenshot();
}

void NewTranslation::sceneExited(const SceneEvent&) {
    dropUnlessKept();
}

// Both rows have the same size and are placed by their centres, with one gap above each. With a
// height of 100 and a scaled gap of 10, the centres are at 60 and 170, so the rows cover 10 to 110
// and 120 to 220.
void NewTranslation::addRows() {
    const Bounds screen = screenBounds();
    const TranslationGroupDefault::Options english{.bgWidth = rowWidthShare * screen.width(),
                                                   .bgHeight = rowHeightShare * screen.height()};
    const double height = english.bgHeight;
    auto& first =
        m_list->content().add<TranslationGroupDefault>(m_services, english, m_params.defaultText);
    first.setPosition({screen.width() / 2, height / 2 + rowGap * deviceScale});
    TranslationGroupDefault::Options editable = english;
    editable.editable = true;
    m_translation = m_list->content().add<TranslationGroupDefault>(
        m_services, editable, m_params.translated.value_or(""));
    m_translation->setPosition({screen.width() / 2, 1.5 * height + 2 * rowGap * deviceScale});
}

// Buttons are placed from right to left: make takes the right edge a button should have and
// converts it to a centre. Save ends flush with the row, and Discard ends one gap before the left
// edge of Save, so Save must be in position before its bounds are read.
void NewTranslation::addButtons() {
    const Bounds row = m_translation->boundsInParent();
    const auto make = [&](const char* text, double right) -> ActionZoomButton& {
        auto& button = m_list->content().add<ActionZoomButton>(
            {.sprite = "setting_btn_default.png",
             .width = buttonSize.width * deviceScale,
             .height = buttonSize.height * deviceScale,
             .color = blue,
             .text = text,
             .font = m_services.core.localizer.getFontConfig().regular,
             .fontSize = m_services.core.localizer.getFontConfig().sizeHeader,
             .textColor = Color::white()});
        button.setPosition({right - buttonSize.width * deviceScale / 2,
                            row.bottom + (rowGap + buttonSize.height / 2) * deviceScale});
        return button;
    };
    auto& saveButton = make("Save", row.right);
    saveButton.performAction.connect(*this, [this] { save(); });
    auto& discardButton = make("Discard", saveButton.boundsInParent().left - rowGap * deviceScale);
    discardButton.performAction.connect(*this, [this] { discard(); });

    // The top edge for the picture, one gap under the buttons. It is kept in a field because the
    // picture may arrive much later, and its height is not known until then.
    m_pictureTop = saveButton.y + (buttonSize.height / 2 + rowGap) * deviceScale;
    m_loading =
        m_list->content().add<Text>({.text = "Loading screenshot...",
                                     .font = m_services.core.localizer.getFontConfig().regular,
                                     .fontSize = 20 * deviceScale,
                                     .color = blue,
                                     .x = screenBounds().width() / 2,
                                     .y = saveButton.y + loadingBelowSave * deviceScale});
}

// Three outcomes: no reply at all, a reply that says the key has no image, and an image to show.
// The first two end here with a message in m_loading.
void NewTranslation::requestScreenshot() {
    m_services.online.parseCloud.getKeyImageByKeyName(
        m_params.keyName, *this, [this](const std::optional<ScreenshotReply>& reply) {
            if (!reply)
                return m_loading->setText("Cannot load screenshot right now");
            if (!reply->image)
                return m_loading->setText("This string has no screenshot");
            showScreenshot(*reply->image);
        });
}

void NewTranslation::showScreenshot(const KeyImage& image) {
    // The name comes from the server: it names one file of the folder, and nothing else.
    if (!isSafePathComponent(image.name))
        return m_loading->setText("Cannot download screenshot right now");
    LocalStore& store = m_services.core.store;
    const Path file = Path(screenshotFolder) / image.name;
    const StoredData index = store.loadData(indexFile);
    // The kept file is used only if the index gives this same name for the key and the file is
    // still there. A new name from the server, or a deleted file, leads to a download.
    if (index.value()[m_params.keyName]["filename"].text() == image.name && store.fileExists(file))
        return showPicture(image.name);

    store.ensureFolderExists(screenshotFolder);
    // An arrived file has to load as a picture to be accepted. The name is copied into the
    // completion handler, since the reply that image refers to need not outlive this call.
    DownloadTask(
        m_services.platform,
        {.url = image.url,
         .filename = image.name,
         .downloadedDir = screenshotFolder,
         .onComplete =
             [this, name = image.name] {
                 // The index is written only after the download has completed, so a failed one
                 // leaves no entry behind.
                 noteScreenshot(name);
                 showPicture(name);
             },
         .onFailed = [this] { m_loading->setText("Cannot download screenshot right now"); },
         .accepts =
             [](const Path& arrived) { return PictureLibrary::loadFile(arrived).has_value(); },
         .bounds = ReplyBounds::picture})
        .start(*this);
}

// Loads the whole index, changes one key and writes it all back, so the entries of other keys
// survive. An earlier entry for this key is replaced.
void NewTranslation::noteScreenshot(const std::string& filename) {
    LocalStore& store = m_services.core.store;
    const StoredData index = store.loadData(indexFile);
    Json entries = index.value().json();
    // Setting a member by key throws on a JSON array, string or number, so an index that is not an
    // object is started afresh.
    if (!entries.is_object())
        entries = Json::object();
    entries[m_params.keyName] = {{"filename", filename}};
    store.saveData(entries, indexFile);
}

// Serves both the kept file and the fresh download. The loading text is removed only once the
// picture has loaded, because a failure still needs it for its message.
void NewTranslation::showPicture(const std::string& filename) {
    const auto file = m_services.core.store.fileExists(Path(screenshotFolder) / filename);
    auto picture = file ? PictureLibrary::loadFile(*file) : std::nullopt;
    if (!picture)
        return m_loading->setText("Cannot download screenshot right now");
    m_loading->removeSelf();
    auto& image = m_list->content().add<Image>(std::move(*picture));
    const double widest = rowWidthShare * screenBounds().width() - pictureMargin * deviceScale;
    // Shrinks in proportion and never enlarges: with a limit of 600, an 800 by 400 picture becomes
    // 600 by 300, while one 500 wide stays as it is. The position below uses the final height, so
    // it has to come after this.
    if (image.width() > widest)
        image.setSize({widest, image.height() * widest / image.width()});
    image.setPosition({screenBounds().width() / 2, m_pictureTop + image.height() / 2});
}

// Goes back to the translation the scene was opened with, or to empty text if there was none. It
// does not leave the scene.
void NewTranslation::discard() {
    m_translation->setText(m_params.translated.value_or(""));
}

// Trimming serves only to detect blank text; what is submitted is the text as typed. Blank text is
// cleared and the field hidden while the error shows, and tell brings the field back afterwards.
void NewTranslation::save() {
    const std::string text = m_translation->fieldText();
    if (trim(text).empty()) {
        m_translation->setText("");
        m_translation->hideTextField();
        return tell("ERROR", "Value text is not valid.");
    }
    m_translation->keepFieldText();
    submit(text);
}

void NewTranslation::submit(const std::string& text) {
    const UserData& user = m_services.online.user.userData;
    m_services.online.parseCloud.addToTranslateCommunity(
        {.userLang = user.userLang.value_or(""),
         .stringValue = text,
         .keyName = m_params.keyName,
         .username = user.username,
         .valueText = m_params.defaultText},
        *this, [this](const std::optional<SubmissionReply>& reply) {
            // A failed save stays here, with the text still to be sent.
            if (!reply)
                return m_translation->showTextField();
            // Someone else's translation got in first, so nothing is reloaded and the editor stays
            // open behind the message.
            if (reply->valueTranslated)
                return tell("SORRY", "Your translation had already translated by another user, "
                                     "you can vote it or try other translation.");
            reloadAndLeave(reply->value);
        });
}

// Gathers what the previous scene needs before going there: the key's fresh list of translations,
// and the user's own translations. The value is captured by copy because it belongs to a reply
// that may be gone when the records arrive.
void NewTranslation::reloadAndLeave(const std::optional<std::string>& value) {
    const UserData& user = m_services.online.user.userData;
    m_services.online.parseCloud.getAllTranslationByKeyNLang(
        user.userLang.value_or(""), m_params.keyName, *this,
        [this, value](const std::optional<std::vector<TranslationRecord>>& records) {
            if (!records)
                return m_translation->showTextField();
            KeyTranslationsParams params{.records = *records,
                                         .keyName = m_params.keyName,
                                         .valueText = m_params.defaultText,
                                         .needRefresh = true};
            TranslationState& state = m_services.online.translations;
            // If the user's own translations are already loaded, the new one is added to them
            // without another request. Otherwise the whole set is fetched, and the scene changes
            // only after that reply.
            if (state.userTranslations) {
                state.noteOwnTranslation(m_params.keyName, value.value_or(""));
                return leaveWith(std::move(params));
            }
            const UserData& user = m_services.online.user.userData;
            m_services.online.parseCloud.getAllTranslationByKeyNUser(
                user.userLang.value_or(""), user.username.value_or(""), *this,
                [this, params](const std::optional<std::vector<UserTranslation>>& own) {
                    // A failed fetch stores an empty optional and still leaves the editor; the
                    // next save then finds nothing loaded and asks again.
                    m_services.online.translations.userTranslations = own;
                    leaveWith(params);
                });
        });
}

void NewTranslation::leaveWith(std::any params) {
    scenes().openScene(m_params.prevScene, {SceneEffect::SlideLeft, slideTime, std::move(params)});
}

// Leaves without params, unlike leaveWith, so the previous scene gets no new records. The slide
// goes right only towards translationByLanguage.
void NewTranslation::goBack() {
    const SceneEffect effect = m_params.prevScene == sceneNames::translationByLanguage
                                   ? SceneEffect::SlideRight
                                   : SceneEffect::SlideLeft;
    scenes().openScene(m_params.prevScene, {effect, slideTime, {}});
}

// Whichever way the dialog is answered, the text field is shown again, so callers may hide it
// beforehand.
void NewTranslation::tell(const std::string& title, const std::string& message) {
    m_services.ui.dialog.show({.title = title, .body = message, .buttons = {"OK"}}, *this,
                              [this](std::size_t) { m_translation->showTextField(); });
}

} // namespace virelle
