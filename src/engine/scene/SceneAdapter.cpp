/*
 * Runs changes of scene one at a time from a queue. `finishChange` starts the next waiting action,
 * and each action must lead to another `finishChange`, at once or when its effect's timer fires,
 * or the queue stands still. An opening prepares the entering scene, lets `play` show the effect,
 * and then completes the entry, after the exit of a scene that it replaces. `m_scenes` owns the
 * scenes, while `m_current`, `m_overlay` and `m_leaving` tell which are on screen; dropping one of
 * those is put off until its exit.
 */
#include "engine/scene/SceneAdapter.h"

#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "engine/input/Keyboard.h"

namespace virelle {

namespace {

/// An unseen sheet over the screen. It keeps new touches from what lies below while it is
/// hit-testable.
DisplayObject& addShield(Group& stage, Size screen) {
    auto& shield = stage.add<Rectangle>(
        {.width = screen.width, .height = screen.height, .anchorX = 0, .anchorY = 0});
    shield.isVisible = false;
    shield.touch.connect(shield, [](const TouchEvent&) { return true; });
    shield.tap.connect(shield, [](const TapEvent&) { return true; });
    return shield;
}

/// How far both views travel during a slide.
Point travelOf(SceneEffect effect, Size screen) {
    switch (effect) {
    case SceneEffect::SlideLeft:
        return {-screen.width, 0};
    case SceneEffect::SlideRight:
        return {screen.width, 0};
    case SceneEffect::SlideUp:
        return {0, -screen.height};
    case SceneEffect::SlideDown:
        return {0, screen.height};
    case SceneEffect::None:
    case SceneEffect::Fade:
        break;
    }
    return {};
}

/// A handler that throws must not leave the change of scene half made.
void tell(Scene& scene, void (Scene::*handler)(const SceneEvent&), const SceneEvent& event) {
    runtime().contain([&] { (scene.*handler)(event); });
}

} // namespace

// These are added to the stage from bottom to top: scenes, overlay shield, overlays, change
// shield. Members are initialised in the order of their declaration, so that order has to match.
SceneAdapter::SceneAdapter(Group& stage, Size screen)
    : m_screen(screen), m_sceneLayer(stage.add<Group>()), m_overlayShield(addShield(stage, screen)),
      m_overlayLayer(stage.add<Group>()), m_changeShield(addShield(stage, screen)) {}

SceneAdapter::~SceneAdapter() = default;

void SceneAdapter::define(const std::string& name, Factory factory) {
    m_factories[name] = std::move(factory);
}

void SceneAdapter::openScene(const std::string& name, SceneOptions options) {
    // Checked now, so that the exception reaches the caller rather than coming up when the queued
    // change runs.
    if (!isDefined(name))
        throw std::invalid_argument("no scene named " + name);
    // Queued ahead of the opening, so an open overlay has gone completely before the scene below
    // it changes.
    closeOverlay();
    request([this, name, options = std::move(options)] { changeScene(name, options); });
}

void SceneAdapter::openOverlay(const std::string& name, SceneOptions options) {
    if (!isDefined(name))
        throw std::invalid_argument("no scene named " + name);
    closeOverlay();
    request([this, name, options = std::move(options)] { showOverlay(name, options); });
}

void SceneAdapter::closeOverlay(SceneEffect effect, Milliseconds time) {
    request([this, effect, time] { hideOverlay(effect, time); });
}

void SceneAdapter::request(Action change) {
    m_waiting.push_back(std::move(change));
    // A request made by a scene's handler during a change only waits here, so changes never nest
    // halfway through one another.
    if (!m_isChanging)
        finishChange();
}

void SceneAdapter::finishChange() {
    m_isChanging = !m_waiting.empty();
    m_changeShield.isHitTestable = m_isChanging;
    if (!m_isChanging)
        return;
    // Taken out of the queue before it runs, because an action without an effect calls
    // `finishChange` again before it returns.
    const Action change = std::move(m_waiting.front());
    m_waiting.erase(m_waiting.begin());
    change();
}

void SceneAdapter::changeScene(const std::string& name, const SceneOptions& options) {
    keyboard().clearFocus();
    m_leaving = m_current;
    if (m_leaving)
        tell(*m_leaving, &Scene::sceneWillExit, {});
    const bool isReentry = m_leaving && m_leaving->name() == name;
    // The same scene leaves and enters, so its exit must be over before `prepare` shows it, or the
    // later exit would hide it again. With `m_current` emptied first, a drop asked for in
    // `sceneExited` goes through here and `prepare` makes a new scene; a kept scene is entered
    // again as it is.
    if (isReentry)
        completeExit(*std::exchange(m_current, nullptr), {});

    const SceneEvent event{.params = options.params};
    Scene& entering = prepare(name, m_sceneLayer, event);
    play(isReentry ? SceneEffect::None : options.effect, options.time, m_leaving.get(), &entering,
         [this, event] {
             // Empty for the first scene and after a re-entry, whose exit is already done. The
             // exit precedes the entry because `completeEntry` may start the next change.
             if (m_leaving)
                 completeExit(*m_leaving, {});
             completeEntry(*m_current, event);
         });
}

void SceneAdapter::showOverlay(const std::string& name, const SceneOptions& options) {
    const SceneEvent event{.params = options.params, .parent = m_current.get()};
    // Stays up for as long as the overlay is open, to keep touches from the scene below;
    // `hideOverlay` lowers it.
    m_overlayShield.isHitTestable = true;
    Scene& overlay = prepare(name, m_overlayLayer, event);
    play(options.effect, options.time, nullptr, &overlay,
         [this, event] { completeEntry(*m_overlay, event); });
}

void SceneAdapter::hideOverlay(SceneEffect effect, Milliseconds time) {
    if (!m_overlay) {
        // Even with nothing to close, the queue has to move on: the opening that follows is
        // waiting behind this.
        finishChange();
        return;
    }
    const SceneEvent event{.parent = m_current.get()};
    tell(*m_overlay, &Scene::sceneWillExit, event);
    play(effect, time, m_overlay.get(), nullptr, [this, event] {
        // As `m_leaving` the overlay still counts as on screen, so `dropScene` only notes its name
        // and `completeExit` does the dropping. An overlay is thus dropped on closing even if
        // `doNotRemoveScene` is set.
        m_leaving = std::exchange(m_overlay, nullptr);
        m_overlayShield.isHitTestable = false;
        dropScene(m_leaving->name());
        completeExit(*m_leaving, event);
        if (Scene* scene = m_current.get()) {
            runtime().contain([&] {
                scene->uncovered.emit();
                scene->overlayClosed();
            });
        }
        finishChange();
    });
}

Scene& SceneAdapter::prepare(const std::string& name, Group& layer, const SceneEvent& event) {
    if (!findScene(name)) {
        Scene& made = *(m_scenes[name] = m_factories.at(name)());
        made.m_name = name;
        // Comes before `sceneCreated`, so that listeners can connect to the scene's signals before
        // any of its handlers run.
        sceneMade.emit(made);
    }
    // The role is set before any handler is told, so a scene that asks to be dropped in
    // `sceneCreated` counts as on screen and is not destroyed while being prepared.
    Scene& scene = *findScene(name);
    (&layer == &m_overlayLayer ? m_overlay : m_current) = scene;
    // A kept scene still has its view and skips this; after `dropSceneView` it builds a new one.
    if (!scene.m_view) {
        scene.m_view = layer.add<Group>();
        tell(scene, &Scene::sceneCreated, event);
    }
    layer.insert(scene.view());
    scene.view().isVisible = true;
    tell(scene, &Scene::sceneWillEnter, event);
    return scene;
}

void SceneAdapter::completeEntry(Scene& scene, const SceneEvent& event) {
    runtime().contain([&] { scene.entered.emit(event); });
    tell(scene, &Scene::sceneEntered, event);
    finishChange();
}

void SceneAdapter::completeExit(Scene& scene, const SceneEvent& event) {
    Group& view = scene.view();
    // Undoes what the effect left: after a slide the view lies a whole screen away. A kept scene
    // opened again without an effect would otherwise appear there.
    view.isVisible = false;
    view.alpha = 1;
    view.setPosition({});
    tell(scene, &Scene::sceneExited, event);
    // Cleared after `sceneExited`, so that a drop asked for there waits, but before the drop
    // below, which would otherwise be put off again.
    m_leaving = nullptr;
    // Erases all entries of the name at once, so a scene noted twice is dropped once.
    if (std::erase(m_dropWhenLeft, scene.name()) > 0)
        dropScene(scene.name());
}

void SceneAdapter::play(SceneEffect effect, Milliseconds time, Scene* leaving, Scene* entering,
                        Action done) {
    // Here `done` runs before `play` returns and may already start the next change, so callers do
    // nothing after `play`.
    if (effect == SceneEffect::None) {
        done();
        return;
    }
    const bool isFade = effect == SceneEffect::Fade;
    // A fade between two scenes passes through black, half of the time on each side.
    const double fades = leaving && entering ? 2 : 1;
    // Runs long after this call, so it copies the scene pointers. They stay good because
    // `dropScene` puts off scenes that are on screen.
    const auto show = [=, travel = travelOf(effect, m_screen)](double progress) {
        if (leaving) {
            leaving->view().setPosition(travel * progress);
            // Between two scenes, the leaving one is at half opacity at progress 0.25 and the
            // entering one at 0.75; at 0.5 both are at zero.
            leaving->view().alpha = isFade ? 1 - fades * progress : 1;
        }
        if (entering) {
            // Starts one travel behind and ends at the origin: sliding left on a screen 320 wide,
            // it goes from 320 to 0 while the other goes from 0 to -320.
            entering->view().setPosition(travel * (progress - 1));
            entering->view().alpha = isFade ? 1 - fades * (1 - progress) : 1;
        }
    };
    // Puts the entering view at its start now, so that it is not seen in its final place before
    // the first step.
    show(0);
    // The change is ended by a timer, so that a screen that cancels all transitions cannot stall
    // it.
    auto effectRun = transitions().animate(
        *this, {.time = time, .easing = isFade ? Easing::Linear : Easing::OutQuad, .onStep = show});
    timers().after(time, *this, [effectRun, show, done = std::move(done)]() mutable {
        effectRun.cancel();
        // The last step may not have come when the timer fires, so the end state is set outright.
        show(1);
        done();
    });
}

bool SceneAdapter::isOnScreen(const Scene& scene) const {
    return m_current.refersTo(scene) || m_overlay.refersTo(scene) || m_leaving.refersTo(scene);
}

void SceneAdapter::dropScene(const std::string& name) {
    Scene* scene = findScene(name);
    if (!scene)
        return;
    if (isOnScreen(*scene)) {
        m_dropWhenLeft.push_back(name);
        return;
    }
    // Out of the map before its farewell, so that a handler that drops the same name again finds
    // nothing.
    auto dropped = std::move(m_scenes.extract(name).mapped());
    destroyView(*dropped);
    dropped->retire();
    // Not destroyed here, because the call may come from one of the scene's own handlers, which
    // still has to return.
    runtime().releaseLater(std::move(dropped));
}

void SceneAdapter::dropSceneView(const std::string& name) {
    if (Scene* scene = findScene(name); scene && !isOnScreen(*scene))
        destroyView(*scene);
}

void SceneAdapter::dropHiddenScenes() {
    // Walks the factories because `dropScene` takes entries out of `m_scenes`, which would break a
    // loop over that map.
    for (const auto& [name, factory] : m_factories) {
        if (const Scene* scene = findScene(name); scene && !isOnScreen(*scene))
            dropScene(name);
    }
}

void SceneAdapter::destroyView(Scene& scene) {
    if (!scene.m_view)
        return;
    // Told while the view still exists, so that the handler can use it.
    tell(scene, &Scene::sceneDestroyed, {});
    scene.view().removeSelf();
}

void SceneAdapter::clear() {
    // Nothing that a scene asks for in its farewell is started.
    m_isChanging = true;
    // With no scene counted as on screen, the next call drops them all. It needs the factories for
    // their names, so they are cleared only afterwards.
    m_current = m_overlay = m_leaving = nullptr;
    dropHiddenScenes();
    m_waiting.clear();
    m_factories.clear();
    m_variables.clear();
    retire();
}

std::string SceneAdapter::currentSceneName() const {
    return sceneNameOf(Role::Current).value_or("");
}

std::optional<std::string> SceneAdapter::sceneNameOf(Role role) const {
    const auto& scene = role == Role::Current ? m_current : m_overlay;
    return scene ? std::optional(scene->name()) : std::nullopt;
}

Scene* SceneAdapter::findScene(const std::string& name) const {
    const auto found = m_scenes.find(name);
    return found == m_scenes.end() ? nullptr : found->second.get();
}

void SceneAdapter::setVariable(const std::string& name, std::any value) {
    m_variables[name] = std::move(value);
}

std::any SceneAdapter::getVariable(const std::string& name) const {
    const auto found = m_variables.find(name);
    // A name that was never set gives an empty value, not an error.
    return found == m_variables.end() ? std::any() : found->second;
}

} // namespace virelle
