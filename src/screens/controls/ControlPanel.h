#pragma once

#include "screens/controls/MenuData.h"
#include "ui/popup/Popup.h"

namespace virelle {

class LevelBadge;
struct Services;

/// The menu of a play mode: the player's level above a row of featured items and a grid of general
/// ones. The host pauses its game before showing it. An item whose address the deployment does not
/// name is left out.
class ControlPanel : public Popup {
public:
    ControlPanel(Services& services, PlayMode mode);

    /// An item that the host must perform was chosen, and the panel has closed.
    Signal<MenuAction> performAction;
    Signal<> resumeGameplay;

    void show(Action done = {}) override;
    bool onKeyEvent() override;
    /// Rebuilds the header for the player who is signed in now.
    void onLoggedIn();

private:
    void createContents(PlayMode mode);
    void addFeaturedRow(const std::vector<MenuItem>& items);
    void addGrid(const std::vector<MenuItem>& items);
    void addCell(const MenuItem& item, Point centre, double cellWidth);
    void updateLevelGroupUI();
    void showPopupLogin();
    void performMenuAction(const MenuItem& item);
    void guarded(const char* operation, const Action& action);

    Services& m_services;
    /// The length that the layout counts in.
    double m_unit;
    Handle<LevelBadge> m_levelGroup;
};

} // namespace virelle
