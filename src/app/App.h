#pragma once

#include "app/AppOptions.h"

namespace virelle {

enum class SystemEvent;
struct KeyEvent;
struct Services;

/// One run of Violin Virelle: the runtime and every service, built from the bottom up. A host (the
/// window or the driver) then feeds the runtime. One App may follow another in the same process.
class App : public Owner {
public:
    /// Throws SetupError when the app cannot run with these options.
    explicit App(AppOptions options);
    ~App() override;

    /// Opens the loading scene, which carries out the rest of the start-up, or else the harness.
    void start();
    Services& services() const;

private:
    struct Layers;

    void onSystemEvent(SystemEvent event);
    bool onKey(const KeyEvent& event);
    void reportError(const std::string& text);

    std::unique_ptr<Layers> m_layers;
};

} // namespace virelle
