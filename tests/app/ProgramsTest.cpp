/*
 * Runs the built programs as separate processes and checks their exit status, messages and
 * answers, together with two smaller rules: how a display is turned into a screen size, and which
 * includes the layer check accepts. run() starts a program in a fresh folder with a reduced
 * environment, and drive() builds on it to send the driver one command per line and parse one JSON
 * answer per line. The files that a test puts into that folder are named in the arguments by
 * relative paths.
 */
#include "app/UserOptions.h"
#include "engine/host/Window.h"
#include "engine/io/Json.h"
#include "engine/io/Text.h"
#include "support/Shell.h"
#include "support/SourceTree.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace virelle::test {
namespace {

using namespace ::testing;

class ProgramsTest : public Test {
protected:
    /// Runs a program in the test's folder, which is also its home.
    CommandResult run(const std::string& program, const std::string& arguments,
                      const std::string& input = {}) {
        // The display, platform and XDG variables of the calling session are dropped, so that its
        // screen and folders do not reach the program. The case that expects "no display" rests on
        // this.
        return runCommand("cd " + shellWord(home.path()) +
                              " && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"
                              " -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME"
                              " HOME=\"$PWD\" XDG_RUNTIME_DIR=\"$PWD\" " +
                              builtProgram(program) + " " + arguments,
                          input);
    }

    // The status has to be 0 even when some of the lines are bad ones, since those are reported in
    // the answers. Output that is not JSON ends the test at value().
    std::vector<Json> drive(const std::string& arguments, const std::vector<std::string>& lines) {
        const CommandResult result = run("virelle-drive", arguments, join(lines, "\n"));
        EXPECT_EQ(result.status, 0) << result.errors;
        std::vector<Json> answers;
        std::istringstream output(result.output);
        for (std::string line; std::getline(output, line);)
            answers.push_back(parseJson(line).value());
        return answers;
    }

