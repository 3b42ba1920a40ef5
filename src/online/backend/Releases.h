#pragma once

#include "engine/base/Callback.h"
#include "online/backend/BackendContext.h"
#include "online/backend/VersionEntry.h"

#include <optional>
#include <vector>

namespace virelle {

/// Asks the backend what the publisher offers for download.
class Releases : Owner {
public:
    explicit Releases(const BackendContext& context) : m_context(context) {}

    void checkNewVersions(Callback<const std::optional<std::vector<VersionEntry>>&> onVersions);
    void getLinkSoundfont(Callback<bool, const std::string&> onLink);

private:
    BackendContext m_context;
};

} // namespace virelle
