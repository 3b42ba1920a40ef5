#pragma once

#include "engine/system/Deployment.h"
#include "ui/popup/Popup.h"

namespace virelle {

struct Services;

/// A grid of the publisher's other apps, of which a tap opens one in the store. It stands in the
/// bottom right corner, over the gift that opens it, and can be shown again and again.
class MoreApps : public Popup {
public:
    explicit MoreApps(Services& services);

    bool onKeyEvent() override;
    void updateLanguage();

private:
    struct Icon {
        const Deployment::OtherApp& app;
        Group& group;
    };

    void addGrid(const std::vector<const Deployment::OtherApp*>& apps, double height);
    void addEmptyNote();
    void onGridTouch(const TouchEvent& event);
    void focus(const Icon* icon);
    void openApp(const Deployment::OtherApp& app) const;

    Services& m_services;
    Handle<Text> m_title;
    Handle<Text> m_emptyNote;
    std::vector<Icon> m_icons;
    const Icon* m_focusedIcon = nullptr;
};

} // namespace virelle
