#include "screens/notes/panels/ScalesView.h"

#include "core/Device.h"
#include "core/settings/SettingValues.h"
#include "music/ViolinNotes.h"
#include "screens/notes/board/ScaleTable.h"
#include "ui/widget/Widget.h"

namespace virelle {

namespace {

// In design units.
constexpr double spacing = 36;
constexpr double lineWidth = 2;
constexpr Size nutSize{110, 7};
constexpr int crossLineCount = 8;
constexpr Color lineColor = Color::grey(0.5);

double stringX(int string) {
    return (string - (NoteGrid::stringCount - 1) / 2.0) * spacing * deviceScale;
}

} // namespace

ScalesView::ScalesView(const SettingValues& settings) : m_grid(settings.instrument) {
    addLines();
    const auto names = ViolinNotes(settings.noteNamingIndex).getChordList();
    for (const Cell cell : NoteGrid::cells(NoteGrid::playableColumns)) {
        auto& badge = add<Widget>(Widget::NoTouch);
        badge.addDisplayStates(
            {{"normal", "key_nomal.png"},
             {"active", Sprite::Options{.name = "circle_key_signature.png",
                                        .scale = 0.83 * device().resourceScale}}});
        const double size = badge.stateObject("normal").contentHeight();
        badge.add<Text>(
            {.text = names[static_cast<std::size_t>(m_grid.pitchAt(cell)) % names.size()],
             .font = Font::SystemBold,
             .fontSize = 0.45 * size,
             .maxWidth = 0.8 * size});
        badge.setPosition({stringX(cell.string), (cell.column + 1) * spacing * deviceScale});
        m_badges[cell] = &badge;
    }
}

void ScalesView::addLines() {
    const auto addLine = [this](double centerX, double top, Size size) {
        add<Rectangle>({.x = centerX,
                        .y = top * deviceScale,
                        .width = size.width * deviceScale,
                        .height = size.height * deviceScale,
                        .anchorY = 0,
                        .color = lineColor});
    };
    addLine(0, -nutSize.height, nutSize);
    for (int string = 0; string < NoteGrid::stringCount; ++string)
        addLine(stringX(string), 0, {lineWidth, crossLineCount * spacing});
    for (int line = 1; line <= crossLineCount; ++line)
        addLine(0, line * spacing - lineWidth / 2, {nutSize.width, lineWidth});
}

void ScalesView::showScale(const ScaleTable& scale) {
    for (const auto& [cell, badge] : m_badges) {
        const int pitch = m_grid.pitchAt(cell);
        badge->isVisible = scale.contains(pitch);
        badge->setDisplayState(scale.isKeyNote(pitch) ? "active" : "normal");
    }
}

} // namespace virelle
