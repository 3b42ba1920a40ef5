#pragma once

#include "engine/display/Group.h"

namespace virelle {

/// Says LISTEN, or STOP once its host tells it that the preview runs. It is made for a card, and
/// centred on its origin.
class ListenButton : public Group {
public:
    ListenButton();

    Signal<> pressed;

    void setListening(bool isListening);

private:
    DisplayObject& addFace(const char* label, const char* icon, double iconHeight);

    DisplayObject& m_listen;
    DisplayObject& m_stop;
};

} // namespace virelle
