#pragma once

#include "music/Instrument.h"
#include "music/SongRecord.h"

#include <functional>

namespace virelle {

class Owner;
struct PortalSong;
struct Services;

/// Gets hold of the song parts that are not on the device.
class PartFetcher {
public:
    using OnFetched = std::function<void(const SongRecord&)>;

    explicit PartFetcher(Services& services) : m_services(services) {}

    /// The record of a portal's song, with its path if it was downloaded before. Nothing when its
    /// id is no file name.
    std::optional<SongRecord> sharedSongRecord(const PortalSong& song) const;
    /// Downloads that instrument's part, or else any that there is, and makes its instrument the
    /// current one. Calls back with the song as it is to be selected; a failure ends in a dialog.
    void getSongOnline(const SongRecord& song, Instrument instrument, const Owner& owner,
                       OnFetched onFetched) const;

private:
    void getByStoragePath(SongRecord song, const Owner& owner, OnFetched onFetched) const;
    std::filesystem::path downloadPath(const std::string& file) const;

    Services& m_services;
};

} // namespace virelle
