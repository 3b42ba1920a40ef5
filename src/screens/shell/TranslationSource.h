#pragma once

#include "engine/base/Callback.h"

#include <string>

namespace virelle {

/// What the way into the translation community needs of its backend. The source keeps what it has
/// fetched, for the community's scenes.
class TranslationSource {
public:
    virtual void getTopTranslationByLang(const std::string& userLang, const Owner& owner,
                                         std::function<void(bool isError)> done) = 0;
    virtual void getAllTranslationByKeyNUser(const std::string& userLang,
                                             const std::string& username) = 0;

protected:
    ~TranslationSource() = default;
};

} // namespace virelle
