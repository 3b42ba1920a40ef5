#pragma once

#include "engine/display/Group.h"

namespace virelle {

/// The logo on a plain ground, with a spinner in the top right corner.
class Splash : public Group {
public:
    Splash();

    void startSpinner();
    void stopSpinner() { m_spinning.disconnect(); }

private:
    DisplayObject* m_loadingIcon = nullptr;
    Connection m_spinning;
};

} // namespace virelle
