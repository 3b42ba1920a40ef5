#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace virelle {

struct LanguageInfo {
    /// The app's own code: Chinese is "zw" and Hebrew "iw".
    std::string_view id;
    std::string_view name;
    std::string_view native;
    std::string_view flag;
    /// Whether the decorative font set can draw it.
    bool supportDefaultFont = false;
};

/// The languages that the app knows about, which are more than it speaks.
class Languages {
public:
    /// Null for an unknown code.
    static const LanguageInfo* getLanguageInfo(std::string_view code);
    static std::span<const LanguageInfo> getAllLanguages();
    /// A short list of them. The languages of the interface are Localizer::supportedCodes().
    static std::vector<const LanguageInfo*> getSupportedLanguages();
};

} // namespace virelle
