#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace virelle {

/// A language of the interface, as the picker offers it.
struct UiLanguage {
    std::string code;
    std::string engName;
    /// In the language itself.
    std::string name;
    /// A file of "gfx/images/hd/".
    std::string flag;
};

namespace uiLanguages {

/// In the picker's order.
const std::vector<UiLanguage>& getLanguageInfo();

// These three give nothing for a code that is not in the list.
std::optional<std::size_t> indexOf(std::string_view code);
/// The flag's path in the resource folder.
std::optional<std::string> getFlag(std::string_view code);
std::optional<std::string> getEngName(std::string_view code);

} // namespace uiLanguages

} // namespace virelle
