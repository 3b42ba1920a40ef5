/*
 * Tests the form that asks for a song's title, its author and consent to the terms before an
 * upload. The popup is added straight to the view, and its performUpload signal is collected in a
 * list, so no server is needed. The handle turns false once the popup has closed, which tells a
 * finished form from one that still waits.
 */
#include "screens/community/portal/PopupPublishSong.h"

#include "LibraryFixture.h"
#include "support/Publishing.h"

namespace virelle::test {

namespace {

constexpr char terms[] = "I agree that this song complies the ";

class PopupPublishSongTest : public LibraryFixture {
protected:
    void SetUp() override {
        start({.options = [](AppOptions& options) {
            options.platform.deployment.links.termsOfService = "https://example.org/terms";
        }});
    }

    void open(const std::string& songTitle) {
        popup = view().add<PopupPublishSong>(services().ui, {.songTitle = songTitle});
        popup->performUpload.connect(view(), [this](const auto& title, const auto& author) {
            sent.push_back(title + "|" + author.value_or("nobody"));
        });
        popup->show();
        wait(settleTime);
    }

    // Each requirement not yet met is marked with a star, so an empty title and unaccepted terms
    // give 2.
    std::size_t starsAfterSharing() {
        tap("SHARE IT NOW");
        return look().all("*").size();
    }

    Handle<PopupPublishSong> popup;
    Names sent;
};

TEST_F(PopupPublishSongTest, WantsATitleAndTheTermsAccepted) {
    open("");
    tap("Title");
    // Spaces alone do not count as a title.
    type("  ");
    EXPECT_EQ(starsAfterSharing(), 2U);
    type("Air ");
    EXPECT_EQ(starsAfterSharing(), 1U);
    // The second tap takes the consent back. Opening the terms must not give it either, so one
    // star remains.
    tap(terms);
    tap(terms);
    tap("Terms of Services");
    EXPECT_EQ(log("openUrl").at(0).url, "https://example.org/terms");
    EXPECT_EQ(starsAfterSharing(), 1U);
    EXPECT_THAT(sent, IsEmpty());

    tap("Artist or author");
    type(" Bach ");
    acceptTermsAndShare(*this);
    // Spaces around both texts are trimmed.
    EXPECT_THAT(sent, ElementsAre("Air|Bach"));
    EXPECT_FALSE(popup);
}

TEST_F(PopupPublishSongTest, GivingUpSendsNothing) {
    open("Air");
    tap(terms);
    tap("CANCEL");
    EXPECT_FALSE(popup);

    open("Air");
    tap(terms);
    back();
    EXPECT_FALSE(popup);
    // Title and consent were given both times, so nothing but the giving up kept the song back.
    EXPECT_THAT(sent, IsEmpty());
}

} // namespace

} // namespace virelle::test
