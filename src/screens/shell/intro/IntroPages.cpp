/*
 * Makes the table the intro slides are built from: it looks up each text through the given `Ui`
 * once and copies the present units beside them.
 */
#include "screens/shell/intro/IntroPages.h"

#include "core/Device.h"
#include "ui/Ui.h"

namespace virelle {

namespace {

// With a content width of 800, a drag must pass 200 units.
constexpr double dragShareOfWidth = 0.25;

} // namespace

IntroPages::IntroPages(const Ui& ui)
    : mdpAtLoad(mdp), dpAtLoad(dp),
      dragThreshold(dragShareOfWidth * device().config().contentWidth) {
    const auto page = [&](const char* image, Color color, StringKey title, StringKey first,
                          StringKey second) {
        return IntroPage{
            image, color, ui.getString(title), {ui.getString(first), ui.getString(second)}};
    };
    using enum StringKey;
    // SlideWidget's pageCount is a separate constant, also 4. Adding or removing a page here needs
    // the same change there.
    pages = {page("page1.png", Color::rgb(187, 29, 58), INTRO_TITLE_MIDI, INTRO_CONTENT_MIDI1,
                  INTRO_CONTENT_MIDI2),
             page("page2.png", Color::rgb(105, 61, 167), INTRO_TITLE_SHARING,
                  INTRO_CONTENT_SHARING1, INTRO_CONTENT_SHARING2),
             page("page3.png", Color::rgb(255, 155, 43), INTRO_TITLE_HOTTEST,
                  INTRO_CONTENT_HOTTEST1, INTRO_CONTENT_HOTTEST2),
             page("page4.png", Color::rgb(10, 159, 218), INTRO_TITLE_SOCIAL, INTRO_CONTENT_SOCIAL1,
                  INTRO_CONTENT_SOCIAL2)};
}

} // namespace virelle
