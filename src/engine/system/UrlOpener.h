#pragma once

#include "engine/base/Owner.h"

#include <functional>
#include <string>
#include <vector>

namespace virelle {

class Log;

struct Mail {
    std::string to;
    std::string subject;
    std::string body;
};

/// Hands addresses to the device's other apps: the browser, the store, the mail composer. An
/// address that no app takes goes to the log, so that the player can open it by hand.
///
/// Whether an app took it may be known only later: the desktop says so once its opener has ended.
class UrlOpener {
public:
    /// Tells, at once or later, whether some app took the address.
    using Opened = std::function<void(bool isOpened)>;
    using Handler = std::function<void(const std::string& url, Opened opened)>;

    /// Without a handler the desktop opens the address.
    UrlOpener(Handler handler, const Log& log);
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    /// An empty address, never configured, opens nothing.
    void open(const std::string& url) const;
    /// `opened` runs once, while its owner lives.
    void open(const std::string& url, const Owner& owner, Opened opened) const;
    /// Opens the first of the addresses that some app takes, in their order.
    void openFirstOf(std::vector<std::string> urls) const;
    void composeMail(const Mail& mail) const;

private:
    /// The address of a last resort that fails goes to the log.
    void hand(const std::string& url, const Owner& owner, Opened opened, bool isLastResort) const;

    Handler m_handler;
    const Log& m_log;
    /// Answers that come after the opener has gone are dropped.
    Owner m_alive;
};

} // namespace virelle
