#include "screens/notes/panels/PopupResultPlayNotes.h"

#include "core/language/Localizer.h"
#include "music/SongRecord.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/CrashReporter.h"
#include "screens/Services.h"
#include "screens/notes/panels/PanelUnit.h"
#include "screens/notes/panels/SongCaption.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/frame/PopupBg.h"
#include "ui/widget/IconLabel.h"

namespace virelle {

namespace {

// In the popup's units.
constexpr Size frameSize{485, 262};
constexpr double margin = 50.0 / 3;
constexpr Size buttonSize{(frameSize.width - 4 * margin) / 3, 36};
constexpr Size ribbonSize{1.1 * frameSize.width, 58};
constexpr double ribbonY = -82;
constexpr double captionY = 10;

/// Small enough to leave room beside the ribbon's ends.
double resultUnit() {
    return std::min((isTallScreen() ? 1.5 : 1.2) * dp,
                    0.86 * screenBounds().width() / ribbonSize.width);
}

} // namespace

PopupResultPlayNotes::PopupResultPlayNotes(Services& services)
    : Popup(services.ui), m_services(services), m_unit(resultUnit()) {
    content().add<PopupBg>({.width = frameSize.width * m_unit,
                            .height = frameSize.height * m_unit,
                            .image = "quit_dialog_bkg.png",
                            .baseScale = 0.25 * m_unit / deviceScale});
    addTitle();
    addButton(-1, {"result_shape_songbook.png", StringKey::BUTTON_SONGBOOK, "selectSongBook",
                   selectSongBook});
    addButton(0, {"result_shape_rep.png", StringKey::BUTTON_PLAY_AGAIN, "playAgain", playAgain});
    addButton(1, {"result_shape_random.png", StringKey::BUTTON_RANDOMSONG, "selectRandomSong",
                  selectRandomSong});
    setContent();
}

void PopupResultPlayNotes::addTitle() {
    content().add<Sprite>({.image = "title_result_bg.png",
                           .width = ribbonSize.width * m_unit,
                           .height = ribbonSize.height * m_unit,
                           .y = ribbonY * m_unit});
    content().add<Text>(
        {.text = ui().localizer.toUpperCase(ui().getString(StringKey::POPUP_RESULT_TITLE_GREAT)),
         .font = ui().localizer.getFontConfig().bold,
         .fontSize = 26 * m_unit,
         .y = (ribbonY - 5) * m_unit,
         .maxWidth = 0.9 * frameSize.width * m_unit});
}

void PopupResultPlayNotes::addButton(int place, const Choice& choice) {
    auto& face = content().add<IconLabel>(
        {.icon = Sprite::Options{.name = choice.icon, .height = 20 * m_unit},
         .label = {.text = ui().getString(choice.label),
                   .font = ui().localizer.getFontConfig().bold,
                   .fontSize = 12 * m_unit},
         .gap = 10 * m_unit});
    if (const double room = 0.6 * buttonSize.width * m_unit; face.label().width() > room) {
        TextStyle wrapped = face.label().style();
        wrapped.width = room;
        face.label().setStyle(wrapped);
        face.setText(face.label().text());
    }
    auto& button = content().add<ActionZoomButton>(
        {.sprite = "setting_btn_default.png",
         .width = buttonSize.width * m_unit,
         .height = buttonSize.height * m_unit,
         .color = palette::blue,
         .label = face,
         .x = place * (buttonSize.width + margin) * m_unit,
         .y = ((frameSize.height - buttonSize.height) / 2 - margin) * m_unit});
    button.performAction.connect(*this, [this, choice] {
        // Of two buttons that are pressed together, the first counts.
        if (!showState())
            return;
        m_services.plugins.crashReporter.logEvent("NextSong", {{"Target", choice.target}});
        hide([choice] { choice.signal.emit(); });
    });
}

void PopupResultPlayNotes::setInfo(const SongRecord& song) {
    if (m_caption)
        m_caption->removeSelf();
    m_caption = content().add<SongCaption>({.title = song.title,
                                            .author = song.author,
                                            .font = ui().localizer.getFontConfig().regular,
                                            .titleSize = 21 * m_unit,
                                            .authorSize = 16 * m_unit,
                                            .lineSpacing = 36 * m_unit,
                                            .maxWidth = 0.8 * frameSize.width * m_unit,
                                            .color = palette::title,
                                            .iconColor = palette::blue});
    m_caption->y = captionY * m_unit;
}

bool PopupResultPlayNotes::onKeyEvent() {
    hide();
    return true;
}

} // namespace virelle
