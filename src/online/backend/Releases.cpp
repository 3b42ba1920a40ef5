/*
 * Asks two cloud functions about downloads and turns their loosely typed results into plain
 * values, with a defined answer for a reply that cannot be used.
 */
#include "online/backend/Releases.h"

#include "core/Core.h"
#include "engine/Platform.h"
#include "online/backend/ParseClient.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

std::optional<std::vector<VersionEntry>> readVersions(JsonView result) {
    // Nothing means that no usable reply came, while an empty list means that the backend named no
    // versions. Entries without a version code are dropped; a missing change log becomes empty
    // text.
    if (!result.isArray())
        return std::nullopt;
    std::vector<VersionEntry> versions;
    for (const JsonView entry : result.items()) {
        if (const auto versionCode = entry["versionCode"].text())
            versions.push_back({*versionCode, entry["changeLogs"].text().value_or("")});
    }
    return versions;
}

} // namespace

void Releases::checkNewVersions(
    Callback<const std::optional<std::vector<VersionEntry>>&> onVersions) {
    m_context.client.doInCloud(
        "checkNewVersions", {{"clientVersion", m_context.core.platform.system.versionCode}}, *this,
        [onVersions](JsonView result) { onVersions(readVersions(result)); });
}

void Releases::getLinkSoundfont(Callback<bool, const std::string&> onLink) {
    m_context.client.doInCloud(
        "getDownloadLink", {{"type", "Soundfont"}}, *this, [this, onLink](JsonView result) {
            const auto link = result["link"].text();
            // The flag tells whether the link came from the backend; when it is false, the
            // deployment's own link is passed instead.
            onLink(link.has_value(),
                   link.value_or(m_context.core.platform.deployment.links.soundFont));
        });
}

} // namespace virelle
