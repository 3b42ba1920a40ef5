/*
 * Hands a URL to a handler, by default one that runs xdg-open as a child process, and carries the
 * answer back to the caller. Both open methods and openFirstOf go through hand, which joins the
 * log and the caller's callback into one answer. A list of addresses is worked through by these
 * answers: a refusal starts the next try.
 */
#include "engine/system/UrlOpener.h"

#include "engine/Runtime.h"
#include "engine/base/Callback.h"
#include "engine/host/QtApplication.h"
#include "engine/io/Text.h"
#include "engine/net/Url.h"
#include "engine/system/Log.h"

#include <QProcess>

#include <memory>
#include <vector>

namespace virelle {

namespace {

/// Opens addresses through the desktop's opener, which says by its exit status whether an app
/// took the address, where a mere start of it would say nothing: without a browser it starts,
/// fails and ends. An opener still running when this goes is stopped.
class Desktop {
public:
    void open(const std::string& url, UrlOpener::Opened opened) {
        ensureQtApplication();
        // Ended processes stay until a later open, since a process must not be deleted inside its
        // own signal. The sweep also waits while an answer runs, as the answering process may
        // already count as ended.
        if (m_answers == 0) {
            std::erase_if(m_processes, [](const auto& process) {
                return process->state() == QProcess::NotRunning;
            });
        }
        QProcess& process = *m_processes.emplace_back(std::make_unique<QProcess>());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setStandardOutputFile(QProcess::nullDevice());
        QObject::connect(&process, &QProcess::finished,
                         [this, opened](int exitCode, QProcess::ExitStatus status) {
                             answer(opened, status == QProcess::NormalExit && exitCode == 0);
                         });
        QObject::connect(&process, &QProcess::errorOccurred,
                         [this, opened](QProcess::ProcessError error) {
                             // A crash is followed by finished, which answers for it; a failed
                             // start is not, so it is answered here.
                             if (error == QProcess::FailedToStart)
                                 answer(opened, false);
                         });
        process.start("xdg-open", {QString::fromStdString(url)});
    }

private:
    /// An answer may open another address, which must not remove a process that is answering.
    void answer(const UrlOpener::Opened& opened, bool isOpened) {
        ++m_answers;
        if (hasRuntime())
            runtime().dispatch([&] { opened(isOpened); });
        else
            opened(isOpened);
        --m_answers;
    }

    std::vector<std::unique_ptr<QProcess>> m_processes;
    int m_answers = 0;
};

// A std::function must be copyable, which Desktop with its unique_ptrs is not, so the copies share
// one Desktop.
UrlOpener::Handler desktopHandler() {
    return
        [desktop = std::make_shared<Desktop>()](const std::string& url, UrlOpener::Opened opened) {
            desktop->open(url, std::move(opened));
        };
}

} // namespace

UrlOpener::UrlOpener(Handler handler, const Log& log)
    : m_handler(handler ? std::move(handler) : desktopHandler()), m_log(log) {}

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
    // With a and b, a is tried with b as the rest. If a is refused, the next round has an empty
    // rest, so b is the last resort and its failure is logged.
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
    // Tied to m_alive because it uses this; the caller's answer inside it keeps its own owner.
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
