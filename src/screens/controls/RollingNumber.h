#pragma once

#include "engine/base/Callback.h"
#include "engine/display/Container.h"
#include "engine/display/Text.h"

namespace virelle {

/// A level number in a window, out of which the next one pushes it as on a counter's drum.
class RollingNumber : public Container {
public:
    struct Options {
        int number = 0;
        double fontSize = 0;
        Size window;
        /// How far below the window's centre a new number starts.
        double rollDistance = 0;
        double y = 0;
    };

    explicit RollingNumber(const Options& options);

    void rollTo(int number, Action onRolledIn);

private:
    Text& addNumber(int number);

    Options m_options;
    Text* m_number;
};

} // namespace virelle
