/*
 * Shapes a text with Qt at one fixed font size and scales the result to the size that the style
 * asks for. The constructor works in a fixed order: text, font and options, then the line breaks,
 * then the size, and last the alignment, which needs both the final width and the widest line.
 * Inside the QTextLayout lengths count setting pixels, and the stored scale turns them into
 * content units.
 */
#include "engine/graphics/TextLayout.h"

#include "engine/graphics/private/Glyphs.h"
#include "engine/host/QtApplication.h"

#include <algorithm>

namespace virelle {

namespace {

constexpr int settingSize = 48;
// In setting pixels, so more than 20,000 ems.
constexpr double unlimitedWidth = 1e6;
// Keeps the scale above zero, as widths are divided by it.
constexpr double smallestFontSize = 0.1;
/// The Arabic font asks for more than two ems a line, which would push every layout apart.
constexpr double tallestLine = 1.5 * settingSize;

QFont fontFor(Font face) {
    const bool isDecorative = face == Font::Decorative || face == Font::DecorativeBold;
    QFont font;
    font.setFamilies({isDecorative ? "Linux Libertine O" : "Roboto", "Noto Sans",
                      "Noto Sans Arabic", "Noto Sans Hebrew", "Noto Sans Thai", "Noto Sans Khmer",
                      "Noto Sans Lao", "Noto Sans Devanagari", "Noto Sans CJK SC"});
    font.setBold(face == Font::SystemBold || face == Font::DecorativeBold);
    font.setPixelSize(settingSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

QTextOption optionFor(const TextStyle& style) {
    // Qt puts the lines flush left in either direction; alignLines moves them once the widest is
    // known.
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A right-to-left text ends on the left, and so must its closing punctuation.
    option.setTextDirection(Qt::LayoutDirectionAuto);
    option.setUseDesignMetrics(true);
    if (style.width <= 0)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    return option;
}

/// Stacks the lines and answers the room that they take.
Size breakLines(QTextLayout& lines, double wrapWidth) {
    Size size;
    lines.beginLayout();
    for (QTextLine line = lines.createLine(); line.isValid(); line = lines.createLine()) {
        line.setLineWidth(wrapWidth);
        // A line over the limit of 72 is centred on the room it gets: one of 100 takes 72 and
        // starts 14 higher.
        const double height = std::min(line.height(), tallestLine);
        line.setPosition({0, size.height - (line.height() - height) / 2});
        size = {std::max(size.width, line.naturalTextWidth()), size.height + height};
    }
    lines.endLayout();
    return size;
}

void alignLines(QTextLayout& lines, double width, double widestLine, TextAlign align) {
    // A right-to-left paragraph keeps its place on the left, but its lines start flush right.
    if (align == TextAlign::Left && lines.text().isRightToLeft()) {
        // With a widest line of 200, a line of 150 starts at 50, however wide the layout is.
        width = widestLine;
        align = TextAlign::Right;
    }
    const double share = align == TextAlign::Left ? 0 : align == TextAlign::Center ? 0.5 : 1;
    for (int index = 0; index < lines.lineCount(); ++index) {
        QTextLine line = lines.lineAt(index);
        line.setPosition({(width - line.naturalTextWidth()) * share, line.y()});
    }
}

} // namespace

TextLayout::TextLayout(std::string text, const TextStyle& style)
    : m_text(std::move(text)), m_style(style) {
    ensureQtApplication();
    m_glyphs = std::make_unique<Glyphs>();
    // A font size of 24 gives the scale 0.5, so a style width of 240 wraps at 480 setting pixels.
    const double scale = std::max(style.fontSize, smallestFontSize) / settingSize;
    m_glyphs->scale = scale;

    QTextLayout& lines = m_glyphs->lines;
    // A QTextLayout holds a single paragraph, in which the line separator is what forces a break.
    lines.setText(QString::fromStdString(m_text).replace('\n', QChar::LineSeparator));
    lines.setFont(fontFor(style.font));
    lines.setTextOption(optionFor(style));
    const Size natural = breakLines(lines, style.width > 0 ? style.width / scale : unlimitedWidth);

    m_size = {style.width > 0 ? style.width : natural.width * scale,
              style.height > 0 ? style.height : natural.height * scale};
    m_lineCount = lines.lineCount();
    alignLines(lines, m_size.width / scale, natural.width, style.align);
}

// Defined here because the unique_ptr needs the complete Glyphs type to delete it.
TextLayout::~TextLayout() = default;

double TextLayout::caretX(std::size_t byteOffset) const {
    // The offset counts UTF-8 bytes but Qt counts UTF-16 units, so the text before the caret is
    // converted and measured: behind a leading "é", the offset 2 becomes the position 1.
    const auto position = QString::fromStdString(m_text.substr(0, byteOffset)).size();
    return m_glyphs->lines.lineAt(0).cursorToX(static_cast<int>(position)) * m_glyphs->scale;
}

} // namespace virelle