    TemporaryFolder home;
};

TEST_F(ProgramsTest, BadInputGetsOneLineAndAStatusAndOverwritesNothing) {
    putFile(home / "file", "{broken");
    putFile(home / "keyed.json", R"({"database": {"secret": "4711"}})");
    // Status 2 stands for a command line that is wrong in itself, status 1 for one that reads well
    // but meets a missing display or an unusable file or folder.
    const struct {
        std::string program, arguments;
        int status;
        std::string mentions;
    } cases[] = {
        {"virelle", "--devise tablet", 2, "--devise"},
        {"virelle", "--device watch", 2, "phone or tablet"},
        {"virelle", "--size 720x1280", 2, "landscape"},
        {"virelle", "--dpi 160dpi", 2, "whole number"},
        {"virelle", "--documents --debug", 2, "needs a value"},
        {"virelle", "", 1, "no display"},
        {"virelle-drive", "--seed", 2, "needs a value"},
        {"virelle-drive", "--launch nothing", 2, "one of language-page, fun-result"},
        {"virelle-drive", "--deployment file", 1, "deployment"},
        {"virelle-drive", "--deployment missing", 1, "deployment"},
        {"virelle-drive", "--deployment keyed.json", 1,
         "\"database.secret\" stays with the server"},
        {"virelle-drive", "--documents file", 1, "documents folder"},
    };
    for (const auto& bad : cases) {
        const CommandResult result = run(bad.program, bad.arguments);
        EXPECT_EQ(result.status, bad.status) << bad.arguments;
        // The pattern has to match the whole error output, so a second line or a missing line end
        // fails. The mention is inserted as part of a regular expression, so new cases must escape
        // special characters where they matter.
        EXPECT_THAT(result.errors, MatchesRegex("[^\n]*" + bad.mentions + "[^\n]*\n"));
    }
    EXPECT_EQ(readFile(home / "file"), "{broken");
    const std::string help = run("virelle", "--help").output;
    EXPECT_THAT(help, HasSubstr("--audio-buffer FRAMES"));
    EXPECT_THAT(help, HasSubstr("--online"));
}

TEST_F(ProgramsTest, TheDriverAnswersEveryLineAndOutlivesBadOnes) {
    const std::vector<std::string> bad{"{not json",
                                       R"({"do":"dance"})",
                                       R"({"do":"wait","ms":-1})",
                                       R"({"do":"touch","phase":"began","x":"left","y":1})",
                                       R"({"do":"touch","phase":"began","id":"thumb","x":1,"y":1})",
                                       R"({"do":"type","text":"nobody listens"})",
                                       R"({"do":"shot","path":"missing/a.png"})"};
    // The bad lines come first, so the three good ones after them show that the driver still
    // works. Of the ten answers, 0 to 6 must carry an error and 7 to 9 must be ok.
    std::vector<std::string> lines = bad;
    lines.insert(lines.end(),
                 {R"({"do":"look"})", R"({"do":"wait","ms":1000})", R"({"do":"log"})"});
    const auto answers = drive("--device tablet", lines);

    ASSERT_EQ(answers.size(), lines.size());
    for (std::size_t index = 0; index < answers.size(); ++index) {
        EXPECT_EQ(answers[index].at("ok"), index >= bad.size()) << lines[index];
        EXPECT_EQ(answers[index].contains("error"), index < bad.size());
    }
    // This is answer 7, given before the wait of 1000 ms, so the app is still on its loading
    // scene.
    const Json& look = answers[bad.size()];
    EXPECT_EQ(look.at("scene"), "LoadingScene");
    EXPECT_EQ(look.at("overlay"), nullptr);
    EXPECT_EQ(look.at("height"), 800);
    EXPECT_EQ(look.at("objects").back().at("image"), "splash_logo.png");
    // The text spans two neighbouring members, which ties the file name to the loadSoundFont type
    // within one log entry.
    EXPECT_THAT(answers.back().dump(), HasSubstr(R"(default.sf2","type":"loadSoundFont")"));
}

TEST_F(ProgramsTest, TwoRunsOfTheDriverGiveTheSameAnswersPictureAndSound) {
    const auto play = [&](const std::string& name) {
        // The clock is fixed and each run gets a documents folder of its own, so the second does
        // not start from what the first stored. Both write a.png and a.wav at the same place, so
        // the contents are read before the next run replaces them.
        const auto answers =
            drive("--now 1766577600000 --documents " + name,
                  {R"({"do":"record","path":"a.wav"})", R"({"do":"wait","ms":2345})",
                   R"({"do":"shot","path":"a.png"})", R"({"do":"look"})", R"({"do":"log"})"});
        return std::tuple(answers, readFile(home / "a.png").value(),
                          readFile(home / "a.wav").value());
    };
    // Comparing inside EXPECT_TRUE keeps a failure from printing whole pictures and sound files.
    EXPECT_TRUE(play("first") == play("second"));
}

TEST(UserOptions, ADenserDisplayGivesMorePixelsAndTheSameLayout) {
    const Display hiDpi{.size = {3840, 2160}, .pixelRatio = 2};
    // At pixel ratio 2 the window gets 720 × 2 = 1440 pixels of height, and fullscreen takes all
    // 2160. The layout stays the same when height over dpi stays 720 / 320 = 2.25, which means 640
    // dpi for the window and 960 dpi for fullscreen.
    for (const auto& [isFullscreen, height] : {std::pair{false, 1440}, {true, 2160}}) {
        const ScreenInfo screen =
            UserOptions{.isFullscreen = isFullscreen}.resolve(hiDpi).platform.system.screen;
        EXPECT_EQ(screen.height, height);
        EXPECT_EQ(screen.height / screen.dpi.value(), 720.0 / 320);
    }
}

// The layers are passed from the lowest up, "engine ui", so ui may include engine but not the
// reverse. In these cases Qt is accepted in a source file of an engine subfolder or below
// `private`, and a private header is closed to ui.
TEST(LayerCheck, RefusesUpwardIncludesAndQtOutsideItsFolders) {
    const struct {
        std::string file, include;
        bool isAllowed;
    } cases[] = {
        {"ui/A.h", "\"engine/B.h\"", true},         {"engine/a/A.cpp", "<QImage>", true},
        {"engine/a/private/A.h", "<QImage>", true}, {"engine/A.cpp", "\"ui/B.h\"", false},
        {"engine/A.cpp", "\"../ui/B.h\"", false},   {"engine/A.h", "<QImage>", false},
        {"ui/A.cpp", "<fluidsynth.h>", false},      {"ui/A.cpp", "\"engine/a/private/A.h\"", false},
    };
    for (const auto& [file, include, isAllowed] : cases) {
        // A new folder for each case holds just this one file, so the exit status judges this
        // include alone.
        const TemporaryFolder sources;
        putFile(sources / file, "#include " + include + "\n");
        const CommandResult result = runCommand(shellWord(sourceTree() / "tools/check-layers") +
                                                " " + shellWord(sources.path()) + " engine ui");
        EXPECT_EQ(result.status, isAllowed ? 0 : 1) << file << " with " << include;
    }
}

} // namespace
} // namespace virelle::test
