#include "engine/system/UrlOpener.h"

#include "engine/Runtime.h"
#include "engine/base/Callback.h"
#include "engine/host/QtApplication.h"
#include "engine/io/Text.h"
#include "engine/net/Url.h"
#include "engine/system/Log.h"

#include <QProcess>

namespace virelle {

namespace {

void answerInRuntime(const UrlOpener::Opened& opened, bool isOpened) {
    if (hasRuntime())
        runtime().dispatch([&] { opened(isOpened); });
    else
        opened(isOpened);
}

/// The desktop's opener says by its exit status whether an app took the address, where a mere
/// start of it would say nothing: without a browser it starts, fails and ends.
void openOnDesktop(const std::string& url, UrlOpener::Opened opened) {
    ensureQtApplication();
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished,
                     [process, opened](int exitCode, QProcess::ExitStatus status) {
                         answerInRuntime(opened, status == QProcess::NormalExit && exitCode == 0);
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred,
                     [process, opened](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         answerInRuntime(opened, false);
                         process->deleteLater();
                     });
    process->start("xdg-open", {QString::fromStdString(url)});
}

} // namespace

UrlOpener::UrlOpener(Handler handler, const Log& log)
    : m_handler(handler ? std::move(handler) : openOnDesktop), m_log(log) {}

void UrlOpener::open(const std::string& url) const {
    hand(url, m_alive, {}, true);
}

void UrlOpener::open(const std::string& url, const Owner& owner, Opened opened) const {
    hand(url, owner, std::move(opened), true);
}

void UrlOpener::openFirstOf(std::vector<std::string> urls) const {
    std::erase(urls, "");
    if (urls.empty())
        return;
    const std::string first = urls.front();
    urls.erase(urls.begin());
    hand(
        first, m_alive,
        [this, urls](bool isOpened) {
            if (!isOpened)
                openFirstOf(urls);
        },
        urls.empty());
}

void UrlOpener::hand(const std::string& url, const Owner& owner, Opened opened,
                     bool isLastResort) const {
    const Callback<bool> answer(owner, std::move(opened));
    if (url.empty())
        return answer(false);
    const Callback<bool> report(m_alive, [this, url, answer, isLastResort](bool isOpened) {
        if (!isOpened && isLastResort)
            m_log.warning("No app could open this address; open it by hand: " + url);
        answer(isOpened);
    });
    m_handler(url, [report](bool isOpened) { report(isOpened); });
}

void UrlOpener::composeMail(const Mail& mail) const {
    open("mailto:" + replaceAll(percentEncode(mail.to), "%40", "@") + "?" +
         encodeQuery({{"subject", mail.subject}, {"body", mail.body}}));
}

} // namespace virelle
