#pragma once

#include "core/language/LanguageFileTools.h"
#include "screens/shell/TranslationSource.h"

namespace virelle {

class Online;

/// The translation community's backend, as the language picker and the developer's import tool
/// reach it. What it fetches goes to the run's TranslationState, for the community's scenes.
///
/// The fetch of the player's own translations belongs to the source: keep it until that is done.
class CommunitySource : public TranslationSource, public Owner {
public:
    explicit CommunitySource(Online& online) : m_online(online) {}

    void getTopTranslationByLang(const std::string& userLang, const Owner& owner,
                                 std::function<void(bool isError)> done) override;
    void getAllTranslationByKeyNUser(const std::string& userLang,
                                     const std::string& username) override;
    /// Sends one text of the import tool, in the name of the signed-in translator.
    LanguageFileTools::Sender importSender();

private:
    Online& m_online;
};

} // namespace virelle
