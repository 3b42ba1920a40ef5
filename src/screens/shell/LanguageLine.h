#pragma once

#include "engine/display/Group.h"

namespace virelle {

struct UiLanguage;

/// A language's flag and names, underlined like a drop-down field and centred on the origin. The
/// host listens to its `tap`.
class LanguageLine : public Group {
public:
    explicit LanguageLine(const UiLanguage& language);
};

} // namespace virelle
