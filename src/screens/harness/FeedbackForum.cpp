/*
 * Turns a page index into a call through a table of member pointers: 0 runs launchUserVoice, 3
 * runs launchPostIdea.
 */
#include "screens/harness/FeedbackForum.h"

#include <array>

namespace virelle {

void FeedbackForum::changeFC(std::size_t index) {
    using Page = void (FeedbackForum::*)();
    static constexpr std::array<Page, 4> pages = {
        &FeedbackForum::launchUserVoice, &FeedbackForum::launchForum,
        &FeedbackForum::launchContactUs, &FeedbackForum::launchPostIdea};
    // The order of the table is the meaning of the index, so new pages belong at its end.
    if (index < pages.size())
        (this->*pages[index])();
}

} // namespace virelle
