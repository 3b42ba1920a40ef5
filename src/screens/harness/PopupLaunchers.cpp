#include "core/Core.h"
#include "core/Device.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/display/Group.h"
#include "music/SongCollections.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/widgets/PopupLogin.h"
#include "screens/Services.h"
#include "screens/chords/picker/ChordsPopup.h"
#include "screens/chords/slots/ChordsSelect.h"
#include "screens/community/challenge/PopupTopChallenge.h"
#include "screens/community/translation/PopupRegisterUser.h"
#include "screens/controls/ControlPanel.h"
#include "screens/controls/InstrumentPicker.h"
#include "screens/controls/QuitDialog.h"
#include "screens/fun/assistants/HelpAssistant.h"
#include "screens/fun/result/PopupResultPlayFun.h"
#include "screens/harness/Harness.h"
#include "screens/harness/Launchers.h"
#include "screens/harness/PermissionRationale.h"
#include "screens/notes/panels/PlayNoteScalesSetting.h"
#include "screens/notes/panels/PlayNoteZoomSetting.h"
#include "screens/notes/panels/PopupResultPlayNotes.h"
#include "screens/notes/tutorial/TutorialPlayNote.h"
#include "screens/shell/PopupLanguageFirstLaunch.h"
#include "screens/shell/notices/CheckUpdatePopup.h"
#include "screens/shell/notices/CreditPopup.h"
#include "screens/shell/notices/MoreApps.h"
#include "screens/shell/notices/PopupBookkeeping.h"
#include "screens/shell/notices/RateReminderr.h"
#include "screens/shell/settings/SettingsPopup.h"
#include "sound/Sound.h"
#include "ui/Ui.h"
#include "ui/dialog/SaveRecordPopup.h"

#include <string>

