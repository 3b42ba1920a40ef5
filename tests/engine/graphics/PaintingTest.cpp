/*
 * Paints lists of draw steps into an area of 100 by 100 and probes single points of the result.
 * box makes a filled step, painted turns steps into a Snapshot over a background, and pictureOf
 * sends such a snapshot through a PNG file to get a Picture that further steps can draw. Steps are
 * painted in order, and a clip, mask or wipe holds from its begin step to the matching End. inkOf
 * does the same for text and tells which columns it reached.
 */
#include "engine/graphics/DisplayList.h"
#include "engine/graphics/PictureLibrary.h"
#include "engine/graphics/Snapshot.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace virelle::test {
namespace {

constexpr Color red{1, 0, 0};
constexpr Color green{0, 1, 0};
constexpr Bounds whole{0, 0, 100, 100};

DrawStep box(Bounds bounds, Color color, DrawState state = {}) {
    return {state, draw::Shape{.bounds = bounds, .fill = color}};
}

Snapshot painted(std::vector<DrawStep> steps, Color background = Color::black()) {
    return {{std::move(steps)}, whole, background};
}

// The folder goes out of scope on return, so the Picture has to do without its file from then on.
// The transparent background leaves unpainted parts empty, and an empty list gives a picture that
// shows nothing.
Picture pictureOf(std::vector<DrawStep> steps) {
    const TemporaryFolder folder;
    EXPECT_TRUE(painted(std::move(steps), Color::transparent()).save(folder / "a.png"));
    return PictureLibrary::loadFile(folder / "a.png").value();
}

TEST(Painting, AMagnifiedFrameTakesNothingFromItsNeighbours) {
    const Picture sheet = pictureOf({box(whole, green), box({10, 10, 14, 14}, Color::white())});
    const Picture frame = sheet.cut("frame", {10, 10, 14, 14});
    // The frame of 4 by 4 is blown up 25 times, so smoothing that reached past its edge would pull
    // the surrounding green into the corners probed below.
    const Snapshot shot = painted({{{}, draw::Image{frame, whole, red}},
                                   {{}, draw::Image{frame, {0, 50, 100, 100}, Color::white()}}});
    EXPECT_EQ(shot.colorAt({0, 0}), red);
    EXPECT_EQ(shot.colorAt({99, 99}), Color::white());
}

TEST(Painting, ANegativeScaleMirrorsAPicture) {
    const Picture halves = pictureOf({box(whole, green), box({0, 0, 50, 100}, red)});
    // Maps x to 90 - x / 2, so the picture covers 40 to 90: its green right half lands on 40 to 65
    // and its red left half on 65 to 90.
    const DrawState mirrored{.transform = {.a = -0.5, .tx = 90}};
    const Snapshot shot = painted({{mirrored, draw::Image{halves, whole}}});
    EXPECT_EQ(shot.colorAt({35, 50}), Color::black());
    EXPECT_EQ(shot.colorAt({45, 50}), green);
    EXPECT_EQ(shot.colorAt({85, 50}), red);
}

TEST(Painting, ATransparentBorderKeepsItsRoom) {
    const draw::Image speck{pictureOf({box({60, 20, 80, 30}, red)}), whole};
    // Maps (x, y) to (50 - y / 2, 50 + x / 2), which takes the red box to 35 to 40 across and 80
    // to 90 down. A border cut away without keeping its room would shift or stretch the box.
    const DrawState turned{.transform = {0, 0.5, -0.5, 0, 50, 50}};
    const Snapshot shot =
        painted({{{}, speck}, {turned, speck}, {{}, draw::Image{pictureOf({}), whole}}});
    EXPECT_EQ(shot.colorAt({60, 20}), red);
    EXPECT_EQ(shot.colorAt({79, 29}), red);
    EXPECT_EQ(shot.colorAt({59, 20}), Color::black());
    EXPECT_EQ(shot.colorAt({79, 30}), Color::black());
    EXPECT_EQ(shot.colorAt({37, 85}), red);
    EXPECT_EQ(shot.colorAt({37, 77}), Color::black());
}

TEST(Painting, FineStripesShrinkToAnEvenGrey) {
    std::vector<DrawStep> stripes;
    for (double x = 0; x < 100; x += 4)
        stripes.push_back(box({x, 0, x + 1, 100}, Color::white()));
    // The width of 100 shrinks to 12, so a stripe and its gap together take 0.48 of a point. A
    // quarter of that is white, hence 0.25 in each column; picking single source points would give
    // uneven bands.
    const Snapshot shot = painted({{{}, draw::Image{pictureOf(stripes), {0.3, 0, 12.3, 12}}}});
    for (double x = 1; x < 11; ++x)
        EXPECT_NEAR(shot.colorAt({x, 5}).red, 0.25, 0.06) << x;
}

TEST(Painting, ClipsNestEndAndTurn) {
    const double half = std::sqrt(0.5);
    const DrawState turned{.transform = {half, half, -half, half, 50, 50}};
    const Snapshot shot = painted({{{}, draw::BeginClip{{0, 0, 50, 100}}},
                                   {turned, draw::BeginClip{Bounds::centred({50, 50})}},
                                   box(whole, red),
                                   {{}, draw::End{}},
                                   box({0, 90, 100, 100}, green),
                                   {{}, draw::End{}},
                                   box({90, 0, 100, 10}, green)});
    // The turned square is a diamond that reaches about 35.4 from (50, 50). It holds (20, 50) but
    // not (27, 27), which only the unturned square would contain, and (55, 50) is cut off by the
    // outer clip. After the first End the outer clip still holds, after the second none does.
    EXPECT_EQ(shot.colorAt({20, 50}), red);
    EXPECT_EQ(shot.colorAt({27, 27}), Color::black());
    EXPECT_EQ(shot.colorAt({55, 50}), Color::black());
    EXPECT_EQ(shot.colorAt({5, 95}), green);
    EXPECT_EQ(shot.colorAt({95, 95}), Color::black());
    EXPECT_EQ(shot.colorAt({95, 5}), green);
}

TEST(Painting, AMaskShowsOnlyThroughItsWhiteAndAWipeOnlyInItsSector) {
    const Picture halves = pictureOf({box(whole, Color::black()), box({0, 0, 50, 100}, {})});
    // Squeezes the picture to 25 to 75 across, with its light half on 25 to 50 and its black half
    // on 50 to 75. Outside the mask nothing shows either, which the point at 10 checks.
    const Mask mask{.picture = halves, .x = 50, .y = 50, .xScale = 0.5};
    const Snapshot masked =
        painted({{{}, draw::BeginMask{mask}}, box(whole, red), {{}, draw::End{}}}, green);
    EXPECT_EQ(masked.colorAt({10, 50}), green);
    EXPECT_EQ(masked.colorAt({40, 50}), red);
    EXPECT_EQ(masked.colorAt({60, 50}), green);

    const RadialWipe wipe{.progress = 0.25, .startAngle = 90};
    const Snapshot wiped =
        painted({{{}, draw::BeginWipe{whole, wipe}}, box(whole, red), {{}, draw::End{}}}, green);
    // A quarter that starts at 90 must fill the lower right corner and leave both neighbouring
    // ones alone.
    EXPECT_EQ(wiped.colorAt({90, 90}), red);
    EXPECT_EQ(wiped.colorAt({90, 10}), green);
    EXPECT_EQ(wiped.colorAt({10, 90}), green);
}

TEST(Painting, AlphasMultiplyAndLightAddsUp) {
    const Snapshot shot = painted({box({0, 0, 50, 100}, Color::white(0.5), {.alpha = 0.5}),
                                   box({50, 0, 100, 100}, red),
                                   box({50, 0, 100, 100}, green, {.blendMode = BlendMode::Add})});
    // The alpha of the fill and that of the state multiply, which leaves a quarter of the white
    // over black.
    EXPECT_NEAR(shot.colorAt({25, 50}).red, 0.25, 0.01);
    EXPECT_EQ(shot.colorAt({75, 50}), (Color{1, 1, 0}));
}

TEST(Painting, AGradientAlongAnAxisHoldsItsColoursBeyondItsEnds) {
    const Gradient across{
        .from = red, .to = green, .axis = Gradient::Axis{.from = {0.75, 0}, .to = {0.25, 0}}};
    // Square corners take the plain fill's way to the screen, round ones that of a shape.
    for (const double cornerRadius : {0.0, 4.0}) {
        SCOPED_TRACE(cornerRadius);
        const Snapshot shot = painted(
            {{{}, draw::Shape{.bounds = whole, .cornerRadius = cornerRadius, .gradient = across}}});
        // The axis runs from right to left, between three quarters and one quarter of the width.
        // Past those points the end colours hold, and halfway the mix is even at any height, since
        // the axis is level.
        EXPECT_EQ(shot.colorAt({90, 50}), red);
        EXPECT_EQ(shot.colorAt({10, 50}), green);
        EXPECT_NEAR(shot.colorAt({50, 50}).red, 0.5, 0.05);
        EXPECT_NEAR(shot.colorAt({50, 10}).green, 0.5, 0.05);
    }
}

TEST(Painting, PicturesAreKnownByTheirContentAndFailuresAreTold) {
    const TemporaryFolder folder;
    ASSERT_TRUE(painted({}).save(folder / "photo.jpg"));
    EXPECT_TRUE(readFile(folder / "photo.jpg")->starts_with("\xFF\xD8"));
    // The JPEG content now has a PNG name, so loading has to go by the content.
    std::filesystem::rename(folder / "photo.jpg", folder / "photo.png");
    EXPECT_TRUE(PictureLibrary::loadFile(folder / "photo.png"));
    EXPECT_FALSE(PictureLibrary::loadFile(putFile(folder / "page.png", "<html>")));
    EXPECT_FALSE(painted({}).save(folder / "missing" / "a.png"));
}

/// The leftmost and the rightmost column with ink.
std::pair<double, double> inkOf(const std::string& text, const TextStyle& style) {
    const Snapshot shot = painted({{{}, draw::Text{std::make_shared<TextLayout>(text, style)}}});
    // Starts inside out, so a text without ink gives (100, 0). Columns are visited from left to
    // right, which makes the latest x with ink the rightmost.
    std::pair<double, double> ink{100, 0};
    for (double x = 0; x < 100; ++x) {
        for (double y = 0; y < 100; ++y) {
            if (shot.colorAt({x, y}).red > 0.3)
                ink = {std::min(ink.first, x), x};
        }
    }
    return ink;
}

TEST(TextLayout, AlignsLeftAndRightInEveryScript) {
    for (const std::string text : {"ab", "שלום", "عربي", "日本", "ไทย"}) {
        EXPECT_LT(inkOf(text, {.width = 100}).first, 5) << text;
        EXPECT_GT(inkOf(text, {.width = 100, .align = TextAlign::Right}).second, 94) << text;
        EXPECT_NEAR(inkOf(text, {}).second, TextLayout(text, {}).size().width, 4) << text;
    }
}

TEST(TextLayout, SetsAnArabicParagraphCompactlyAndFlushRight) {
    const std::string paragraph = "عربي عربي\nا";
    const TextStyle twoLines{.fontSize = 20, .width = 100};
    // Two lines at size 20 may take 60, that is 1.5 times the font size for each.
    EXPECT_LE(TextLayout(paragraph, twoLines).size().height, 60);
    // The first line is three ems of space, so all the ink is the short second line's.
    const std::string blankLine = "\u200f\u2003\u2003\u2003\u200f\n";
    EXPECT_GT(inkOf(blankLine + "ا", twoLines).first, 45);
}

TEST(TextLayout, MeasuresWrapsAndPlacesTheCaret) {
    const TextLayout line("né two", {.fontSize = 10.5});
    EXPECT_NEAR(TextLayout("né two", {.fontSize = 21}).size().width, 2 * line.size().width, 1e-9);
    EXPECT_EQ(TextLayout("", {.fontSize = 10.5}).size(), (Size{0, line.size().height}));
    // Caret positions count bytes: é takes two in UTF-8, so 3 is just behind it.
    EXPECT_NEAR(line.caretX(3), TextLayout("né", {.fontSize = 10.5}).size().width, 0.1);

    // A width that fits the text exactly must not make it wrap.
    EXPECT_EQ(TextLayout("né two", {.fontSize = 10.5, .width = line.size().width}).lineCount(), 1);
    EXPECT_EQ(TextLayout("né two", {.fontSize = 10.5, .width = 20}).lineCount(), 2);
    EXPECT_EQ(TextLayout("a\n\nb", {}).lineCount(), 3);
    const TextLayout hebrew("שלום", {});
    EXPECT_GT(hebrew.caretX(0), hebrew.caretX(hebrew.text().size()));
    // The dots have no direction of their own and follow the Hebrew, so the text ends at the left
    // edge.
    const TextLayout cut("שלום...", {});
    EXPECT_NEAR(cut.caretX(cut.text().size()), 0, 0.1);
}

} // namespace
} // namespace virelle::test
