#pragma once

#include "engine/display/Group.h"

namespace virelle {

class Text;

/// The pin over a note that says how many times it is to be played. It is centred on its origin.
class RepeatBadge : public Group {
public:
    RepeatBadge();

    void setCount(int count);
    /// Keeps the number readable on a mirrored fingerboard.
    void setMirrored(bool isMirrored);

private:
    Text* m_number;
};

} // namespace virelle
