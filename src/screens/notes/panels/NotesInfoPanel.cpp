#include "screens/notes/panels/NotesInfoPanel.h"

#include "core/Device.h"
#include "core/language/Localizer.h"
#include "engine/Runtime.h"
#include "music/SongRecord.h"
#include "screens/notes/panels/SongCaption.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/frame/PopupBg.h"
#include "ui/icon/RecordIcon.h"
#include "ui/layout/Align.h"
#include "ui/widget/IconLabel.h"

namespace virelle {

namespace {

/// In dp. The outer half lies beyond the screen's edge.
constexpr Size backgroundSize{150, 80};
/// Leaves the corners to the buttons.
constexpr double widestText = 0.45;
constexpr Milliseconds slideTime = 300ms;

} // namespace

NotesInfoPanel::NotesInfoPanel(Ui& ui, double recordLabelGap)
    : m_ui(ui), m_recordLabelGap(recordLabelGap), m_slider(add<Group>()),
      m_background(m_slider.add<PopupBg>({.width = backgroundSize.width * dp,
                                          .height = backgroundSize.height * mdp,
                                          .image = "song_info_bg.png",
                                          .baseScale = 53 * dp / (160 * deviceScale)})),
      m_content(m_slider.add<Group>()) {
    m_background.tap.connect(*this, [this](const TapEvent&) {
        if (m_state == State::Free)
            selectSongBook.emit();
        return true;
    });
    replaceContent([this] { addFreeText(); });
}

void NotesInfoPanel::setInfoGroupPosition(bool isOnTop) {
    const Bounds screen = screenBounds();
    m_outwards = isOnTop ? -1 : 1;
    setPosition({screen.center().x, isOnTop ? screen.top : screen.bottom});
    m_content.y = -m_outwards * m_background.height() / 4;
}

void NotesInfoPanel::showFreePlay() {
    switchInfoGroupState(State::Free, [this] { addFreeText(); });
}

void NotesInfoPanel::showSong(const SongRecord& song) {
    const SongCaption::Options caption{.title = song.title,
                                       .author = song.author,
                                       .font = m_ui.localizer.getFontConfig().regular,
                                       .titleSize = 16 * mdp,
                                       .authorSize = 14 * mdp,
                                       .lineSpacing = 0.21 * m_background.height(),
                                       .maxWidth = widestText * screenBounds().width(),
                                       .iconColor = palette::gold};
    switchInfoGroupState(State::Song, [this, caption] { m_content.add<SongCaption>(caption); });
}

void NotesInfoPanel::showRecord() {
    switchInfoGroupState(State::Record, [this] { addRecordButton(); });
}

void NotesInfoPanel::setRecording(bool isRecording) {
    m_isRecording = isRecording;
    if (!m_recordIcon)
        return;
    m_recordIcon->setRecordingState(isRecording ? RecordIcon::State::Record
                                                : RecordIcon::State::Normal);
    m_recordLine->setText(
        m_ui.getString(isRecording ? StringKey::RECORDING : StringKey::START_RECORD));
    fitBackground();
}

void NotesInfoPanel::switchInfoGroupState(State state, Action addContent) {
    m_state = state;
    const auto comeBack = [this, addContent = std::move(addContent)] {
        replaceContent(addContent);
        m_slide =
            transitions().to(m_slider, {.y = 0, .time = slideTime, .easing = Easing::OutQuart});
    };
    m_slide.cancel();
    m_slide = transitions().to(m_slider, {.y = m_outwards * m_background.height() / 2,
                                          .time = slideTime,
                                          .easing = Easing::OutQuart,
                                          .onComplete = comeBack});
}

void NotesInfoPanel::replaceContent(const Action& addContent) {
    m_content.removeAllChildren();
    addContent();
    fitBackground();
}

void NotesInfoPanel::addFreeText() {
    m_content.add<Text>({.text = m_ui.getString(StringKey::TITLE_SELECT_A_SONG),
                         .font = m_ui.localizer.getFontConfig().regular,
                         .fontSize = 16 * mdp,
                         .maxWidth = widestText * screenBounds().width()});
}

void NotesInfoPanel::addRecordButton() {
    m_recordIcon = m_content.add<RecordIcon>();
    m_recordIcon->scaleToHeight(0.42 * m_background.height());
    m_recordIcon->onTapRecordIcon.connect(*this, [this](RecordIcon::State) {
        // It is still in sight while the panel slides away to show something else.
        if (m_state == State::Record)
            onTapRecordIcon.emit();
    });
    m_recordLine = m_content.add<IconLabel>(
        {.icon = *m_recordIcon,
         .label = {.font = m_ui.localizer.getFontConfig().regular, .fontSize = 16 * mdp},
         .gap = m_recordLabelGap});
    setRecording(m_isRecording);
}

void NotesInfoPanel::fitBackground() {
    m_background.setWidth(m_content.width() + 40 * mdp);
}

} // namespace virelle
