#pragma once

#include "engine/display/Group.h"

namespace virelle {

class Ui;

/// The "new song" badge.
class NewFeatureIcon : public Group {
public:
    struct Options {
        Color bgColor;
    };

    NewFeatureIcon(Ui& ui, const Options& options);
};

} // namespace virelle
