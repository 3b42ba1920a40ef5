#include "plugins/signin/PageByHand.h"

#include <utility>

namespace virelle {

void PageByHand::offer(const Page& page, const Owner& sender, Callback<> giveUp) {
    m_page = page;
    m_sender = &sender;
    m_giveUp = std::move(giveUp);
    offered.emit(page);
}

void PageByHand::withdraw(const Owner& sender) {
    if (!m_page || m_sender != &sender)
        return;
    m_page.reset();
    m_sender = nullptr;
    m_giveUp = {};
    withdrawn.emit();
}

void PageByHand::giveUp() {
    // The sign-in withdraws its page as it stops; one that has gone cannot.
    std::exchange(m_giveUp, {})();
    if (m_sender)
        withdraw(*m_sender);
}

} // namespace virelle
