#include "engine/system/UrlOpener.h"

#include "engine/io/Text.h"
#include "engine/net/Url.h"

#include <QDesktopServices>
#include <QUrl>

namespace virelle {

UrlOpener::UrlOpener(Handler handler) : m_handler(std::move(handler)) {}

bool UrlOpener::open(const std::string& url) const {
    if (url.empty())
        return false;
    if (m_handler)
        return m_handler(url);
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

bool UrlOpener::composeMail(const Mail& mail) const {
    return open("mailto:" + replaceAll(percentEncode(mail.to), "%40", "@") + "?" +
                encodeQuery({{"subject", mail.subject}, {"body", mail.body}}));
}

} // namespace virelle
