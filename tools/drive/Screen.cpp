/*
 * Turns a display list into the images and texts that show on a screen of a given size.
 * objectsSeenIn feeds the steps in drawing order to an Onlooker, which keeps a stack of clip boxes
 * in screen coordinates and tests each image or text against the topmost one. Begin steps push a
 * box and End pops it, so the list must pair them. The Screen queries then filter the resulting
 * objects and leave their order as it is.
 */
#include "drive/Screen.h"

#include "engine/graphics/DisplayList.h"

namespace virelle {

namespace {

/// Walks a display list and keeps what is not clipped away.
class Onlooker {
public:
    explicit Onlooker(Size screen) : m_clips{{0, 0, screen.width, screen.height}} {}

    std::vector<SeenObject> seen;

    void see(const draw::Image& image, const DrawState& state) {
        keep(SeenObject::Kind::Image, image.picture.name, image.bounds, image.tint, state);
    }

    // Both shortcuts rest on one rule: while m_lastText is set, the last entry of seen is that
    // very layout, so pop_back removes an earlier copy and nothing else.
    void see(const draw::Text& text, const DrawState& state) {
        // An embossed text is drawn several times over, and last as itself.
        if (text.layout.get() == m_lastText && !seen.empty())
            seen.pop_back();
        const Size size = text.layout->size();
        const Bounds bounds{text.topLeft.x, text.topLeft.y, text.topLeft.x + size.width,
                            text.topLeft.y + size.height};
        if (keep(SeenObject::Kind::Text, text.layout->text(), bounds, text.color, state))
            m_lastText = text.layout.get();
    }

    void see(const draw::BeginClip& clip, const DrawState& state) { narrow(clip.bounds, state); }
    void see(const draw::BeginMask& begin, const DrawState& state) {
        narrow(begin.mask.bounds(), state);
    }
    void see(const draw::BeginWipe& begin, const DrawState&) {
        // A wipe that has not begun hides its content, so it pushes an empty box. It must push in
        // either case, because End pops.
        m_clips.push_back(begin.wipe.progress > 0 ? m_clips.back() : Bounds());
    }
    void see(const draw::End&, const DrawState&) { m_clips.pop_back(); }
    void see(const draw::Shape&, const DrawState&) {}
    void see(const draw::Line&, const DrawState&) {}

private:
    void narrow(const Bounds& bounds, const DrawState& state) {
        m_clips.push_back(state.transform.map(bounds).intersected(m_clips.back()));
    }

    bool keep(SeenObject::Kind kind, const std::string& label, const Bounds& bounds,
              const Color& color, const DrawState& state) {
        // Cleared even if the object is then rejected, so a text is merged only with a copy drawn
        // directly before it.
        m_lastText = nullptr;
        const Bounds box = state.transform.map(bounds);
        const Bounds shownBox = box.intersected(m_clips.back());
        if (label.empty() || shownBox.isEmpty() || color.alpha * state.alpha <= 0)
            return false;
        seen.push_back({kind, label, box, shownBox});
        return true;
    }

    std::vector<Bounds> m_clips;
    const TextLayout* m_lastText = nullptr;
};

} // namespace

std::vector<SeenObject> Screen::all(const std::string& label) const {
    std::vector<SeenObject> found = objects;
    std::erase_if(found, [&](const SeenObject& object) { return object.label != label; });
    return found;
}

std::vector<std::string> Screen::texts() const {
    std::vector<std::string> found;
    for (const SeenObject& object : objects) {
        if (object.kind == SeenObject::Kind::Text)
            found.push_back(object.label);
    }
    return found;
}

std::vector<SeenObject> objectsSeenIn(const DisplayList& list, Size screen) {
    Onlooker onlooker(screen);
    for (const DrawStep& step : list.steps)
        std::visit([&](const auto& what) { onlooker.see(what, step.state); }, step.what);
    return std::move(onlooker.seen);
}

} // namespace virelle
