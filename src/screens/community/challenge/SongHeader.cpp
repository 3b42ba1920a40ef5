/*
 * Sets a song's title and author in the column at the heights that the layout gives, and animates
 * their scale and alpha. Both begin at alpha 0, so the song can be set before anything shows. Each
 * animation moves the two texts side by side and ties `done` to the author's.
 */
#include "screens/community/challenge/SongHeader.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/display/Text.h"
#include "music/SongRecord.h"
#include "screens/fun/result/RewardColors.h"
#include "ui/widget/Effects.h"

namespace virelle {

namespace {

// In a column 400 wide a text may take 368, which leaves 16 on either side when it is centred.
constexpr double textShareOfColumn = 0.92;
constexpr Milliseconds moveTime = 300ms;
constexpr Milliseconds authorDelay = 200ms;

void zoomIn(Text& text, Milliseconds delay, Action done = {}) {
    // Only the scale is reset. The alpha goes on from its present value, which is 0 after
    // construction or a finished fade-out.
    text.setScale(0.01);
    transitions().to(text, {.scale = 1,
                            .alpha = 1,
                            .time = moveTime,
                            .delay = delay,
                            .easing = Easing::OutQuad,
                            .onComplete = std::move(done)});
}

} // namespace

SongHeader::SongHeader(const ChallengeLayout& layout, Font titleFont)
    : m_layout(layout), m_title(add<Text>({.font = titleFont,
                                           .fontSize = 24 * mdp,
                                           .color = rewardColors::gold,
                                           .maxWidth = textShareOfColumn * layout.columnWidth})),
      m_author(add<Text>({.fontSize = 14 * mdp,
                          .color = rewardColors::muted,
                          .maxWidth = textShareOfColumn * layout.columnWidth})) {
    m_title.alpha = 0;
    m_author.alpha = 0;
    resetSongInfoPosition();
}

void SongHeader::setSong(const SongRecord* song) {
    m_title.setText(song ? song->title : "");
    m_author.setText(song ? song->author : "");
}

void SongHeader::zoomInSongInfo(Action done) {
    zoomIn(m_title, 0ms);
    // The author ends last, at 200 + 300 = 500 ms against the title's 300 ms, so `done` belongs
    // here.
    zoomIn(m_author, authorDelay, std::move(done));
}

void SongHeader::fadeOutSongInfo(Action done) {
    effect::fade(m_title, 0, moveTime, {}, Easing::OutQuad);
    effect::fade(m_author, 0, moveTime, std::move(done), Easing::OutQuad);
}

// Restores the positions only; scale and alpha stay as they are.
void SongHeader::resetSongInfoPosition() {
    m_title.setPosition({m_layout.columnWidth / 2, m_layout.titleY});
    m_author.setPosition({m_layout.columnWidth / 2, m_layout.authorY});
}

} // namespace virelle
