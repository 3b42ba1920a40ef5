#pragma once

#include "engine/base/Handle.h"
#include "engine/base/Signal.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Mask.h"
#include "engine/input/TouchEvent.h"

#include <optional>

namespace virelle {

class Group;
struct DisplayList;
struct DrawState;

/// Anything on screen. Its parent group owns it; everybody else keeps a reference (to a child
/// that lives as long as they do) or a Handle.
///
/// The public members are set freely and show in the next frame. An object's own space has its
/// origin at the centre of its shape; a group's is where its children count from.
class DisplayObject : public Owner {
public:
    DisplayObject();
    ~DisplayObject() override;

    /// Where the anchor lies in the parent's space.
    double x = 0;
    double y = 0;
    /// Negative mirrors.
    double xScale = 1;
    double yScale = 1;
    /// In degrees, clockwise.
    double rotation = 0;
    double alpha = 1;
    /// The point that (x, y) places and that rotation and scale keep still: 0 is the left or top
    /// edge, 1 the right or bottom one. A group heeds it only with `anchorChildren`.
    double anchorX = 0.5;
    double anchorY = 0.5;
    bool isVisible = true;
    /// Gets touches even when hidden or at alpha 0.
    bool isHitTestable = false;
    BlendMode blendMode = BlendMode::Normal;
    std::optional<Mask> mask;
    std::optional<RadialWipe> wipe;

    /// A touch goes to the objects under it, topmost first and a group after its children, until
    /// one claims it. Taps make their own way by the same rule.
    Claimable<const TouchEvent&> touch;
    Claimable<const TapEvent&> tap;
    /// Goes to the topmost object that listens to touches, then to its ancestors.
    Claimable<const WheelEvent&> wheel;

    Point position() const { return {x, y}; }
    void setPosition(Point point);
    void setScale(double scale);
    void setAnchor(double horizontal, double vertical);
    /// Multiplies the present scale.
    void scale(double xFactor, double yFactor);
    /// Sets an even scale that makes the object that wide, or that high, before rotation.
    void scaleToWidth(double targetWidth);
    void scaleToHeight(double targetHeight);
    /// Sets each scale by itself.
    void scaleToSize(Size target);

    /// The extent in the object's own space, before its scale and rotation.
    virtual Bounds localBounds() const = 0;
    double width() const { return localBounds().width(); }
    double height() const { return localBounds().height(); }
    /// Changes the unscaled size. Groups, texts and lines take theirs from their content.
    virtual void setSize(Size) {}
    void setWidth(double newWidth) { setSize({newWidth, height()}); }
    void setHeight(double newHeight) { setSize({width(), newHeight}); }

    /// The upright rectangle around the object in its parent's space.
    Bounds boundsInParent() const;
    /// The upright rectangle around the object on screen, after every transform.
    Bounds contentBounds() const;
    double contentWidth() const { return contentBounds().width(); }
    double contentHeight() const { return contentBounds().height(); }
    Point localToContent(Point local) const;
    Point contentToLocal(Point content) const;
    Transform transformToParent() const;
    Transform transformToContent() const;

    /// Null while the object is being constructed, and once it is removed.
    Group* parent() const { return m_parent; }
    void toFront();
    void toBack();
    /// Takes the object and its children off screen and drops all work started for them. Twice is
    /// harmless. The memory stays until the running event has been dealt with.
    void removeSelf();

    /// Appends what the object shows, given the state of its parent.
    void record(DisplayList& list, const DrawState& parentState) const;
    /// Appends the objects under a point of the parent's space, in the order that they get a touch.
    bool collectHits(Point inParent, std::vector<Handle<DisplayObject>>& hits);

protected:
    /// The last call that the object gets while it, its children and its listeners are alive.
    virtual void willBeRemoved() {}

    virtual void recordContent(DisplayList& list, const DrawState& state) const = 0;
    virtual bool hitContent(Point local, std::vector<Handle<DisplayObject>>& hits);
    /// The point of the object's own space that (x, y) places.
    virtual Point anchorPoint() const;

private:
    friend class Group;
    virtual void retireTree();
    virtual bool hasExtent() const { return true; }

    Group* m_parent = nullptr;
    bool m_isLeaving = false;
};

} // namespace virelle
