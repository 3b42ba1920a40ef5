/*
 * Keeps at most one blocking sheet on the stage, by removing the old one before it adds another.
 */
#include "ui/popup/TouchBlocker.h"

#include "engine/Runtime.h"
#include "ui/widget/Widget.h"

namespace virelle {

void TouchBlocker::setDisableTouch(bool isDisabled) {
    if (m_sheet)
        m_sheet->removeSelf();
    if (!isDisabled)
        return;
    const Size screen = runtime().contentSize();
    m_sheet = stage().add<Rectangle>(
        {.width = screen.width, .height = screen.height, .anchorX = 0, .anchorY = 0});
    m_sheet->isVisible = false;
    // Set explicitly, because the sheet is hidden and must be hit all the same.
    m_sheet->isHitTestable = true;
    blockTouchesAndTaps(*m_sheet);
}

} // namespace virelle
