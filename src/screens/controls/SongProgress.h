#pragma once

#include "engine/display/Group.h"

namespace virelle {

/// The thin bar across the top of the screen that shows how much of the song has been played.
class SongProgress : public Group {
public:
    SongProgress();

    /// From 0 to 1; more counts as 1.
    void setProgress(double progress);

private:
    DisplayObject* m_activeBar = nullptr;
};

} // namespace virelle
