/*
 * Shares one heap flag between an owner and its lifelines, so that clearing it cuts them all at
 * once.
 */
#include "engine/base/Owner.h"

#include <utility>

namespace virelle {

Lifeline::Lifeline(std::shared_ptr<const bool> isAlive) : m_isAlive(std::move(isAlive)) {}

Owner::Owner() : m_isAlive(std::make_shared<bool>(true)) {}

Owner::~Owner() {
    retire();
}

Lifeline Owner::lifeline() const {
    return Lifeline(m_isAlive);
}

void Owner::retire() {
    *m_isAlive = false;
}

void Owner::renew() {
    // Earlier lifelines hold the old flag; replacing it uncleared would leave them alive.
    retire();
    m_isAlive = std::make_shared<bool>(true);
}

} // namespace virelle
