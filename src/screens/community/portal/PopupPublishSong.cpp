/*
 * Builds a dialog that collects a title, an optional artist and consent to the terms, and asks for
 * an upload only when title and consent are both there. The constructor fills one body group
 * before handing it to the dialog. Button presses go to onPerformAction, which either keeps the
 * dialog open with stars beside what is lacking, or goes through hide. The popup then removes
 * itself, so another attempt needs a new object.
 */
#include "screens/community/portal/PopupPublishSong.h"

#include "core/Device.h"
#include "engine/Platform.h"
#include "engine/display/Line.h"
#include "engine/io/Text.h"
#include "engine/views/InputField.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/button/TickButton.h"
#include "ui/dialog/AndroidDialog.h"

namespace virelle {

namespace {

// In dp, from the middle of the title's field.
constexpr double dialogWidth = 510;
// Has to reach further out than the stars and fields, or the body's bounds become lopsided. The
// stars are centred at -200 - 10 = -210, which is inside 230.
constexpr double bodyHalfWidth = 230;
constexpr Size fieldSize{400, 32};
constexpr double fieldLeft = -fieldSize.width / 2;
constexpr double authorY = 50;
constexpr double termsY = 102;
constexpr double termsLineHeight = 24;
constexpr double gap = 10;
constexpr double fontSize = 16;

// Position in createDialog's button list, counted from zero, with CANCEL at 0. Reordering that
// list means changing this too.
constexpr std::size_t shareButton = 1;
constexpr char termsName[] = "Terms of Services";

void addRule(Group& parent, double halfWidth, double y, Color color) {
    parent.add<Line>(
        {.points = {{-halfWidth, y}, {halfWidth, y}}, .stroke = {.width = 1, .color = color}});
}

} // namespace

// The initialisers run in the order in which the header declares the members. Those after
// m_bodyGroup add their objects to it, so the group has to stay declared first.
PopupPublishSong::PopupPublishSong(Ui& ui, const Options& options)
    : m_bodyGroup(add<Group>()),
      m_nameBox(createTextBox(0, options.songTitle, "Title", palette::title)),
      m_authorBox(createTextBox(authorY, "", "Artist or author", palette::body)),
      m_tickButton(m_bodyGroup.add<TickButton>()), m_titleMissingIndicator(addMissingIndicator(0)),
      m_policyMissingIndicator(addMissingIndicator(termsY)) {
    // The dialog places its body by its bounds, which this makes the same on both sides.
    addRule(m_bodyGroup, bodyHalfWidth * dp, 0, Color::transparent());
    createPolicyText(ui);
    createDialog(ui);
}

void PopupPublishSong::show() {
    toFront();
    m_popup->show();
}

// Runs done after the dialog has hidden but before the popup removes itself, because done may
// still use the popup: the share path emits performUpload from it.
void PopupPublishSong::hide(Action done) {
    m_popup->hide([this, done = std::move(done)] {
        runIfSet(done);
        removeSelf();
    });
}

InputField& PopupPublishSong::createTextBox(double y, const std::string& text,
                                            const std::string& placeholder, Color color) {
    addRule(m_bodyGroup, fieldSize.width / 2 * dp, (y + fieldSize.height / 2) * dp,
            Color::grey(0.6));
    return m_bodyGroup.add<InputField>({.y = y * dp,
                                        .width = fieldSize.width * dp,
                                        .height = fieldSize.height * dp,
                                        .text = text,
                                        .placeholder = placeholder,
                                        .fontSize = fontSize * dp,
                                        .textColor = color});
}

void PopupPublishSong::createPolicyText(Ui& ui) {
    m_tickButton.y = termsY * dp;
    alignInParent(m_tickButton, {.left = fieldLeft * dp});
    const double left = m_tickButton.boundsInParent().right + gap * dp;
    const auto& first = addPolicyLine("I agree that this song complies the ", {left, termsY * dp});
    addTermsLink(ui, {first.boundsInParent().right, first.y});
    addPolicyLine("and does not infringe on anyone else's rights",
                  {left, (termsY + termsLineHeight) * dp});
}

DisplayObject& PopupPublishSong::addPolicyLine(const std::string& text, Point start) {
    auto& line = m_bodyGroup.add<Text>(
        {.text = text, .fontSize = fontSize * dp, .color = palette::body, .anchorX = 0});
    line.setPosition(start);
    // A tap on the words works the tick button, so the line behaves as its label.
    line.tap.connect(*this, [this](const TapEvent&) {
        m_tickButton.performAction();
        return true;
    });
    return line;
}

void PopupPublishSong::addTermsLink(Ui& ui, Point start) {
    // With no address configured, the words become an ordinary policy line, and a tap on them
    // works the tick instead of opening a page.
    if (ui.platform.deployment.links.termsOfService.empty()) {
        addPolicyLine(termsName, start);
        return;
    }
    auto& face = m_bodyGroup.add<Group>();
    const auto& text = face.add<Text>({.text = termsName,
                                       .font = Font::SystemBold,
                                       .fontSize = fontSize * dp,
                                       .color = Color::grey(0.3)});
    addRule(face, text.width() / 2, text.height() / 2, palette::body);
    // The button is placed by its middle, so half the text's width is added to make the words
    // begin at start.x.
    auto& link = m_bodyGroup.add<ActionZoomButton>(
        {.normal = face, .x = start.x + text.width() / 2, .y = start.y});
    link.performAction.connect(*this, [&platform = ui.platform] {
        platform.urlOpener.open(platform.deployment.links.termsOfService);
    });
}

DisplayObject& PopupPublishSong::addMissingIndicator(double y) {
    auto& star = m_bodyGroup.add<Text>({.text = "*",
                                        .font = Font::SystemBold,
                                        .fontSize = 20 * dp,
                                        .color = Color::rgb(221, 75, 57),
                                        .x = (fieldLeft - gap) * dp,
                                        .y = y * dp});
    star.isVisible = false;
    return star;
}

void PopupPublishSong::createDialog(Ui& ui) {
    // manualHide leaves closing to hide(), which lets a press with missing input keep the dialog
    // open.
    m_popup = add<AndroidDialog>(ui, {.title = "Publish Song",
                                      .bodyObject = m_bodyGroup,
                                      .buttons = {"CANCEL", "SHARE IT NOW"},
                                      .manualHide = true,
                                      .width = dialogWidth * dp,
                                      .pressEffect = true});
    m_popup->clicked.connect(*this, [this](std::size_t button) { onPerformAction(button); });
    m_popup->cancelled.connect(*this, [this] { removeSelf(); });
}

// Each press works out both stars afresh. Sharing with a title of only spaces and no tick trims
// the title to empty, shows both stars and leaves the dialog open. CANCEL clears the stars and
// hides without emitting.
void PopupPublishSong::onPerformAction(std::size_t button) {
    const bool isSharing = button == shareButton;
    const std::string title = trim(m_nameBox.text());
    m_titleMissingIndicator.isVisible = isSharing && title.empty();
    m_policyMissingIndicator.isVisible = isSharing && !m_tickButton.isActive();
    if (!isSharing) {
        hide();
    } else if (!title.empty() && m_tickButton.isActive()) {
        // The texts are read at the press and emitted after the dialog has hidden; a blank artist
        // becomes nullopt.
        hide([this, title, author = trim(m_authorBox.text())] {
            performUpload.emit(title, author.empty() ? std::nullopt : std::optional(author));
        });
    }
}

} // namespace virelle
