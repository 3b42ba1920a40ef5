#pragma once

#include "core/language/LanguageFileEditor.h"
#include "engine/base/Owner.h"
#include "screens/harness/HarnessOptions.h"
#include "screens/harness/HarnessPrint.h"
#include "screens/harness/ServiceRequests.h"

#include <memory>
#include <vector>

namespace virelle {

class Group;
class Scene;
struct Services;

/// The developer harness: started in place of the loading scene, it sets up what the app's screens
/// need, rewrites the Bosnian language file, probes the backend and runs the launchers asked for.
/// Each launcher opens one popup, scene or widget with fixed data, or runs one check. All that it
/// learns goes to the debug log.
class Harness : public Owner {
public:
    static constexpr char sceneName[] = "Harness";

    Harness(Services& services, HarnessOptions options);

    /// Opens the bare scene on which the launchers build; the rest follows once it is entered.
    void start();
    /// The load sequence, then the launchers of the options.
    void load(Scene& scene);
    void launch(std::string_view name);

    Services& services() const { return m_services; }
    /// The bare scene's view.
    Group& view() const;
    /// A dark-blue sheet over the whole screen, for a widget to stand on.
    Group& addBackdrop() const;
    const LanguageFileEditor& languageFiles() const { return m_languageFiles; }
    /// Null where the device has none.
    GameNetwork* gameNetwork() const { return m_options.gameNetwork; }
    /// Requests whose answers come to the debug log while the harness lives.
    ServiceRequests requests() const;

    /// Keeps data that a widget refers to for the rest of the run.
    template <typename Data, typename... Args>
    Data& keep(Args&&... args) {
        auto data = std::make_shared<Data>(std::forward<Args>(args)...);
        m_kept.push_back(data);
        return *data;
    }

    template <typename... Values>
    void print(const Values&... values) const {
        debug(printLine(values...));
    }

private:
    void debug(const std::string& line) const;

    Services& m_services;
    HarnessOptions m_options;
    LanguageFileEditor m_languageFiles;
    Scene* m_scene = nullptr;
    std::vector<std::shared_ptr<void>> m_kept;
};

} // namespace virelle
