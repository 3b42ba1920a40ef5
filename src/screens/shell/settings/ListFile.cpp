/*
 * Shows a popup with a table of files, each with a radio button that tells whether it is the one
 * in use. showFiles() rebuilds the table with the built-in file and a waiting row, and addItem()
 * may then be called repeatedly as results come in. Rows are drawn by callbacks that compare their
 * file with m_inUse, so a choice is shown by changing that member and reloading the table. The
 * chosen file is signalled only through the completion of hide().
 */
#include "screens/shell/settings/ListFile.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/views/TableView.h"
#include "screens/shell/PopupParts.h"
#include "screens/shell/settings/ShortPath.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/layout/Align.h"

namespace virelle {

namespace {

// In mdp.
constexpr Size frameSize{360, 320};
constexpr double headerHeight = 42;
/// Keeps the rows out of the frame's round corners.
constexpr double bottomMargin = 8;
constexpr double categoryRowHeight = 34;
constexpr double fileRowHeight = 48;
constexpr double waitRowHeight = 96;
constexpr double fontSize = 11.5;
constexpr double inset = 16;
constexpr double iconSize = 22;
constexpr double pathLeft = 48;

// Of the row's width: 270 in a row 360 wide. Starting at pathLeft the text ends at 318 at most,
// short of the radio button, whose right edge is at 344.
constexpr double pathShare = 0.75;
constexpr Color shade = Color::grey(0.95);
constexpr Color lineColor = Color::grey(0.6, 0.5);
// One full turn in 1000 ms.
constexpr double spinnerDegreesPerMs = 0.36;

void drawWaitRow(TableRow& row) {
    auto& spinner = row.add<Sprite>({.image = "splash_loading.png",
                                     .height = row.height() / 2,
                                     .x = row.width() / 2,
                                     .y = row.height() / 2});
    // The angle grows with the time that has passed, not with the number of frames, so the speed
    // is the same at any frame rate.
    runtime().enterFrame.connect(spinner, [&spinner](const FrameEvent& frame) {
        spinner.rotation += spinnerDegreesPerMs * frame.delta.count();
    });
}

Text& addRowText(TableRow& row, const std::string& text, double left, Color color) {
    return row.add<Text>({.text = text,
                          .fontSize = fontSize * mdp,
                          .color = color,
                          .x = left * mdp,
                          .y = row.height() / 2,
                          .anchorX = 0});
}

// Uses the label itself as the measure: each candidate is written into it and its width compared
// with the room.
void addPath(TableRow& row, const std::string& path) {
    Text& text = addRowText(row, path, pathLeft, palette::body);
    const double room = pathShare * row.width();
    // The outer setText() is needed because the text tried last need not be the one returned: when
    // nothing fits, shortenPath() returns its shortest form without trying it.
    text.setText(shortenPath(path, [&](const std::string& candidate) {
        text.setText(candidate);
        return text.width() <= room;
    }));
    // Set only after the measuring, so that the limit can't influence the widths compared above.
    // It still holds back a shortest form that is too wide.
    text.setMaxWidth(room);
}

} // namespace

ListFile::ListFile(Ui& ui) : Popup(ui) {
    addTitledFrame(content(), {.size = {frameSize.width * mdp, frameSize.height * mdp},
                               .headerHeight = headerHeight * mdp,
                               .title = ui.getString(StringKey::TITLE_SELECT),
                               .titleSize = 15.5 * mdp,
                               .onClose = [this] { hide(); }});
    // The table starts under the header, at 42 - 160 = -118, and is 320 - 42 - 8 = 270 high. It
    // ends at 152, which is 8 above the frame's lower edge.
    m_listFile = content().add<TableView>(
        {.left = -frameSize.width / 2 * mdp,
         .top = (headerHeight - frameSize.height / 2) * mdp,
         .width = frameSize.width * mdp,
         .height = (frameSize.height - headerHeight - bottomMargin) * mdp});
    setContent(screenBounds().center());
}

void ListFile::showFiles(const FoundFile& builtIn, const FoundFile& inUse, Action onShown) {
    // Comes before the rows are added, since drawing them reads it through isInUse().
    m_inUse = inUse;
    m_listFile->deleteAllRows();
    addCategoryRow(StringKey::TITLE_DEFAULT_SOUNDFONT);
    addFileRow(builtIn);
    addCategoryRow(StringKey::TITLE_DOWNLOADED_SOUNDFONT);
    // Taken before the insertion, so the count is the index of the row about to be added: 3, after
    // two headings and the built-in file.
    m_waitRow = m_listFile->numRows();
    m_listFile->insertRow({.rowHeight = waitRowHeight * mdp,
                           .rowColor = {.over = Color::transparent()},
                           .onRender = drawWaitRow});
    show(std::move(onShown));
}

void ListFile::addItem(const std::vector<FoundFile>& files) {
    // The exchange empties m_waitRow, so later calls only append. The spinner goes even when the
    // list of files is empty.
    if (const auto waitRow = std::exchange(m_waitRow, std::nullopt))
        m_listFile->deleteRows({*waitRow}, 0ms);
    for (const FoundFile& file : files)
        addFileRow(file);
}

void ListFile::addCategoryRow(StringKey title) {
    m_listFile->insertRow({.rowHeight = categoryRowHeight * mdp,
                           .rowColor = {shade, shade},
                           .lineColor = lineColor,
                           .isCategory = true,
                           .onRender = [text = ui().getString(title)](TableRow& row) {
                               addRowText(row, text, inset, Color::grey(0.3));
                           }});
}

void ListFile::addFileRow(const FoundFile& file) {
    // Both callbacks hold their own copy of the file, because they run later, when the caller's
    // vector may be gone.
    m_listFile->insertRow({.rowHeight = fileRowHeight * mdp,
                           .rowColor = {.over = shade},
                           .onRender = [this, file](TableRow& row) { drawFileRow(row, file); },
                           .onSelect = [this, file](TableRow&) { choose(file); }});
}

void ListFile::drawFileRow(TableRow& row, const FoundFile& file) const {
    row.add<Sprite>({.name = "icon_sf2.png",
                     .height = iconSize * mdp,
                     .color = palette::blue,
                     .x = inset * mdp,
                     .y = row.height() / 2,
                     .anchorX = 0});
    addPath(row, file.path.string());
    row.add<Sprite>({.name = isInUse(file) ? "radio on.png" : "radio off.png",
                     .height = iconSize * mdp,
                     .x = row.width() - inset * mdp,
                     .y = row.height() / 2,
                     .anchorX = 1});
    row.add<Rectangle>({.x = pathLeft * mdp,
                        .y = row.height(),
                        .width = row.width() - pathLeft * mdp,
                        .height = 1,
                        .anchorX = 0,
                        .anchorY = 1,
                        .color = lineColor});
}

// Name and path must both agree, so files of the same name in different places count as different.
bool ListFile::isInUse(const FoundFile& file) const {
    return file.name == m_inUse.name && file.path == m_inUse.path;
}

void ListFile::choose(FoundFile file) {
    // A tap on the file in use leaves the list open and signals nothing, and so does a tap while
    // the popup isn't showing.
    if (isInUse(file) || !showState())
        return;
    m_inUse = std::move(file);
    // Draws the rows again, which moves the radio mark to the new file before the list closes.
    m_listFile->reloadData();
    // Passes on the member, since the parameter has been moved from and is gone by the time this
    // runs.
    hide([this] { onSelectFile.emit(m_inUse); });
}

bool ListFile::onKeyEvent() {
    hide();
    return true;
}

} // namespace virelle
