/*
 * Adds experience to the saved local total at once, then queues an exchange that tells the
 * backend. Each reply is weighed by reconcile, which either raises the local total, sends the
 * shortfall in the same exchange, or lets the next one start. Points lost with a failed request
 * stay in the local total, so a later exchange finds them missing and sends them.
 */
#include "online/account/Experience.h"

#include "online/account/User.h"
#include "online/backend/ParseClient.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace virelle {

namespace {

// Stops at the largest int: 2147483640 plus 20 has room for 7 and gives 2147483647. The total must
// not be negative, or the subtraction would itself overflow.
int cappedSum(int total, int amount) {
    return total + std::min(amount, std::numeric_limits<int>::max() - total);
}

} // namespace

void Experience::updateExp(int amount, Callback<bool> onReply) {
    User& user = m_context.user;
    user.userData.exp = cappedSum(user.getExp(), amount);
    user.saveUserData();
    if (!user.isSignedInUser()) {
        onReply(false);
        return;
    }
    m_exchanges.push_back({*user.getUid(), amount, std::move(onReply)});
    // With others in the queue, the reply to the one under way starts the next.
    if (m_exchanges.size() == 1)
        send();
}

void Experience::send() {
    const Exchange& exchange = m_exchanges.front();
    const Json parameters{{"amount", exchange.amount}, {"uid", exchange.uid}};
    m_context.client.doInCloud("updateUserExp", parameters, *this, [this](JsonView result) {
        // Copied, because pop_front destroys the exchange that holds it.
        const Callback<bool> onReply = m_exchanges.front().onReply;
        if (!reconcile(result["exp"].integer()))
            m_exchanges.pop_front();
        if (!m_exchanges.empty())
            send();
        // Comes last, so that a callback which calls updateExp finds the queue settled and cannot
        // cause the same exchange to be sent twice.
        onReply(!result.isPresent());
    });
}

bool Experience::reconcile(std::optional<int> serverTotal) {
    User& user = m_context.user;
    Exchange& exchange = m_exchanges.front();
    if (!serverTotal || *serverTotal < 0 || exchange.uid != user.getUid())
        return false;
    // What the backend should hold by now. With 150 here and 20 still queued, 130 is due: a reply
    // of 110 sends 20 more, a reply of 180 makes the local total 200.
    const int dueTotal = user.getExp() - pointsWaiting();
    if (*serverTotal >= dueTotal) {
        user.userData.exp = cappedSum(*serverTotal, pointsWaiting());
        user.saveUserData();
        return false;
    }
    // A total that did not rise since the previous reply ends the exchange, which would otherwise
    // repeat without end. An empty lastTotal is less than any number, so the first reply passes.
    if (serverTotal <= exchange.lastTotal)
        return false;
    exchange.lastTotal = serverTotal;
    exchange.amount = dueTotal - *serverTotal;
    return true;
}

int Experience::pointsWaiting() const {
    int points = 0;
    // Skips the exchange under way, so the queue must not be empty. Points of another account do
    // not count.
    for (auto later = m_exchanges.begin() + 1; later != m_exchanges.end(); ++later)
        points += later->uid == m_exchanges.front().uid ? later->amount : 0;
    return points;
}

} // namespace virelle
