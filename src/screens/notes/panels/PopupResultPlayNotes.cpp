#include "screens/notes/panels/PopupResultPlayNotes.h"

#include "core/Device.h"
#include "core/language/Localizer.h"
#include "music/SongRecord.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/CrashReporter.h"
#include "screens/Services.h"
#include "screens/notes/panels/SongCaption.h"
#include "screens/shell/PopupParts.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/widget/IconLabel.h"

namespace virelle {

namespace {

// In the popup's units.
constexpr Size frameSize{485, 262};
constexpr double margin = 50.0 / 3;
constexpr Size buttonSize{(frameSize.width - 4 * margin) / 3, 36};
constexpr Size ribbonSize{1.1 * frameSize.width, 50};
constexpr double ribbonY = -88;
constexpr double captionY = 7;
constexpr double laurelX = 188;
constexpr double laurelHeight = 84;
/// Small enough that a label of two lines still fits its button.
constexpr double labelSize = 12;

constexpr Color laurelGold = Color::hex(0xe9a62e);

/// Small enough to leave room beside the ribbon's ends.
double resultUnit() {
    return std::min((mdp > dp ? 1.5 : 1.2) * dp, 0.86 * screenBounds().width() / ribbonSize.width);
}

} // namespace

PopupResultPlayNotes::PopupResultPlayNotes(Services& services)
    : Popup(services.ui), m_services(services), m_unit(resultUnit()) {
    addPlainFrame(content(), {frameSize.width * m_unit, frameSize.height * m_unit});
    addTitle();
    addLaurels();
    addButton(-1, {"result_shape_songbook.png", StringKey::BUTTON_SONGBOOK, "selectSongBook",
                   selectSongBook});
    addButton(0, {"result_shape_rep.png", StringKey::BUTTON_PLAY_AGAIN, "playAgain", playAgain});
    addButton(1, {"result_shape_random.png", StringKey::BUTTON_RANDOMSONG, "selectRandomSong",
                  selectRandomSong});
    setContent();
}

void PopupResultPlayNotes::addTitle() {
    const Localizer& localizer = ui().localizer;
    addRibbon(content(),
              {.cardWidth = frameSize.width * m_unit,
               .height = ribbonSize.height * m_unit,
               .y = ribbonY * m_unit,
               .title = localizer.toUpperCase(ui().getString(StringKey::POPUP_RESULT_TITLE_GREAT)),
               .font = localizer.getFontConfig().bold});
}

void PopupResultPlayNotes::addLaurels() {
    for (const int side : {-1, 1}) {
        auto& leaf = content().add<Sprite>({.image = "leaf.png",
                                            .height = laurelHeight * m_unit,
                                            .color = laurelGold,
                                            .x = side * laurelX * m_unit,
                                            .y = captionY * m_unit});
        leaf.scale(-side, 1);
    }
}

void PopupResultPlayNotes::addButton(int place, const Choice& choice) {
    auto& face = content().add<IconLabel>(
        {.icon = Sprite::Options{.name = choice.icon, .height = 20 * m_unit},
         .label = {.text = ui().getString(choice.label),
                   .font = Font::SystemBold,
                   .fontSize = labelSize * m_unit},
         .gap = 10 * m_unit});
    if (const double room = 0.6 * buttonSize.width * m_unit; face.label().width() > room) {
        TextStyle wrapped = face.label().style();
        wrapped.width = room;
        wrapped.align = TextAlign::Center;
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
                                            .font = ui().localizer.getFontConfig().bold,
                                            .titleSize = 24 * m_unit,
                                            .authorSize = 16 * m_unit,
                                            .lineSpacing = 36 * m_unit,
                                            .maxWidth = 0.62 * frameSize.width * m_unit,
                                            .color = palette::title,
                                            .iconColor = palette::blue});
    m_caption->y = captionY * m_unit;
}

bool PopupResultPlayNotes::onKeyEvent() {
    hide();
    return true;
}

} // namespace virelle
