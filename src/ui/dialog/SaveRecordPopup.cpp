/*
 * Builds the popup that names a new recording, proposes a free name and reports the player's
 * choice by signal. The folder serves only to find the proposal; a typed name is checked for its
 * form, not for being taken. Both buttons hide the popup first and emit from the callback of
 * `hide`. Positions are reckoned from the popup's centre, in mdp until they are multiplied out.
 */
#include "ui/dialog/SaveRecordPopup.h"

#include "core/Device.h"
#include "core/Utilities.h"
#include "engine/Platform.h"
#include "engine/display/Line.h"
#include "engine/io/Files.h"
#include "engine/io/Text.h"
#include "engine/views/InputField.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/frame/PopupBg.h"

namespace virelle {

namespace {

// In mdp.
constexpr Size frameSize{370, 160};
constexpr double margin = 25;
// From the centre to the inner edge: 370 / 2 - 25 = 160, so title, field and line are all 320
// wide.
constexpr double innerRight = frameSize.width / 2 - margin;
constexpr double fieldHeight = 32;
// The lower edge of the button texts: 80 - 21.25 = 58.75 below the centre.
constexpr double buttonTextBottom = frameSize.height / 2 - 0.85 * margin;

std::string twoDigits(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

// Month and day are padded but the time is not: 7 March 2024 at 1:26:03 gives "New song
// 20240307_1263".
std::string suggestedName(const DateTime& time) {
    return "New song " + std::to_string(time.year) + twoDigits(time.month) + twoDigits(time.day) +
           "_" + std::to_string(time.hour) + std::to_string(time.minute) +
           std::to_string(time.second);
}

/// The times of a day make the same name now and then (1:26:03 and 12:06:03), and saving under the
/// name of a recording replaces it, so a number tells the new one apart.
std::string freeName(const std::string& name, const Path& folder) {
    // The extension is added before the look-up, since the file is stored under the full name. A
    // folder of that name counts as taken too.
    const auto isTaken = [&folder](const std::string& candidate) {
        const Path path = folder / checkFileExtension(candidate);
        return isFile(path) || isFolder(path);
    };
    // The bare name is tried first, then "name 2", "name 3" and so on until one is free.
    std::string candidate = name;
    for (int number = 2; isTaken(candidate); ++number)
        candidate = name + " " + std::to_string(number);
    return candidate;
}

} // namespace

SaveRecordPopup::SaveRecordPopup(Ui& ui, const Path& folder) : Popup(ui, {.removeOnHide = true}) {
    content().add<PopupBg>({.width = frameSize.width * mdp,
                            .height = frameSize.height * mdp,
                            .image = "quit_dialog_bkg.png",
                            .baseScale = 0.6 * dp / (3 * deviceScale)});
    content().add<Text>({.text = ui.getString(StringKey::SAVE_RECORD_TITLE),
                         .font = Font::SystemBold,
                         .fontSize = 20 * mdp,
                         .color = palette::title,
                         .x = -innerRight * mdp,
                         .y = (margin - frameSize.height / 2) * mdp,
                         .anchorX = 0,
                         .anchorY = 0,
                         .maxWidth = 2 * innerRight * mdp});
    addNameField(folder);
    addButtons();
    setContent();
}

// Emptiness is tested on the trimmed text, because the name has its extension by then and would no
// longer be empty. Blanks alone therefore yield nothing.
std::optional<std::string> SaveRecordPopup::checkFilename(const std::string& text) {
    const std::string typed = trim(text);
    const std::string name = checkFileExtension(typed);
    return !typed.empty() && isSafePathComponent(name) ? std::optional(name) : std::nullopt;
}

void SaveRecordPopup::addNameField(const Path& folder) {
    const std::string proposed = freeName(suggestedName(ui().platform.calendar.local()), folder);
    m_nameField = &content().add<InputField>({.width = 2 * innerRight * mdp,
                                              .height = fieldHeight * mdp,
                                              .text = proposed,
                                              .fontSize = 16 * mdp,
                                              .textColor = palette::body,
                                              .hasBackground = false});
    // 17.6 mdp below the centre, a little more than half the field's height, so that the line runs
    // under the text.
    const double lineY = 0.55 * fieldHeight * mdp;
    content().add<Line>({.points = {{-innerRight * mdp, lineY}, {innerRight * mdp, lineY}},
                         .stroke = {.width = 1, .color = Color::grey(0.5)}});
}

void SaveRecordPopup::addButtons() {
    auto& saveButton = addButton("SAVE", innerRight * mdp);
    saveButton.performAction.connect(*this, [this] { save(); });
    // The button's x is the middle of its text, so half the text's width to the left is where SAVE
    // begins. DELETE ends one margin before that, which is why SAVE must be made first.
    const double saveLeft = saveButton.x - saveButton.label()->width() / 2;
    addButton("DELETE", saveLeft - margin * mdp).performAction.connect(*this, [this] {
        hide([this] { deleteRecord.emit(); });
    });
}

// `textRight` is the right edge of the text, not of the touch face, which reaches 2.5 mdp further
// on each side. A text 40 wide that ends at 160 is centred at 140.
ActionZoomButton& SaveRecordPopup::addButton(const std::string& label, double textRight) {
    auto& text = content().add<Text>(
        {.text = label, .font = Font::SystemBold, .fontSize = 14 * mdp, .color = palette::blue});
    const Rectangle::Options face{
        .width = text.width() + 5 * mdp, .height = 20 * mdp, .color = Color::transparent()};
    return content().add<ActionZoomButton>({.normal = face,
                                            .label = text,
                                            .x = textRight - text.width() / 2,
                                            .y = buttonTextBottom * mdp - text.height() / 2});
}

// A name that fails the check leaves the popup open and emits nothing. The name is read before
// hiding and copied into the callback, so it does not depend on the field any more.
void SaveRecordPopup::save() {
    if (const auto filename = checkFilename(m_nameField->text()))
        hide([this, filename] { saveRecord.emit(*filename); });
}

} // namespace virelle
