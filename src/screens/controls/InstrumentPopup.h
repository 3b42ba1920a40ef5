#pragma once

#include "music/Instrument.h"
#include "ui/layout/Align.h"
#include "ui/popup/Popup.h"

namespace virelle {

class FlatButton;
class IconLabel;

/// The list of the three instruments, for one choice.
class InstrumentPopup : public Popup {
public:
    explicit InstrumentPopup(Ui& ui);

    /// Exactly one of the two comes, once the list has closed.
    Signal<Instrument> onInstrumentSelected;
    Signal<> onCancelled;

    /// Marks the row of the current instrument, which cannot be chosen again.
    void setSelected(Instrument instrument);
    /// Greys the row of an instrument that is not on offer.
    void setInactive(Instrument instrument);
    void customAlign(const Edges& edges);

    bool onKeyEvent() override;

private:
    struct Row {
        FlatButton* button = nullptr;
        IconLabel* label = nullptr;
    };

    bool touchInputBlocker(Point point) override;
    Row addRow(Instrument instrument);

    PerInstrument<Row> m_rows;
};

} // namespace virelle
