/*
 * Shows a download's state in a button-sized strip and passes on the wish to cancel. The owner
 * feeds it through setProgress() and listens to cancelDownload; the strip itself neither stops the
 * download nor removes itself.
 */
#include "screens/shell/settings/DownloadProgress.h"

#include "core/Device.h"
#include "ui/Palette.h"
#include "ui/button/ActionZoomButton.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

// Rounds before splitting, so the carry comes out right: 0.96 becomes 10 tenths and reads 1.0, and
// 12.34 reads 12.3. Expects no negative amount, whose sign would also show up after the point.
std::string labelOf(double megabytes) {
    const long tenths = std::lround(10 * megabytes);
    return " " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "\nMB";
}

} // namespace

DownloadProgress::DownloadProgress(Size size) {
    const auto [width, height] = size;
    add<Sprite>({.name = "setting_btn_default.png",
                 .width = width,
                 .height = height,
                 .color = Color::rgb(235, 235, 235)});

    // Track and active bar share these options. Anchored at the left, the active one grows
    // rightward over the track as xScale goes from 0 to 1.
    Rectangle::Options bar{.x = -0.3 * width,
                           .width = 0.6 * width,
                           .height = 5 * deviceScale,
                           .anchorX = 0,
                           .color = Color::rgb(194, 194, 194)};
    add<Rectangle>(bar);
    bar.color = palette::blue;
    m_activeBar = add<Rectangle>(bar);
    m_activeBar->xScale = 0.01;

    m_label = add<Text>({.text = labelOf(0),
                         .fontSize = 0.3 * height,
                         .color = Color::rgb(131, 131, 131),
                         .x = -0.4 * width,
                         .align = TextAlign::Center});

    // A square flush with the right edge. It stays clear of the bar, which ends at 0.3 of the
    // width, while the height is at most a fifth of the width.
    auto& cancel = add<ActionZoomButton>(
        {.sprite = "setting_button_gray.png",
         .height = height,
         .label = Sprite::Options{.name = "btn_close.png", .height = 0.85 * height},
         .x = (width - height) / 2});
    cancel.face().rotation = -90;
    cancel.performAction.connect(*this, [this] { cancelDownload.emit(); });
}

void DownloadProgress::setProgress(double fraction, double megabytes) {
    m_label->setText(labelOf(megabytes));
    // A NaN fraction fails this test as well and hides the bar.
    m_activeBar->isVisible = fraction > 0;
    if (m_activeBar->isVisible)
        m_activeBar->xScale = std::min(fraction, 1.0);
}

} // namespace virelle
