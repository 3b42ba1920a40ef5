#pragma once

#include "core/language/StringKey.h"
#include "ui/popup/Popup.h"

namespace virelle {

class Core;
class Online;

/// The invitation to the daily challenge, with today's song and the three best so far. It is for
/// one use; the back key declines it as "OK, got it" does.
class PopupTopChallenge : public Popup {
public:
    PopupTopChallenge(Core& core, Online& online);

    /// One of the two comes, once the popup has closed.
    Signal<> playSong;
    Signal<> onHidePopup;

    bool onKeyEvent() override;

private:
    void addTitle();
    void addSongLine(const std::string& icon, const std::string& text, double lineY);
    void addPlace(std::size_t index);
    void addButton(StringKey label, Color color, double buttonX, Action action);
    void playNow();
    void setNotifications(bool areWanted);
    void leave(const Signal<>& outcome);

    Core& m_core;
    Online& m_online;
    Group& m_card;
};

} // namespace virelle
