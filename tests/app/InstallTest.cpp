#include "music/SongData.h"
#include "support/BowPlayer.h"
#include "support/ScreenTest.h"
#include "support/Shell.h"

#include <sstream>

namespace virelle::test {
namespace {

using namespace ::testing;

/// The build that these tests come from.
Path buildFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

/// Puts a file of the build back as it was, since an install writes down what it installed.
class KeptFile {
public:
    explicit KeptFile(Path path) : m_path(std::move(path)), m_content(readFile(m_path)) {}
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;
    ~KeptFile() {
        if (m_content)
            putFile(m_path, *m_content);
        else
            removeFile(m_path);
    }

private:
    Path m_path;
    std::optional<std::string> m_content;
};

/// Whether the path is that folder or lies somewhere below it.
bool liesIn(const Path& path, const Path& folder) {
    const Path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

/// The files below one folder that the other holds at the same place.
std::vector<Path> filesInBoth(const Path& folder, const Path& other) {
    std::vector<Path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const Path relative = entry.path().lexically_relative(folder);
        if (entry.is_regular_file() && isFile(other / relative))
            files.push_back(relative);
    }
    return files;
}

int linesStartingWith(const std::string& text, std::string_view start) {
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        count += line.starts_with(start);
    return count;
}

/// The app installed as the README says, for a player whose home is a fresh folder.
class InstallTest : public ScreenTest {
protected:
    InstallTest() {
        const KeptFile manifest(buildFolder() / "install_manifest.txt");
        const CommandResult install = runCommand("cmake --install " + shellWord(buildFolder()) +
                                                 " --prefix " + shellWord(prefix));
        EXPECT_EQ(install.status, 0) << install.errors;
    }

    /// Starts the installed program as a player would, on a screen that nobody sees, until it has
    /// loaded the pictures of its start-up; then ends it as the desktop does.
    CommandResult startInstalledApp() const {
        const std::string loaded = "[ $(grep -c '^" + std::string(atlasLoaded) +
                                   "' log 2>/dev/null) -ge " + std::to_string(atlasCount) + " ]";
        return runCommand("cd " + shellWord(home.path()) + " || exit; " + playersDesktop +
                          shellWord(prefix / "bin/virelle") + " --debug 2>log & app=$!;" +
                          " for attempt in $(seq 600); do " + loaded +
                          " && break; kill -0 $app || break; sleep 0.05; done;" +
                          " kill $app; wait $app; status=$?; cat log >&2; exit $status");
    }

    static constexpr char playersDesktop[] =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME"
        " HOME=\"$PWD\" XDG_RUNTIME_DIR=\"$PWD\" QT_QPA_PLATFORM=offscreen ";
    static constexpr char atlasLoaded[] = "TextureManager: Done with";
    static constexpr int atlasCount = 4;

    TemporaryFolder home;
    const Path prefix = home / ".local";
    const Path resources = prefix / "share/virelle";
    const Path documents = home / ".local/share/violin-virelle";
};

TEST_F(InstallTest, UnderTheHomePrefixTheResourcesKeepOutOfTheDocumentsAndASongPlays) {
    ASSERT_TRUE(isFile(resources / "lang/en.json"));
    ASSERT_TRUE(isFile(resources / "default.sf2"));
    EXPECT_FALSE(liesIn(resources, documents));
    EXPECT_FALSE(liesIn(documents, resources));
    EXPECT_FALSE(isFolder(documents)) << "the install writes nothing into the documents folder";

    const CommandResult run = startInstalledApp();
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(linesStartingWith(run.errors, atlasLoaded), atlasCount) << run.errors;
    EXPECT_TRUE(isFile(documents / "User.data")) << run.errors;

    const SongRecord song = SongData().songs().front();
    Launch launch = BowPlayer::funMode(song);
    launch.options = [this](AppOptions& options) {
        options.platform.folders.resources = resources;
        options.platform.folders.documents = documents;
    };
    start(launch);
    BowPlayer(*this).playToEnd();
    EXPECT_EQ(topPopup(), "PopupResultPlayFun");
    const auto soundFonts = log("loadSoundFont");
    ASSERT_FALSE(soundFonts.empty());
    EXPECT_EQ(Path(soundFonts.front().path), resources / "default.sf2");

    EXPECT_THAT(filesInBoth(documents, resources), IsEmpty()) << "files of the app as documents";
}

} // namespace
} // namespace virelle::test
