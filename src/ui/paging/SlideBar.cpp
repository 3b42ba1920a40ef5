/*
 * Turns a progress or a finger's place into a thumb position and a clipped fill. Both routes end
 * in setMask, which stores the progress; positions are measured from the bar's centre, so they run
 * from minus half to plus half its length.
 */
#include "ui/paging/SlideBar.h"

#include "engine/display/Container.h"

#include <algorithm>

namespace virelle {

namespace {

constexpr double startProcess = 0.01;

} // namespace

SlideBar::SlideBar(const Options& options)
    : m_clip(add<Container>({})), m_fill(options.processBar.centreOn(m_clip)),
      m_thumb(options.thumbBar.centreOn(*this)), m_maxProcess(m_fill.boundsInParent().width()) {
    options.background.centreOn(*this).toBack();
    m_clip.setSize({m_maxProcess, m_fill.boundsInParent().height()});
    setProcess(startProcess);
}

void SlideBar::setProcess(double process) {
    m_thumb.x = process * m_maxProcess - m_maxProcess / 2;
    setMask(process);
    // Sent for changes by code too, so a listener that calls setProcess would call itself again.
    onSlide.emit();
}

double SlideBar::checkCoordinates(double x) const {
    return std::clamp(x, -m_maxProcess / 2, m_maxProcess / 2);
}

void SlideBar::setMask(double process) {
    m_scale = process;
    // The clip keeps the fill's left part, and the fill keeps its place under it.
    const double shown = process * m_maxProcess;
    m_clip.setSize({shown, m_clip.height()});
    // For a length of 200 and a progress of 0.25, the clip is 50 wide and centred at -75; the fill
    // moves to 75 within it and so stays put on the bar.
    m_clip.x = -m_maxProcess / 2 + shown / 2;
    m_fill.x = -m_clip.x;
}

bool SlideBar::onPress(const TouchEvent& event) {
    gainFocus(event.id);
    follow(event);
    onSlide.emit();
    pressed.emit();
    return true;
}

bool SlideBar::onDrag(const TouchEvent& event) {
    if (isFocused()) {
        follow(event);
        onSlide.emit();
    }
    return true;
}

bool SlideBar::onRelease(const TouchEvent& event) {
    releaseFocus();
    follow(event);
    return true;
}

void SlideBar::follow(const TouchEvent& event) {
    const double x = checkCoordinates(contentToLocal(event.position()).x);
    m_thumb.x = x;
    // The inverse of setProcess: at a length of 200, x = 50 gives 150 / 200 = 0.75.
    setMask((x + m_maxProcess / 2) / m_maxProcess);
}

} // namespace virelle