namespace virelle {

namespace {

constexpr Milliseconds indicatorTime = 5000ms;

/// The tutorial song as the catalogue has it, but not marked as a tutorial: a result shows as after
/// any play of it.
SongRecord tutorialSong() {
    const SongRecord tutorial = songCollections::tutorialSong();
    return {.file = tutorial.file, .title = tutorial.title, .author = tutorial.author};
}

std::optional<std::string> versionsText(const std::optional<std::vector<VersionEntry>>& versions) {
    if (!versions)
        return std::nullopt;
    std::string text = "[";
    for (const VersionEntry& version : *versions) {
        text += text.size() > 1 ? ", " : "";
        text +=
            "{versionCode = " + version.versionCode + ", changeLogs = " + version.changeLogs + "}";
    }
    return text + "]";
}

std::string notesText(const ChordNotes& notes) {
    std::string text;
    for (const std::optional<int>& stop : notes) {
        text += text.empty() ? "" : ",";
        text += stop ? std::to_string(*stop) : "-";
    }
    return text;
}

void languagePage(Harness& harness) {
    auto& page = harness.view().add<PopupLanguageFirstLaunch>(harness.services());
    page.onSelectLanguage.connect(page, [&harness] { harness.print("onSelectLanguage"); });
    page.show();
}

void funResult(Harness& harness) {
    auto& holder = harness.view().add<Group>();
    auto& result = holder.add<PopupResultPlayFun>(harness.services());
    result.setResult({.score = 1000, .averageAccuracy = 0.5, .song = tutorialSong()});
    result.show();
}

void updateNotice(Harness& harness) {
    Services& services = harness.services();
    harness.print("check new versions");
    services.online.parseCloud.checkNewVersions(
        harness, [&harness, &services](const std::optional<std::vector<VersionEntry>>& versions) {
            harness.print("versions", versionsText(versions));
            if (!versions || versions->empty())
                return;
            auto& bookkeeping =
                harness.keep<PopupBookkeeping>(services.core.store, services.platform.calendar);
            harness.view()
                .add<CheckUpdatePopup>(services.ui, services.core.guard, services.sound.synth,
                                       bookkeeping)
                .showVersions(*versions);
        });
}

void ratePopup(Harness& harness) {
    harness.view().add<RateReminderr>(harness.services().ui).show();
}

void settingsPopup(Harness& harness) {
    harness.view().add<SettingsPopup>(harness.services()).show();
}

void credits(Harness& harness) {
    harness.view().add<CreditPopup>(harness.services().ui).show();
}

void playNoteTutorial(Harness& harness) {
    harness.view().add<TutorialPlayNote>(harness.services().ui).show();
}

void scalesSetting(Harness& harness) {
    harness.view().add<PlayNoteScalesSetting>(harness.services(), NoteScales{}).show();
}

void moreApps(Harness& harness) {
    harness.view().add<MoreApps>(harness.services()).show();
}

void playNotesResult(Harness& harness) {
    auto& result = harness.view().add<PopupResultPlayNotes>(harness.services());
    result.setInfo(tutorialSong());
    result.show();
}

void chordPicker(Harness& harness) {
    auto& picker =
        harness.view().add<ChordsPopup>(harness.services().ui, harness.services().core.guard);
    // From 0: the root C, the second type and its third voicing.
    picker.setSelectedChord(0, 1, 2);
    picker.selectChord.connect(
        picker, [&harness](const ChordRecord& chord, ChordsPopup::Purpose purpose) {
            harness.print("selectChord", purpose == ChordsPopup::Purpose::Add ? "add" : "save",
                          "rootIndex", chord.rootIndex, "typeIndex", chord.typeIndex, "chordIndex",
                          chord.chordIndex, "root", chord.root, "type", chord.type, "shortName",
                          chord.shortName, "notes", notesText(chord.notes));
        });
    picker.show();
}

void assistantHelp(Harness& harness) {
    harness.view().add<HelpAssistant>(harness.services().ui).show();
}

void permissionRationale(Harness& harness) {
    harness.view()
        .add<PermissionRationale>(harness.services().ui)
        .show("android.permission.INTERNET");
}

void dialogAndIndicator(Harness& harness) {
    Ui& ui = harness.services().ui;
    // 224 characters, enough to wrap over several lines.
    const std::string filler =
        "This is a long message that fills the dialog so that its wrapping can be seen. It runs "
        "over several lines, and the buttons below it must stay clear of it: the one at the left "
        "edge, and the two at the right. It ends here now.";
    ui.dialog.show({.title = "TITLE",
                    .body = filler,
                    .buttons = {"Report", "CANCEL", "OK"},
                    .leftSideIndex = {0},
                    .width = 500 * dp},
                   harness, [&harness](std::size_t button) {
                       if (button == 0)
                           harness.print("click report");
                       else if (button == 1)
                           harness.print("click ok");
                   });
    ui.dialog.showActivityIndicator("Please wait");
    timers().after(indicatorTime, harness, [&ui] { ui.dialog.hideActivityIndicator(); });
}

void quitDialog(Harness& harness) {
    harness.addBackdrop().add<QuitDialog>(harness.services()).show();
}

void signIn(Harness& harness) {
    harness.view().add<PopupLogin>(harness.services().online).show();
}

void translatorRegistration(Harness& harness) {
    harness.view().add<PopupRegisterUser>(harness.services(), [] {}).show();
}

void challengeInvitation(Harness& harness) {
    Services& services = harness.services();
    harness.view().add<PopupTopChallenge>(services.core, services.online).show();
}

void saveRecording(Harness& harness) {
    Services& services = harness.services();
    auto& popup = harness.view().add<SaveRecordPopup>(
        services.ui, services.platform.folders.documents / "records");
    popup.saveRecord.connect(popup, [&harness](const std::string& name) { harness.print(name); });
    popup.show();
}

void controlPanel(Harness& harness) {
    auto& panel = harness.view().add<ControlPanel>(harness.services(), PlayMode::Fun);
    panel.show();
}

void instrumentPicker(Harness& harness) {
    Group& backdrop = harness.addBackdrop();
    backdrop.add<InstrumentPicker>(harness.services(), backdrop);
}

void zoomSetting(Harness& harness) {
    harness.view().add<PlayNoteZoomSetting>(harness.services());
}

void chordSlots(Harness& harness) {
    harness.view().add<ChordsSelect>(harness.services());
}

} // namespace

std::vector<Launcher> popupLaunchers() {
    return {
        {"language-page", languagePage},
        {"fun-result", funResult},
        {"update-notice", updateNotice},
        {"rate", ratePopup},
        {"settings", settingsPopup},
        {"credits", credits},
        {"play-note-tutorial", playNoteTutorial},
        {"scales-setting", scalesSetting},
        {"more-apps", moreApps},
        {"play-notes-result", playNotesResult},
        {"chord-picker", chordPicker},
        {"assistant-help", assistantHelp},
        {"permission-rationale", permissionRationale},
        {"dialog", dialogAndIndicator},
        {"quit-dialog", quitDialog},
        {"sign-in", signIn},
        {"translator-registration", translatorRegistration},
        {"challenge-invitation", challengeInvitation},
        {"save-recording", saveRecording},
        {"control-panel", controlPanel},
        {"instrument-picker", instrumentPicker},
        {"zoom-setting", zoomSetting},
        {"chord-slots", chordSlots},
    };
}

} // namespace virelle
