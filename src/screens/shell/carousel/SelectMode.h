#pragma once

#include "engine/scene/Scene.h"
#include "screens/shell/carousel/CarouselMusic.h"
#include "screens/shell/carousel/ModeCard.h"

#include <array>

namespace virelle {

class ActionZoomButton;
class MoreApps;
class PopupLanguage;
class SelectModeSlide;

/// The scene in which the player picks one of the three play modes, or another language.
class SelectMode : public Scene {
public:
    explicit SelectMode(Services& services);

    /// Goes back to the last mode, unless the way out has been chosen already.
    bool onKeyEvent() override;

    /// Chooses the mode as a tap on its card would.
    void gotoMode(std::size_t mode);
    /// The first time ever, goes straight to the fun mode and says so.
    bool checkRunAppInTheFirstTime();

private:
    void sceneCreated(const SceneEvent&) override;
    void sceneWillEnter(const SceneEvent&) override;
    void sceneEntered(const SceneEvent&) override;
    void sceneWillExit(const SceneEvent&) override;
    void sceneExited(const SceneEvent&) override;

    void addCarousel();
    void addGift();
    void showLanguageFlag();

    /// True for the first way out that is asked for.
    bool beginLeaving();
    void openMode(std::size_t mode, ModeCard::Zoom zoom);
    void openHowToPlay(const ModeDescriptor& mode) const;
    void moreApp();
    void changeLanguage();

    Services& m_services;
    const std::array<ModeDescriptor, 3> m_modes;
    CarouselMusic m_music;
    Handle<SelectModeSlide> m_slide;
    Handle<DisplayObject> m_logo;
    Handle<ActionZoomButton> m_languageFlag;
    Handle<PopupLanguage> m_popupLanguage;
    Handle<MoreApps> m_moreAppBox;
};

} // namespace virelle
