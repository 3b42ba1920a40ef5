#pragma once

#include "ui/popup/Popup.h"

namespace virelle {

/// Names the app, its publisher and those who made it. The publisher's lines and the links come
/// from the deployment, and what that lacks is left out. It is for one use.
class CreditPopup : public Popup {
public:
    explicit CreditPopup(Ui& ui);

    bool onKeyEvent() override;

private:
    void addPublisher(Group& column) const;
    void addRoles(Group& column) const;
    void addLink(Group& column, const std::string& address, const std::string& target, double lineY,
                 double columnWidth) const;
};

} // namespace virelle
