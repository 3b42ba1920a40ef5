#pragma once

#include "engine/display/DisplayObject.h"

namespace virelle {

/// Owns other display objects and moves, scales, turns and fades them as one. Later children lie
/// on top. Its bounds are those of all its children, hidden ones too.
///
///     auto& card = view.add<Group>();
///     auto& title = card.add<Text>({.text = song.title, .fontSize = 18 * dp});
///     auto& popup = view.add<QuitDialog>(services, {.isModal = true});
class Group : public DisplayObject {
public:
    Group();
    ~Group() override;

    /// Places the group by its anchor within its children's bounds, not by its origin.
    bool anchorChildren = false;

    /// Constructs a child on top of the others.
    template <typename T, typename... Args>
    T& add(Args&&... args) {
        return adopt(std::make_unique<T>(std::forward<Args>(args)...));
    }
    /// These two let a class's `Options` be written in braces.
    template <typename T>
    T& add(const typename T::Options&& options) {
        return adopt(std::make_unique<T>(options));
    }
    template <typename T, typename Context>
    T& add(Context&& context, const typename T::Options&& options) {
        return adopt(std::make_unique<T>(std::forward<Context>(context), options));
    }
    /// Takes an object that was made elsewhere.
    template <typename T>
    T& adopt(std::unique_ptr<T> child) {
        T& adopted = *child;
        attach(std::move(child), numChildren());
        return adopted;
    }

    /// Moves an object here from its present parent, on top or at an index. It keeps its x and y.
    void insert(DisplayObject& child);
    void insert(std::size_t index, DisplayObject& child);
    void removeAllChildren();
    std::size_t numChildren() const { return m_children.size(); }
    DisplayObject& child(std::size_t index) const { return *m_children.at(index); }

    Bounds localBounds() const override;

protected:
    void recordContent(DisplayList& list, const DrawState& state) const override;
    bool hitContent(Point local, std::vector<Handle<DisplayObject>>& hits) override;
    Point anchorPoint() const override;

private:
    friend class DisplayObject;
    void attach(std::unique_ptr<DisplayObject> child, std::size_t index);
    std::unique_ptr<DisplayObject> detach(DisplayObject& child);
    void retireTree() override;
    bool hasExtent() const override;

    std::vector<std::unique_ptr<DisplayObject>> m_children;
};

} // namespace virelle
