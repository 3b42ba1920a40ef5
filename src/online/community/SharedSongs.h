#pragma once

#include "engine/base/Callback.h"
#include "online/backend/BackendContext.h"
#include "online/community/SharedSong.h"

namespace virelle {

/// The backend's register of the recordings that players have published.
class SharedSongs : Owner {
public:
    explicit SharedSongs(const BackendContext& context) : m_context(context) {}

    void insertNewSharedSongData(const SharedSong& song);
    void getSharedSongs(Callback<const std::optional<std::vector<SharedSong>>&> onSongs);

private:
    BackendContext m_context;
};

} // namespace virelle
