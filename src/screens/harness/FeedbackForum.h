#pragma once

#include <cstddef>
#include <string>

namespace virelle {

/// The maker's feedback site. Its plug-in exists on Android only; here every operation is
/// accepted and does nothing, so that the harness runs the same calls everywhere.
class FeedbackForum {
public:
    struct Options {
        std::string forumId;
    };

    void init(const std::string&, const Options&) {}
    void launchUserVoice() {}
    void launchForum() {}
    void launchContactUs() {}
    void launchPostIdea() {}

    /// Opens the page of that index: the site, the forum, the contact form, a new idea. Any
    /// other index opens nothing.
    void changeFC(std::size_t index);
};

} // namespace virelle
