#pragma once

#include <functional>
#include <string>

namespace virelle {

struct Mail {
    std::string to;
    std::string subject;
    std::string body;
};

/// Hands addresses to the device's other apps: the browser, the store, the mail composer.
class UrlOpener {
public:
    using Handler = std::function<bool(const std::string& url)>;

    /// Without a handler the desktop opens the address.
    explicit UrlOpener(Handler handler = {});

    /// Whether some app took the address. An empty one, never configured, opens nothing.
    bool open(const std::string& url) const;
    bool composeMail(const Mail& mail) const;

private:
    Handler m_handler;
};

} // namespace virelle
