#pragma once

#include "monkey/Chance.h"
#include "support/LocalBackend.h"
#include "support/LoopbackServer.h"

namespace virelle::test {

/// The real backend, with a few players in it, behind a relay that spoils some of the requests:
/// before they arrive, or after they have had their effect. The relay also plays the services that
/// only the developer harness asks, from a script.
class FlakyBackend {
public:
    FlakyBackend(std::uint64_t seed, EpochMilliseconds now);

    /// Leads through the relay, but for the sign-in pages.
    const Deployment& deployment() const { return m_deployment; }
    void setDate(EpochMilliseconds now) { m_backend.setDate(now); }
    /// On a sign-in page, signs in as one of a few players or declines. Ignores any other page.
    void visit(const std::string& url);

private:
    void addRival(const std::string& name);
    void addHarnessServices();
    LoopbackServer::Reply relay(const LoopbackServer::Request& request,
                                const std::function<LoopbackServer::Reply()>& answer);
    LoopbackServer::Reply forward(const LoopbackServer::Request& request) const;

    std::uint64_t m_seed;
    Chance m_chance;
    LocalBackend m_backend;
    Deployment m_deployment;
    /// By path. Only the relay's threads use it.
    std::map<std::string, std::uint64_t> m_requestCounts;
    LoopbackServer m_relay;
};

} // namespace virelle::test
