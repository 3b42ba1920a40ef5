#pragma once

#include "engine/scene/Scene.h"
#include "screens/SceneParams.h"

namespace virelle {

class ScrollView;
class Text;
class TranslationGroupDefault;
struct KeyImage;
struct Services;

/// The translation editor: the English text, the translator's own translation to change, Save and
/// Discard, and a screenshot of where the text is shown, downloaded once and kept.
///
/// Opened with NewTranslationParams; it is built on every visit and dropped when left.
class NewTranslation : public Scene {
public:
    /// Where the screenshots are kept, inside the documents folder.
    static constexpr char screenshotFolder[] = "translationScreenshots";
    /// The index of the kept screenshots: by key, {"filename": name}.
    static constexpr char indexFile[] = "translationImgData";

    explicit NewTranslation(Services& services);

    void save();
    void discard();
    void goBack();

private:
    void sceneCreated(const SceneEvent& event) override;
    void sceneExited(const SceneEvent& event) override;

    void addRows();
    void addButtons();
    void requestScreenshot();
    void showScreenshot(const KeyImage& image);
    /// The index names the key's screenshot.
    void noteScreenshot(const std::string& filename);
    void showPicture(const std::string& filename);
    void submit(const std::string& text);
    void reloadAndLeave(const std::optional<std::string>& value);
    void leaveWith(std::any params);
    void tell(const std::string& title, const std::string& message);

    Services& m_services;
    NewTranslationParams m_params;
    Handle<ScrollView> m_list;
    Handle<TranslationGroupDefault> m_translation;
    Handle<Text> m_loading;
    double m_pictureTop = 0;
};

} // namespace virelle
