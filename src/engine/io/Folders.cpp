#include "engine/io/Folders.h"

#include "engine/io/AtomicFile.h"
#include "engine/system/SetupError.h"

#include <QStandardPaths>

namespace virelle {

namespace {

constexpr std::string_view appFolder = "violin-virelle";
/// Named after the program rather than the app, because an install into ~/.local would otherwise
/// put what comes with the app into the player's documents folder.
constexpr std::string_view installedResources = "virelle";

Path location(QStandardPaths::StandardLocation kind) {
    return QStandardPaths::writableLocation(kind).toStdString();
}

Path findResources() {
    std::error_code ignored;
    const Path prefix =
        std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path().parent_path();
    const Path installed = prefix / "share" / installedResources;
    return isFolder(installed) ? installed : prefix / "resources";
}

Path resolved(const Path& path) {
    std::error_code error;
    Path result = std::filesystem::weakly_canonical(path, error);
    return error ? path : result;
}

} // namespace

Folders Folders::standard() {
    return {.resources = findResources(),
            // Resolved once here, so that a link in a folder of the app is never followed later.
            .documents = resolved(location(QStandardPaths::GenericDataLocation) / appFolder),
            .temporary = location(QStandardPaths::GenericCacheLocation) / appFolder,
            .storage = location(QStandardPaths::MusicLocation)};
}

void Folders::prepare() const {
    std::error_code error;
    std::filesystem::create_directories(documents, error);
    if (!error) {
        AtomicFile::removeLeftoverDrafts(documents);
        error = AtomicFile::probe(documents);
    }
    if (error)
        throw SetupError("cannot write to the documents folder " + documents.string() + ": " +
                         error.message());
    if (createFolder(temporary))
        AtomicFile::removeLeftoverDrafts(temporary);
}

Path standardDeploymentFile() {
    return location(QStandardPaths::GenericConfigLocation) / appFolder / "deployment.json";
}

} // namespace virelle
