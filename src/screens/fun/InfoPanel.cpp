/*
 * Lays out a panel with the song's author and title on the left of a divider and the score on the
 * right. Positions are shares of the panel's size, which in turn follows the screen, so the parts
 * keep their proportions. The constructor places everything once; setSong() and setScore()
 * afterwards change only the texts.
 */
#include "screens/fun/InfoPanel.h"

#include "core/Device.h"
#include "core/language/FontSet.h"
#include "music/SongRecord.h"
#include "ui/sprite/Sprite.h"
#include "ui/text/NewText.h"

namespace virelle {

namespace {

// In shares of the panel's width, from its middle.
constexpr double markX = -0.35;
constexpr double markMargin = 0.06;
constexpr double dividerX = 0.2;
constexpr double scoreX = 0.3;
constexpr double runningTextWidth = 0.45;

// In shares of its height.
constexpr double upperRow = 0.35;
constexpr double lowerRow = 0.7;

// In design units.
constexpr double authorSize = 20;
constexpr double titleSize = 28;

/// A text that needs no more shrinking than this stands still; a longer one scrolls.
constexpr double smallestFit = 0.75;

// Sets the full size first, since an earlier text may have left the font shrunk and the width must
// be measured unshrunk. With 200 units free, a text 250 wide gives 0.8 and is shrunk to fit, while
// one 400 wide gives 0.5 and keeps its full size to scroll. The lower bound of 1 avoids dividing
// by zero for an empty text.
void showFitted(NewText& box, const std::string& text, double fontSize) {
    box.content().setFontSize(fontSize);
    box.content().setText(text);
    const double fit = (box.width() - 4 * deviceScale) / std::max(1.0, box.content().width());
    if (fit >= smallestFit && fit < 1)
        box.content().setFontSize(fit * fontSize);
    box.setText(text);
}

Size panelSize() {
    return {0.6 * device().nativeWidth, 0.2 * device().nativeHeight};
}

NewText& addRow(Group& panel, const std::string& mark, double row) {
    const Size size = panelSize();
    panel.add<Sprite>({.name = mark,
                       .height = 0.15 * size.height,
                       .color = Color::grey(0.8),
                       .x = markX * size.width,
                       .y = row * size.height});
    auto& text =
        panel.add<NewText>({.width = runningTextWidth * size.width, .font = defaultFont().regular});
    // Midway between mark and divider, at -0.075 of the width; with a width of 0.45 the text spans
    // -0.3 to 0.15.
    text.setPosition({(markX + dividerX) / 2 * size.width, row * size.height});
    return text;
}

} // namespace

InfoPanel::InfoPanel(double leftLimit) {
    const Size size = panelSize();
    // Moves right if needed, so that the marks' centres stay at least 0.06 of the panel's width
    // beyond leftLimit.
    x = std::max(0.6 * device().nativeWidth, leftLimit + (markMargin - markX) * size.width);
    // Anchored at its top edge, so that the rows count downwards from 0.
    add<Sprite>(
        {.name = "score_bkgr.png", .width = size.width, .height = size.height, .anchorY = 0});
    add<Sprite>({.name = "score_line.png",
                 .height = 0.9 * size.height,
                 .x = dividerX * size.width,
                 .y = size.height / 2});
    m_author = &addRow(*this, "shape_author_result.png", upperRow);
    m_title = &addRow(*this, "shape_songname_result.png", lowerRow);
    add<Text>({.text = "SCORE",
               .font = defaultFont().regular,
               .fontSize = 15 * deviceScale,
               .x = scoreX * size.width,
               .y = upperRow * size.height});
    m_score = &add<Text>({.text = "0",
                          .font = defaultFont().regular,
                          .fontSize = 35 * deviceScale,
                          .x = scoreX * size.width,
                          .y = lowerRow * size.height});
}

void InfoPanel::setSong(const SongRecord& song) {
    showFitted(*m_author, song.author, authorSize * deviceScale);
    showFitted(*m_title, song.title, titleSize * deviceScale);
}

void InfoPanel::setScore(int score) {
    m_score->setText(std::to_string(score));
}

} // namespace virelle
