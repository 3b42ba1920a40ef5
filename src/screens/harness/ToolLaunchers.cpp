/*
 * Gives the harness's text and request tools a name each, so that they can be started like the
 * visual launchers. Most of the functions only pass the call on to the harness's language files or
 * requests; the re-upload creates an object of its own and starts it.
 */
#include "screens/harness/Harness.h"
#include "screens/harness/Launchers.h"
#include "screens/harness/SongReupload.h"

namespace virelle {

namespace {

void appendKeys(Harness& harness) {
    harness.languageFiles().appendKeys();
}

void missingKeys(Harness& harness) {
    harness.languageFiles().printMissingKeys();
}

void englishDump(Harness& harness) {
    harness.languageFiles().printEnglish();
}

void classRead(Harness& harness) {
    harness.requests().sendClassRead();
}

void pushNotification(Harness& harness) {
    harness.requests().sendPushNotification();
}

void peopleList(Harness& harness) {
    harness.requests().sendPeopleList();
}

void songReupload(Harness& harness) {
    // The walk runs on timers and callbacks long after this function returns, so the harness keeps
    // the object.
    harness
        .keep<SongReupload>(harness.services(),
                            [&harness](const std::string& line) { harness.print(line); })
        .start();
}

} // namespace

std::vector<Launcher> toolLaunchers() {
    return {
        {"language-append", appendKeys},         {"language-missing", missingKeys},
        {"language-english", englishDump},       {"class-read", classRead},
        {"push-notification", pushNotification}, {"people-list", peopleList},
        {"song-reupload", songReupload},
    };
}

} // namespace virelle
