/*
 * Builds an optional icon and a label, then lays the pair out through setText(), which drops the
 * gap when the label is empty.
 */
#include "ui/widget/IconLabel.h"

#include "ui/layout/Align.h"

namespace virelle {

IconLabel::IconLabel(const Options& options)
    : m_icon(options.icon ? &options.icon.centreOn(*this) : nullptr),
      m_label(add<Text>(options.label)), m_gap(options.gap) {
    setText(options.label.text);
}

void IconLabel::setText(std::string text) {
    m_label.setText(std::move(text));
    if (m_icon)
        alignRelatively(*m_icon, m_label, m_label.text().empty() ? 0 : m_gap);
}

} // namespace virelle
