/*
 * Fills a titled frame with two columns: the app and its publisher on the left, the roles and the
 * song provider on the right. Each column is a group of its own, filled first and then placed by
 * its measured bounds, so lines left out for want of a deployment value do not put it off centre.
 * Links open through the platform's URL opener.
 */
#include "screens/shell/notices/CreditPopup.h"

#include "core/Device.h"
#include "engine/Platform.h"
#include "engine/net/Url.h"
#include "screens/shell/PopupParts.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/layout/Align.h"

namespace virelle {

namespace {

// In mdp. Each column is built downwards from 0, and then centred below the header.
constexpr Size frameSize{520, 315};
constexpr double headerHeight = 42;
// The frame reaches from -157.5 to 157.5 and the header takes the top 42, so the body starts at
// -115.5 and its middle is 21.
constexpr double bodyMiddle = headerHeight / 2;
constexpr double leftWidth = 0.4 * frameSize.width;
constexpr double rightWidth = frameSize.width - leftWidth;
// The left column is 208 wide and the frame starts at -260, which puts the divider at -52.
constexpr double dividerX = leftWidth - frameSize.width / 2;
// The 40 leaves 20 free above and below the divider.
constexpr double dividerHeight = frameSize.height - headerHeight - 40;
constexpr double iconSize = 0.6 * leftWidth;
constexpr double textMargin = 20;
constexpr double publisherPitch = 25;
constexpr double rolePitch = 48.5;
constexpr double entryDrop = 18;

constexpr Color ink = Color::rgb(59, 59, 59);
constexpr char contributors[] = "The Violin Virelle contributors";

// Takes the line's height and the column's width in plain mdp numbers and scales them here, so
// callers must not scale them first. Any font but the plain system one is set a size larger.
Text& addLine(Group& column, const std::string& text, double lineY, double columnWidth,
              Font font = Font::System) {
    return column.add<Text>({.text = text,
                             .font = font,
                             .fontSize = (font == Font::System ? 14 : 15) * mdp,
                             .color = ink,
                             .y = lineY * mdp,
                             .maxWidth = (columnWidth - textMargin) * mdp});
}

// Call it after the last line is added, since the bounds are measured now. A column spanning 0 to
// 200 has its centre at 100, so its origin goes 100 above the middle of the body.
void centreColumn(Group& column, double centreX) {
    column.setPosition({centreX * mdp, bodyMiddle * mdp - column.localBounds().center().y});
}

/// As people write it: "example.org".
std::string withoutScheme(std::string address) {
    // An address without a scheme is left whole.
    if (const std::size_t end = address.find("://"); end != std::string::npos)
        address.erase(0, end + 3);
    // Takes off one slash at most. An empty text does not end with one, so pop_back is never
    // reached with nothing to remove.
    if (address.ends_with('/'))
        address.pop_back();
    return address;
}

} // namespace

CreditPopup::CreditPopup(Ui& ui) : Popup(ui, {.removeOnHide = true}) {
    addTitledFrame(content(), {.size = {frameSize.width * mdp, frameSize.height * mdp},
                               .headerHeight = headerHeight * mdp,
                               .title = ui.getString(StringKey::POPUP_BUTTON_CREDIT),
                               .titleSize = 0.35 * headerHeight * mdp,
                               .onClose = [this] { hide(); }});
    content().add<Rectangle>({.x = dividerX * mdp,
                              .y = bodyMiddle * mdp,
                              .width = 1 * mdp,
                              .height = dividerHeight * mdp,
                              .color = Color::grey(0.8)});
    auto& publisher = content().add<Group>();
    addPublisher(publisher);
    // The column centres come to -156 and 104, each halfway between the divider and the frame's
    // edge.
    centreColumn(publisher, dividerX - leftWidth / 2);
    auto& roles = content().add<Group>();
    addRoles(roles);
    centreColumn(roles, dividerX + rightWidth / 2);
    setContent(screenBounds().center());
}

bool CreditPopup::onKeyEvent() {
    hide();
    return true;
}

void CreditPopup::addPublisher(Group& column) const {
    const Deployment::Publisher& publisher = ui().platform.deployment.publisher;
    column.add<Sprite>({.image = "iconCredit.jpg", .width = iconSize * mdp, .anchorY = 0});
    // The icon hangs down from 0 and is 124.8 wide, so the title's line is at 142.8, 18 more than
    // that width.
    double lineY = iconSize + 18;
    addLine(column, ui().getString(StringKey::APP_TITLE), lineY, leftWidth, Font::SystemBold);
    for (const std::string& line : {publisher.rightsNotice, publisher.name}) {
        // Skipped before lineY moves on, so a missing line leaves no gap and the next one takes
        // its place.
        if (line.empty())
            continue;
        lineY += publisherPitch;
        addLine(column, line, lineY, leftWidth);
    }
    if (!publisher.webSite.empty())
        addLink(column, publisher.webSite, publisher.webSite, lineY + publisherPitch, leftWidth);
}

// The four roles start at 0, 48.5, 97 and 145.5, each with its name 18 below. The provider, if
// there is one, follows at 194.
void CreditPopup::addRoles(Group& column) const {
    double lineY = 0;
    for (const StringKey role : {StringKey::CREDIT_PRODUCER, StringKey::CREDIT_DESIGNER,
                                 StringKey::CREDIT_PROGRAMMER, StringKey::CREDIT_CONTENT}) {
        addLine(column, ui().getString(role), lineY, rightWidth, Font::SystemBold);
        addLine(column, contributors, lineY + entryDrop, rightWidth);
        lineY += rolePitch;
    }
    const std::string& provider = ui().platform.deployment.links.songProvider;
    if (provider.empty())
        return;
    addLine(column, ui().getString(StringKey::CREDIT_SONG_PROVIDER), lineY, rightWidth,
            Font::SystemBold);
    // The reader sees the plain address, while the one opened carries the added query.
    addLink(column, provider, withQuery(provider, {{"af", "violin-virelle"}}), lineY + entryDrop,
            rightWidth);
}

// The text and its underline form a group that serves as the button's face. The text stands at 0
// inside it, because the button itself carries the line's height.
void CreditPopup::addLink(Group& column, const std::string& address, const std::string& target,
                          double lineY, double columnWidth) const {
    auto& face = column.add<Group>();
    const Text& text = addLine(face, withoutScheme(address), 0, columnWidth);
    // Drawn after the text because it takes the text's measured width and lies half its height
    // below the centre.
    face.add<Rectangle>(
        {.y = text.height() / 2, .width = text.width(), .height = deviceScale, .color = ink});
    auto& link = column.add<ActionZoomButton>({.normal = face, .y = lineY * mdp});
    // `target` is captured by value: the caller may pass a temporary, as addRoles does, which is
    // gone by the time of a press.
    link.performAction.connect(link, [this, target] { ui().platform.urlOpener.open(target); });
}

} // namespace virelle
