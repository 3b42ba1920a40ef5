#include "screens/notes/panels/PlayNoteScalesSetting.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/ErrorGuard.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/views/TableView.h"
#include "music/ViolinNotes.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/CrashReporter.h"
#include "screens/Services.h"
#include "screens/notes/board/ScaleTable.h"
#include "screens/notes/panels/Dimmer.h"
#include "screens/notes/panels/ScalesView.h"
#include "screens/shell/PopupParts.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/frame/PopupBg.h"
#include "ui/layout/Align.h"

namespace virelle {

namespace {

/// In dp.
constexpr double listWidth = 140;
constexpr double gridScale = 1.3;
/// The share of a row's height.
constexpr double labelSize = 0.33;
constexpr Color separatorColor = Color::rgb(220, 220, 220);
constexpr Color markedColor = palette::blue.withAlpha(0.18);
constexpr Color textColor = Color::grey(0.3);

} // namespace

PlayNoteScalesSetting::PlayNoteScalesSetting(Services& services, NoteScales currentKey)
    : m_services(services), m_currentKey(currentKey), m_selection(std::move(currentKey)),
      m_rowHeight(std::min(48 * dp, screenBounds().height() / 8.5)),
      m_frame(Bounds::centred(
          {listWidth * dp + 350 * deviceScale, screenBounds().height() - m_rowHeight})),
      m_body(m_frame) {
    m_body.top += m_rowHeight;
    setPosition(screenBounds().center());
}

void PlayNoteScalesSetting::show() {
    guarded("show", [this] {
        m_services.ui.showPopup.push(*this, [this] {
            cancelAction();
            return true;
        });
        add<Dimmer>(TouchPhase::Began).touched.connect(*this, [this] { cancelAction(); });
        addFrame();
        addList();
        addDoneButton();
        updateChordName();
    });
}

void PlayNoteScalesSetting::addFrame() {
    const double titleSize = labelSize * m_rowHeight + 2 * dp;
    const auto parts =
        addTitledFrame(*this, {.size = m_frame.size(),
                               .headerHeight = m_rowHeight,
                               .title = m_services.ui.getString(StringKey::TITLE_SCALES),
                               .titleSize = titleSize,
                               .onClose = [this] { cancelAction(); }});
    blockTouchesAndTaps(parts.frame);
    m_gridTitle = add<Text>({.text = labelOf(m_selection, m_selection.chordType),
                             .font = Font::SystemBold,
                             .fontSize = titleSize,
                             .color = textColor,
                             .maxWidth = 0.9 * (m_body.width() - listWidth * dp)});
}

void PlayNoteScalesSetting::addDoneButton() {
    auto& done = addConfirmDisc(*this, {m_frame.right, m_frame.bottom - 14 * dp});
    done.setLabel(Sprite::Options{.name = "float_btn_done.png", .height = 24 * dp});
    done.performAction.connect(*this, [this] { confirmAction(); });
}

void PlayNoteScalesSetting::addList() {
    const double width = listWidth * dp;
    m_list = add<TableView>({.left = m_body.left,
                             .top = m_body.top,
                             .width = width,
                             .height = m_body.height(),
                             .isBounceEnabled = false,
                             .onRowTouch = [this](TableRow& row, RowPhase phase) {
                                 if (phase == RowPhase::Press)
                                     choose(row.index());
                             }});
    add<Rectangle>({.x = m_body.left + width,
                    .y = m_body.center().y,
                    .width = dp,
                    .height = m_body.height(),
                    .color = separatorColor});
}

void PlayNoteScalesSetting::updateChordName() {
    if (!m_list)
        return;
    guarded("updateChordName", [this] {
        m_list->deleteAllRows();
        m_choices.clear();
        addRow({"All", "Scales"}, {});
        const auto storedNames = ScaleTable::keyNames();
        const auto shownNames =
            ViolinNotes(m_services.core.settings.noteNamingIndex).getChordList();
        for (const char* scaleType : {"major", "minor"}) {
            for (std::size_t i = 0; i < storedNames.size(); ++i)
                addRow({storedNames[i], scaleType}, shownNames[i]);
        }
        addGrid();
        updateScale(m_selection);
    });
}

void PlayNoteScalesSetting::addRow(const NoteScales& key, const std::string& keyName) {
    m_choices.push_back({key, labelOf(key, keyName)});
    const auto render = [this](TableRow& row) {
        markIfSelected(row);
        row.add<Text>({.text = m_choices.at(row.index()).label,
                       .fontSize = labelSize * m_rowHeight,
                       .color = textColor,
                       .x = row.width() / 2,
                       .y = row.height() / 2,
                       .maxWidth = 0.9 * row.width()});
    };
    m_list->insertRow({.rowHeight = m_rowHeight, .lineColor = separatorColor, .onRender = render});
}

void PlayNoteScalesSetting::markIfSelected(TableRow& row) const {
    row.setNormalColor(m_choices.at(row.index()).key == m_selection ? markedColor
                                                                    : Color::transparent());
}

void PlayNoteScalesSetting::addGrid() {
    if (m_grid)
        m_grid->removeSelf();
    m_grid = add<ScalesView>(m_services.core.settings);
    m_grid->setScale(gridScale);
    m_grid->x = m_body.center().x + listWidth * dp / 2;
    alignInParent(*m_grid, {.bottom = m_body.bottom - 0.08 * m_body.height()});
    m_gridTitle->setPosition({m_grid->x, (m_body.top + m_grid->boundsInParent().top) / 2});
}

std::string PlayNoteScalesSetting::labelOf(const NoteScales& key,
                                           const std::string& keyName) const {
    if (key.scaleType != "major" && key.scaleType != "minor")
        return "None";
    const bool isMajor = key.scaleType == "major";
    return keyName + " " +
           m_services.ui.getString(isMajor ? StringKey::SELECT_CHORD_MAJOR
                                           : StringKey::SELECT_CHORD_MINOR);
}

void PlayNoteScalesSetting::choose(std::size_t index) {
    const auto& [key, label] = m_choices.at(index);
    if (key == m_selection)
        return;
    m_gridTitle->setText(label);
    updateScale(key);
}

void PlayNoteScalesSetting::updateScale(const NoteScales& key) {
    guarded("updateScale", [&] {
        m_selection = key;
        scaleUpdated.emit(key);
        if (!m_grid)
            return;
        m_grid->showScale(ScaleTable(key));
        for (TableRow* row : m_list->drawnRows())
            markIfSelected(*row);
    });
}

void PlayNoteScalesSetting::cancelAction() {
    updateScale(m_currentKey);
    cleanUp();
}

void PlayNoteScalesSetting::confirmAction() {
    guarded("confirmAction", [this] {
        m_services.core.settings.noteScales = m_selection;
        m_services.core.settings.saveSettings();
        m_services.plugins.crashReporter.logEvent(
            "Change Scales", {{"Label", m_selection.chordType + " " + m_selection.scaleType}});
    });
    cleanUp();
}

void PlayNoteScalesSetting::cleanUp() {
    m_services.ui.showPopup.remove(*this);
    guarded("cleanUp", [this] { closeMenu.emit(); });
    removeSelf();
}

void PlayNoteScalesSetting::guarded(std::string_view operation, const Action& action) {
    m_services.core.guard.run("PlayNoteScalesSetting", operation, action);
}

} // namespace virelle
