/*
 * Each launcher here puts one finished piece of the app on the harness's view with made-up or
 * bundled data, so that it can be looked at by itself. The functions share no state of their own:
 * each takes services, view and printing from the Harness it is given. What must go on after a
 * launcher returns is owned by the view or kept by the harness, and its callbacks print through
 * the harness. The table at the end pairs a name with each function, and nothing is built until a
 * caller runs one.
 */
#include "core/Core.h"
#include "core/Device.h"
#include "core/files/FileHandler.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "engine/net/Url.h"
#include "online/Online.h"
#include "online/widgets/AvatarFromNetwork.h"
#include "screens/Services.h"
#include "screens/community/sharing/PictureSharingBuilder.h"
#include "screens/harness/Harness.h"
#include "screens/harness/Launchers.h"
#include "screens/harness/MenuIOS.h"
#include "screens/harness/SongPartCheck.h"
#include "screens/shell/settings/ListFile.h"
#include "screens/songbook/Songbook.h"
#include "sound/SoundManager.h"
#include "ui/button/FlatButton.h"
#include "ui/frame/PopupBg.h"
#include "ui/sprite/AnimatedSprite.h"

namespace virelle {

namespace {

// Half the content size, read again at each call, so it follows the size of the moment: 800 by 600
// gives (400, 300).
Point centre() {
    const Size size = runtime().contentSize();
    return {size.width / 2, size.height / 2};
}

void songbook(Harness& harness) {
    auto& book = harness.view().add<Songbook>(harness.services());
    book.initData();
    book.show();
}

/// The list as the settings open it, from the SoundFont that comes with the app.
void soundFontList(Harness& harness) {
    // This refers to the handler inside the services, not to a local copy, so the storage callback
    // below can still use it after the launcher has returned.
    FileHandler& files = harness.services().core.fileHandler;
    files.init(".sf2");
    const auto builtIn = files.scanResource(std::string(SoundManager::defaultSoundFont));
    // The scan gives an optional that is read with * below, so an empty one has to end the
    // launcher here.
    if (!builtIn)
        return harness.print("no SoundFont among the resources");
    auto& list = harness.view().add<ListFile>(harness.services().ui);
    list.onSelectFile.connect(list,
                              [&harness](const FoundFile& file) { harness.print(file.name); });
    // The bundled font fills the list at first, and the callback adds what the storage scan finds.
    // The selection handler is connected before this call, so no early choice is missed.
    list.showFiles(*builtIn, *builtIn, [&list, &files] { list.addItem(files.scanStorage()); });
}

/// A picture of the cloud storage and a sign-in provider's profile photo.
void avatars(Harness& harness) {
    // Only the host parts come from the deployment. In the first path the slash of the object name
    // is written %2F, which keeps the name a single path segment.
    const Deployment& deployment = harness.services().platform.deployment;
    const UserProfile people[] = {
        {.uid = "abc",
         .providerId = Provider::Email,
         .displayName = "Ada Example",
         .photoUrl = joinUrl(deployment.storage.url,
                             "o/avatars%2Fabc.jpg?alt=media&token=5f0c2a7e-0d1b-4c1e-9a57-3b1f")},
        {.uid = "xyz",
         .providerId = Provider::Email,
         .displayName = "Yuri Example",
         .photoUrl = joinUrl(deployment.google.profileUrl, "a/photo-xyz=s96-c")},
    };
    double y = centre().y;
    for (const UserProfile& person : people) {
        auto& avatar = harness.view().add<AvatarFromNetwork>(harness.services().online,
                                                             {.user = person, .size = 50 * dp});
        avatar.setPosition({centre().x, y});
        avatar.load();
        // The first avatar sits at the centre and the next one 100 dp below it. With a size of 50
        // dp they do not overlap.
        y += 100 * dp;
    }
}

// Fills the violin score and stars alone; the other fields of the record keep their defaults.
LeaderboardRecord rankRow(const std::string& name, const std::string& id, int score, double stars) {
    return {.scoreViolin = score,
            .starViolin = stars,
            .user = {.providerId = Provider::Facebook, .facebookId = id, .displayName = name}};
}

void rankPicture(Harness& harness) {
    // The scores agree with rank 2: 1234567 stands above the player's 123456, and 12345 below.
    // They have seven, six and five digits, so the picture also shows numbers of different widths.
    SharePictureData data{.songTitle = "Ode to Joy",
                          .rankNumber = 2,
                          .recordData = {.me = rankRow("Ada Example", "1001", 123456, 2),
                                         .rightUp = rankRow("Ben Example", "1002", 1234567, 3),
                                         .rightDown = rankRow("Cleo Example", "1003", 12345, 1)},
                          .rankTitle = "TOP IN VIETNAM"};
    // The data is moved into the picture and must not be read from the local variable afterwards.
    auto& picture =
        harness.view().add<PictureSharingBuilder>(harness.services().online, std::move(data));
    picture.setPosition(centre());
    // The bounds are local, so the position set just before does not enter into the printed size.
    const Bounds bounds = picture.localBounds();
    harness.print("picture", bounds.width(), bounds.height());
}

/// The walk over the catalogue's parts, and a button that saves what it found so far.
void songPartCheck(Harness& harness) {
    // The check works through later callbacks, so the harness has to keep it beyond this function.
    // The button's handler also holds a reference to it.
    auto& check = harness.keep<SongPartCheck>(
        harness.services(), [&harness](const std::string& line) { harness.print(line); });
    // A text button takes its width from its text, so the caption goes in as an object.
    auto& save = harness.view().add<FlatButton>(
        {.object = Text::Options{.text = "SAVE", .fontSize = 24, .color = Color::white()},
         .width = 200,
         .height = 200,
         .padding = 0,
         .backgroundColor = Color::rgb(60, 143, 237),
         .backgroundAlpha = 1,
         .x = centre().x,
         .y = centre().y});
    // Connected before the walk starts, so a tap can save a partial result while downloads are
    // still under way.
    save.performAction.connect(save, [&check] { check.saveResults(); });
    check.start();
}

void spriteAnimation(Harness& harness) {
    // The dark cover is added first so that it lies behind the sprite.
    harness.view().add<Rectangle>(Rectangle::covering(screenBounds(), Color::grey(0.2)));
    auto& sprite = harness.view().add<AnimatedSprite>(
        {.name = "preview_anim", .height = 60 * dp, .x = centre().x, .y = centre().y});
    // The sequence is chosen before play, so that the sprite starts with "anim2".
    sprite.setSequence("anim2");
    sprite.play();
}

/// The bowing assistant's switch background, on, stretched sideways as a frame.
void popupFrame(Harness& harness) {
    harness.view().add<PopupBg>({.width = 300 * deviceScale,
                                 .height = 50 * deviceScale,
                                 .frame = "magic_bkg_on.png",
                                 .sideInset = 0.3,
                                 .capInset = 0,
                                 .x = centre().x,
                                 .y = centre().y});
}

/// Opens rightwards and down from the top left corner.
void menuIOS(Harness& harness) {
    // The menu gets a group of its own inside the backdrop, and its position below is measured
    // within that group.
    auto& menu = harness.addBackdrop().add<Group>().add<MenuIOS>(
        harness.services().ui,
        MenuIOS::Options{.mode = PlayMode::Notes, .xDirection = 1, .yDirection = 1});
    menu.setPosition({50 * dp, 50 * dp});
    menu.selected.connect(menu, [&harness](MenuAction action) {
        // The cast prints the action's number, not its name, so the output has to be read against
        // the order of MenuAction.
        harness.print("menu action", static_cast<int>(action));
    });
}

} // namespace

// A new launcher needs its line here, since the functions above can be reached from outside only
// through this table.
std::vector<Launcher> showcaseLaunchers() {
    return {
        {"songbook", songbook},
        {"soundfont-list", soundFontList},
        {"avatars", avatars},
        {"rank-picture", rankPicture},
        {"song-part-check", songPartCheck},
        {"sprite-animation", spriteAnimation},
        {"menu-ios", menuIOS},
        {"popup-frame", popupFrame},
    };
}

} // namespace virelle
