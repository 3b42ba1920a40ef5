#pragma once

#include "music/ChordRecord.h"
#include "ui/button/Button.h"

namespace virelle {

/// One square of the chord slot bar: a chord's symbol, or a plus when it is empty.
class ChordSlot : public Button {
public:
    explicit ChordSlot(const std::optional<ChordRecord>& chord);

    /// The length of a side.
    static double size();

    Signal<> performAction;
    Signal<> removeChord;

    void setActive(bool isActive);
    /// Shows the remove button, which only a filled slot has.
    void setRemovable(bool isRemovable);

private:
    bool perform(const TouchEvent&) override;
    void addLabel(const ChordRecord& chord);
    void addRemoveButton();

    Handle<Text> m_label;
    Handle<Image> m_addImage;
    Handle<DisplayObject> m_btnRemove;
};

} // namespace virelle
