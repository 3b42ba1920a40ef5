#include "support/Shell.h"

#include "engine/io/Text.h"
#include "support/TemporaryFolder.h"

#include <sys/wait.h>

#include <cstdlib>

namespace virelle::test {

CommandResult runCommand(const std::string& line, const std::string& input) {
    const TemporaryFolder folder;
    const std::string redirected = "(" + line + ") <" + shellWord(putFile(folder / "in", input)) +
                                   " >" + shellWord(folder / "out") + " 2>" +
                                   shellWord(folder / "errors");
    const int result = std::system(redirected.c_str());
    return {.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1,
            .output = readFile(folder / "out").value_or(""),
            .errors = readFile(folder / "errors").value_or("")};
}

std::string shellWord(const Path& path) {
    return "'" + replaceAll(path.string(), "'", R"('\'')") + "'";
}

std::string builtProgram(const std::string& name) {
    return shellWord(std::filesystem::read_symlink("/proc/self/exe").parent_path() / name);
}

} // namespace virelle::test
