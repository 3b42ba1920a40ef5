#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Signal.h"
#include "engine/base/Time.h"

#include <optional>
#include <string>

namespace virelle {

/// A sign-in page that no app on the device opened, while its sign-in waits for the player to open
/// it by hand. The sign-in offers it here; the screens show it, and may give the wait up.
///
///     pageByHand.offered.connect(*this, [this](const auto& page) { show(page.url); });
///     pageByHand.giveUp();
class PageByHand {
public:
    struct Page {
        std::string url;
        /// How long the sign-in waits from the moment it is offered.
        Milliseconds patience;
    };

    /// A page waits, in place of any that waited before.
    Signal<const Page&> offered;
    /// The page that waited has been opened, or its time has run out, or it was given up.
    Signal<> withdrawn;

    /// `giveUp` ends the wait; `sender` tells the page's sign-in apart from later ones.
    void offer(const Page& page, const Owner& sender, Callback<> giveUp);
    /// Nothing unless `sender`'s page is the one that waits.
    void withdraw(const Owner& sender);
    /// Ends the wait at once, without an answer to whoever started the sign-in.
    void giveUp();
    std::optional<Page> page() const { return m_page; }

private:
    std::optional<Page> m_page;
    const Owner* m_sender = nullptr;
    Callback<> m_giveUp;
};

} // namespace virelle
