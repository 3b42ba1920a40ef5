#pragma once

#include "core/settings/SettingValues.h"
#include "engine/display/Group.h"

namespace virelle {

class Ui;
class Widget;

/// The two hands side by side, of which one is chosen. It is centred on its origin.
class HandChooser : public Group {
public:
    HandChooser(const Ui& ui, Size size, Hand hand);

    /// At every tap, also on the hand that was chosen already.
    Signal<Hand> chosen;

private:
    Widget& addChoice(Hand hand, const std::string& label, Size size);
    void mark(Hand hand);

    Widget& m_left;
    Widget& m_right;
};

} // namespace virelle
