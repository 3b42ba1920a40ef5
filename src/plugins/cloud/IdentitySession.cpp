#include "plugins/cloud/IdentitySession.h"

#include "engine/Platform.h"
#include "plugins/cloud/RestRequest.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace virelle {

namespace {

/// A token is renewed this long before its stated end, so that it does not expire on the way.
constexpr EpochMilliseconds renewalMargin = 60'000;

/// Whether the token service refused the refresh token itself, which ends the session. A refusal
/// of the app's key or a limit fails this renewal alone, and a later one tries again.
bool refusesRefreshToken(const HttpResponse& response) {
    if (response.isError || response.status < 400 || response.status >= 500)
        return false;
    const auto reply = parseJson(response.body);
    return JsonView(reply)["error"]["message"].text() == "INVALID_REFRESH_TOKEN";
}

} // namespace

std::optional<IdentitySession::Tokens> IdentitySession::Tokens::fromReply(JsonView reply) {
    const auto either = [&reply](const char* name, const char* otherName) {
        return reply[name].text().value_or(reply[otherName].text().value_or(""));
    };
    Tokens tokens{.localId = either("localId", "user_id"),
                  .idToken = either("idToken", "id_token"),
                  .refreshToken = either("refreshToken", "refresh_token")};
    const JsonView expiresIn =
        reply["expiresIn"].isPresent() ? reply["expiresIn"] : reply["expires_in"];
    tokens.expiresInSeconds = std::max<std::int64_t>(expiresIn.integer64().value_or(0), 0);
    if (tokens.localId.empty() || tokens.idToken.empty() || tokens.refreshToken.empty())
        return std::nullopt;
    return tokens;
}

IdentitySession::IdentitySession(Platform& platform) : m_platform(platform) {}

void IdentitySession::start(const Tokens& tokens) {
    m_renewal.reset();
    m_tokens = tokens;
    m_expiresAt = m_platform.calendar.now() + tokens.expiresInSeconds * 1000;
    answerWaiting(m_tokens.idToken);
}

void IdentitySession::end() {
    m_renewal.reset();
    m_tokens = {};
    m_expiresAt = 0;
    answerWaiting(std::nullopt);
}

void IdentitySession::idToken(const Owner& owner, OnIdToken onIdToken) {
    const Callback<const std::optional<std::string>&> answer(owner, std::move(onIdToken));
    if (!isActive())
        return answer(std::nullopt);
    if (!hasExpired())
        return answer(m_tokens.idToken);
    m_waiting.push_back(answer);
    if (m_waiting.size() == 1)
        renew();
}

void IdentitySession::refused(const std::string& idToken) {
    if (isActive() && idToken == m_tokens.idToken)
        m_expiresAt = 0;
}

bool IdentitySession::hasExpired() const {
    return m_platform.calendar.now() >= m_expiresAt - renewalMargin;
}

void IdentitySession::renew() {
    const RestRequest request =
        RestRequest::tokenRefresh(m_platform.deployment.identity, m_tokens.refreshToken);
    m_platform.network.request(request.toHttp(), m_renewal, [this](const HttpResponse& response) {
        const auto reply = parseJson(response.isSuccess() ? response.body : "");
        const auto renewed = Tokens::fromReply(JsonView(reply));
        // A renewal names the same account; anything else is no renewal of this session.
        if (!renewed || renewed->localId != m_tokens.localId)
            return refusesRefreshToken(response) ? end() : answerWaiting(std::nullopt);
        m_tokens = *renewed;
        m_expiresAt = m_platform.calendar.now() + renewed->expiresInSeconds * 1000;
        answerWaiting(m_tokens.idToken);
    });
}

void IdentitySession::answerWaiting(const std::optional<std::string>& idToken) {
    for (const auto& answer : std::exchange(m_waiting, {}))
        answer(idToken);
}

} // namespace virelle
