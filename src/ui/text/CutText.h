#pragma once

#include <functional>
#include <string>

namespace virelle {

class Text;

/// Makes a text one line no wider than that, by putting "..." in place of its end.
void cutLongStringInTextObject(Text& text, double maxWidth);
/// Shows as much of `whole` as `fits` accepts, in whole characters followed by "...".
void cutToFit(Text& text, const std::string& whole, const std::function<bool(const Text&)>& fits);

} // namespace virelle
