/*
 * Builds the violin from four sprites and works out where its strings lie. The piece centres share
 * one design frame; the constructor measures them from the frame's middle, then scales and places
 * the group as a whole. stringLines() reads the bounds that result, so it must run after that
 * scaling.
 */
#include "screens/instrument/ViolinBody.h"

#include "core/Device.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

struct Piece {
    const char* sprite;
    Point centre;
};

constexpr Size designFrame{800, 873};
constexpr std::array<Piece, 4> pieces{{{"neck_part2.png", {351, 141}},
                                       {"neck_part3.png", {586, 151}},
                                       {"body.png", {400, 636}},
                                       {"neck_part1.png", {439, 203}}}};
constexpr double heightOfScreen = 1.09;

/// In shares of the body's width and height.
constexpr StringLines stringShares{{{{0.380, 0.075}, {0.225, 0.65}},
                                    {{0.405, 0.074}, {0.295, 0.65}},
                                    {{0.435, 0.075}, {0.365, 0.65}},
                                    {{0.465, 0.079}, {0.430, 0.65}}}};

} // namespace

ViolinBody::ViolinBody() {
    // The middle is (400, 436.5), so body.png at (400, 636) lands at (0, 199.5) before
    // deviceScale.
    const Point middle{designFrame.width / 2, designFrame.height / 2};
    for (const Piece& piece : pieces)
        add<Sprite>(piece.sprite).setPosition((piece.centre - middle) * deviceScale);
    scaleToHeight(heightOfScreen * device().nativeHeight);
    setPosition({boundsInParent().width() / 3, device().centerY});
}

StringLines ViolinBody::stringLines() const {
    const Size size = boundsInParent().size();
    const auto place = [&](Point share) {
        return Point{share.x * size.width, share.y * size.height};
    };
    StringLines lines;
    for (std::size_t string = 0; string < lines.size(); ++string) {
        // Shifts the targets along y by 0, 1, 2 and 3 times deviceScale, string by string, on top
        // of their common share of 0.65.
        const Point tilt{0, static_cast<double>(string) * deviceScale};
        lines[string] = {place(stringShares[string].start),
                         place(stringShares[string].target) + tilt};
    }
    return lines;
}

} // namespace virelle
