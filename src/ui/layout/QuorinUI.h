#pragma once

#include "ui/layout/Layout.h"
#include "ui/layout/ResolutionProfile.h"
#include "ui/layout/WidgetDefinition.h"

namespace virelle {

class DisplayObject;
class LayoutGroup;
class Log;
class TextureManager;
class Widget;

/// Chooses the resolution profile that suits the screen, and builds screens from layout files.
class QuorinUI {
public:
    enum class Orientation { Landscape, Portrait };

    struct Request {
        /// The layout is kept under this name.
        std::string name;
        /// The files to try, in order.
        std::vector<std::string> layouts;
        bool useOriginalSize = false;
    };

    explicit QuorinUI(const Log& log);

    /// Takes the profile whose height is nearest to the screen's; of two, the earlier.
    void addSupportedResolutions(const std::vector<std::string>& profileNames);
    const ResolutionProfile& currentProfile() const { return m_currentProfile; }
    void loadWidgetDefinitions(const std::vector<std::string>& widgetTypes);

    /// Reads and keeps the first of the layouts that is made for the current profile.
    void preloadGUI(const Request& request);
    /// Throws when there is no such layout.
    LayoutGroup& loadGUI(Group& parent, TextureManager& textures, const Request& request);

    /// A group whose units are device pixels, from the screen's corner.
    static Widget& createScreenCoordinateGroup(Group& parent);
    static Orientation getOrientation(Size size);
    static Size changeOrientation(Size size) { return {size.height, size.width}; }

private:
    ResolutionProfile readProfile(const std::string& name) const;
    void build(LayoutGroup& group, const LayoutObject& object) const;
    DisplayObject& addObject(Group& group, const LayoutObject& object) const;

    const Log& m_log;
    Size m_deviceResolution;
    ResolutionProfile m_currentProfile;
    std::map<std::string, WidgetDefinition> m_definitions;
    std::map<std::string, Layout> m_layouts;
};

} // namespace virelle
