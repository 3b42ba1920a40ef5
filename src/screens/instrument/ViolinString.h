#pragma once

#include "engine/display/Group.h"

namespace virelle {

struct StringLine;

/// One drawn string, which glows while it is active. It runs from the start of its line through
/// the target and on to the tailpiece.
class ViolinString : public Group {
public:
    explicit ViolinString(const StringLine& line);

    void setActive(bool isActive);
    /// The drawn length.
    double stringWidth() const { return m_normal.boundsInParent().width(); }

private:
    DisplayObject& m_normal;
    DisplayObject& m_active;
};

} // namespace virelle
