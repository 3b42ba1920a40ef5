#pragma once

#include "engine/display/Rectangle.h"
#include "engine/time/Timers.h"
#include "engine/time/Transitions.h"
#include "ui/group/ItemBar.h"
#include "ui/list/ListDataItem.h"

#include <unordered_map>

namespace virelle {

struct FrameEvent;

/// A vertical list of records whose rows exist only inside a render window around the screen.
/// A record gets its row when it enters the window; a row that leaves it is parked and comes back
/// when its record does, so a list of ten thousand songs costs what the rows near the screen cost.
///
/// It scrolls under the finger with a rubber band at the ends and glides on after a release. It
/// takes every touch itself and hands presses, holds, drags and releases on to the row under the
/// finger, marked `skipFocus`, so that a button in a row never takes the touch from the list.
///
///     auto& list = view.add<NewList>({.disableShift = true});
///     list.addItem(std::make_shared<ListDataItem>(
///         ListDataItem{.onRender = [song] { return makeRow(song); }}));
///     list.initRender();
class NewList : public Widget {
public:
    using Record = std::shared_ptr<ListDataItem>;

    /// The edge the rows are aligned to at the first render, and snap back to when they are
    /// fewer than fill the view. With `None` nothing is aligned and a short list snaps to the
    /// bottom.
    enum class Alignment { Top, Bottom, None };
    enum class LimitReach { Top, Bottom };
    enum class RevertDirection { Up, Down };

    /// Screen coordinates. Absent values follow the screen.
    struct Options {
        /// Applied to the glide's speed once a frame.
        double friction = 0.95;
        /// The render window. By default from 1.5 screens above to 2.5 screens below the top.
        std::optional<double> upLimit;
        std::optional<double> downLimit;
        /// Where the first row's top and the last row's bottom are held.
        std::optional<double> top;
        std::optional<double> bottom;
        /// Only for the default touch area.
        std::optional<double> left;
        std::optional<double> right;
        Alignment alignDirection = Alignment::Top;
        /// Every drag scrolls; none is reported as sideways.
        bool disableShift = false;
        /// Every record gets its row at once, and the window is never applied.
        bool renderAll = false;
        /// Centred on x = 0 and half the screen's height.
        std::optional<Size> touchArea;
        /// Shows the touch area.
        bool debug = false;
    };

    NewList();
    explicit NewList(const Options& options);

    Signal<> listFocus;
    /// A sideways drag, by how far it has come from the press.
    Signal<double> listShift;
    /// The end of a sideways drag: how far it came, and its speed in content units a ms.
    Signal<double, double> listRelease;
    /// Every vertical move of the rows, by the distance that they moved.
    Signal<std::optional<LimitReach>, double> onMove;
    Signal<RevertDirection> onRevert;

    /// While set, the list swallows touches and does nothing.
    bool disabled = false;

    // Building.

    /// With `render`, the first record gets the first render, and a later one its row when there is
    /// room for it below the last row.
    void addItem(const Record& record, bool render = false);
    /// For a row that exists already: the list takes it from its parent.
    void addItemWithObject(const Record& record, DisplayObject& row, bool render = false);
    /// Fills the view from the first record on. For a host that added records without render.
    void initRender();
    /// Makes no row.
    void addItemAtIndex(const Record& record, std::size_t index);
    /// Puts the record and its row right below a rendered row. False when the row is not a
    /// rendered record's, or when the new record has no row to show (it stays in the list).
    bool insertItemAbove(const DisplayObject& row, const Record& record);
    /// Moves a rendered row's record by that many places. False at the ends, and when the new
    /// place lies outside the rendered rows, where the row bar has no place for it.
    bool changeItemIndex(const DisplayObject& row, int offset, bool isSilent = false);
    /// Stacks the rows anew from this one down, after it has changed its size.
    void updateItem(const DisplayObject& row);
    /// Takes the row's record out; the row is parked.
    void removeItem(const DisplayObject& row);
    /// Destroys the record's row and closes its gap. Nothing for a record that has no row.
    void removeItemAtIndex(std::size_t index);
    void removeAllItem();
    std::optional<std::size_t> getDataIndex(const ListDataItem& record) const;
    const std::vector<Record>& datas() const { return m_datas; }

    // Scrolling.

    /// Without a time at once, otherwise in a glide that slows down.
    void scrollBy(double delta, Milliseconds time = 0ms, Action onDone = {});
    /// Puts the rows at that y and glides them back to where they are. Ignored during a glide.
    void scrollFrom(double fromY, Milliseconds time, Action onDone = {});
    void scrollToTop();
    void scrollToBottom();
    /// Snaps a list that was pulled past an end back. Says whether it started.
    bool revertScroll(Action onDone = {});
    /// Ends the speed measurement and the glide.
    void stop();
    /// With the rubber band past the ends.
    void move(double delta);
    /// One step of the render window: at most one row enters and one leaves. Says whether one
    /// entered.
    bool updateRender(bool downwards);

    /// Content units a ms, positive downwards.
    double velocity() const { return m_velocity; }
    double velocityX() const { return m_velocityX; }
    /// The rows that are rendered, top first.
    const VerticalItemBar& listItems() const { return m_listItems; }
    /// Where rows that left the render window wait.
    const Group& tempGroup() const { return m_tempGroup; }

private:
    struct Window {
        double up = 0;
        double down = 0;
    };

    bool onTouchReceive(const TouchEvent& event);
    void handlePress(const TouchEvent& event);
    void handleDrag(const TouchEvent& event);
    void handleRelease(const TouchEvent& event);
    void trackVelocity();
    void autoScroll();
    void startHoldTimer(const TouchEvent& event);
    Widget* findRowAt(Point point) const;
    bool holdsTouch() const;

    bool renderFirstItem();
    bool renderLastItem();
    void deRenderFirstItem();
    void deRenderLastItem();
    DisplayObject* rowFor(ListDataItem& record, bool isRequired);
    void park(std::size_t barIndex);
    void parkAll();
    Window window() const;

    std::optional<std::size_t> firstRenderedIndex() const;
    std::optional<std::size_t> lastRenderedIndex() const;
    std::optional<std::size_t> indexOfRow(const DisplayObject& row) const;
    void renumber(std::size_t from);
    double rowsTop() const;
    double rowsBottom() const;
    std::optional<RevertDirection> snapDue(bool isShortAtLimit) const;
    double snapDistance(RevertDirection direction) const;
    void scrollTween(double target, Milliseconds time, Action onDone);
    void cancelTween();

    Options m_options;
    double m_alignTop;
    double m_alignBottom;
    double m_screenHeight;

    Group& m_tempGroup;
    VerticalItemBar& m_listItems;
    Rectangle& m_touchReceiver;
    Rectangle& m_tracker;

    std::vector<Record> m_datas;
    std::unordered_map<const ListDataItem*, std::size_t> m_places;
    std::unordered_map<const DisplayObject*, Record> m_recordOfRow;

    double m_velocity = 0;
    double m_velocityX = 0;
    Milliseconds m_prevTime{0};
    double m_prevY = 0;
    double m_trackerX = 0;
    Milliseconds m_lastTime{0};

    std::optional<TouchId> m_touch;
    Point m_pressPoint;
    double m_trackerPressX = 0;
    double m_lastMoveY = 0;
    bool m_isFirstMove = false;
    bool m_shifting = false;
    bool m_draging = false;
    Handle<Widget> m_pressTarget;
    Timer m_timerHoldItem;
    Transition m_currentTransition;
    Connection m_measuring;
    Connection m_inertia;
};

} // namespace virelle
