/*
 * Shows the player's picture within a ring for the experience gained, then sends the picture to
 * its place in the standings. The ring starts at the level's fraction before the gain; `fillRing`
 * brings it to the fraction after, by way of a full ring when a level was reached.
 * `hideAvatarGroup` ends the group's life: the ring fades, the picture flies if it has a target,
 * and the group removes itself.
 */
#include "screens/community/challenge/AvatarGroup.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "online/widgets/AvatarFromNetwork.h"
#include "screens/community/challenge/StandingsPanel.h"
#include "screens/controls/CircleProgress.h"
#include "screens/fun/result/RewardBackdrop.h"
#include "ui/Palette.h"

namespace virelle {

namespace {

// In mdp.
constexpr double pictureSize = 105;
constexpr double ringSize = 124;

constexpr Milliseconds lapTime = 1000ms;
constexpr Milliseconds flightTime = 1000ms;

DisplayObject& addPicture(Group& parent, Online& online) {
    auto& picture = parent.add<AvatarFromNetwork>(
        online, {.user = online.user.userData, .size = pictureSize * mdp});
    picture.load();
    return picture;
}

} // namespace

AvatarGroup::AvatarGroup(Online& online, const ExpGain& gain, Color emptyRing)
    : m_gain(gain), m_ring(add<CircleProgress>({.emptyColor = emptyRing,
                                                .fullColor = palette::gold,
                                                .diameter = ringSize * mdp,
                                                .continuous = true})),
      m_picture(addPicture(*this, online)) {
    m_ring.fill(gain.before.fraction);
}

void AvatarGroup::fillRing(Milliseconds time, Action onFull, Action onFilled) {
    // Without a new level `onFull` is not called, and `time` applies to this fill only.
    if (!m_gain.isLevelUp())
        return m_ring.fill(m_gain.after.fraction, {.time = time, .onComplete = onFilled});

    const auto startOver = [this, onFull, onFilled] {
        burstSparkles(*this, {}, 0.8 * ringSize * mdp);
        // Starts the second lap from empty rather than running back from full. Going from 0.8 to
        // 0.3 of the next level fills 0.8 to 1, then 0 to 0.3, in `lapTime` each.
        m_ring.reset();
        m_ring.fill(m_gain.after.fraction, {.time = lapTime, .onComplete = onFilled});
        runIfSet(onFull);
    };
    m_ring.fill(1, {.time = lapTime, .onComplete = startOver});
}

void AvatarGroup::hideAvatarGroup(const StandingsPanel& standings, const Action& after) {
    const Action finish = [this, after] {
        removeSelf();
        after();
    };
    // Runs only once the ring has faded, 500 ms after the call, so `standings` has to live at
    // least that long. Without an avatar of the player's there, the flight is skipped but `after`
    // still follows.
    const auto fly = [this, &standings, finish] {
        if (const DisplayObject* target = standings.ownAvatar())
            flyTo(*target, finish);
        else
            finish();
    };
    transitions().to(m_ring, {.alpha = 0, .time = 300ms, .delay = 200ms, .onComplete = fly});
}

void AvatarGroup::flyTo(const DisplayObject& target, Action onArrived) {
    // The picture is moved in this group's space, so the target's origin is converted into it by
    // way of the content's space.
    const Point end = contentToLocal(target.localToContent({}));
    transitions().to(m_picture, {.y = end.y, .time = flightTime});
    // A target 42 wide and a picture of 105 give a scale of 0.4. Both transitions last equally
    // long, and only this one reports the arrival.
    transitions().to(m_picture, {.x = end.x,
                                 .scale = target.width() / m_picture.width(),
                                 .time = flightTime,
                                 .easing = Easing::OutQuad,
                                 .onComplete = std::move(onArrived)});
}

} // namespace virelle
