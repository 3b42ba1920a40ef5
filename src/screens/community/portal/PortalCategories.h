#pragma once

#include "online/firebase/SharedSongRecord.h"

#include <vector>

namespace virelle {

/// The scripted portal's categories of shared songs, in their order.
namespace portalCategories {

struct Category {
    std::string name;
    /// A frame name.
    std::string icon;
};

enum Index : std::size_t { Featured, MyUploads, MostPlayed, TopRate, Newest };

const std::vector<Category>& all();

/// The songs of one category, in the order shown. `country` is where the device is, if known.
std::vector<SharedSongRecord> buildFilterData(std::size_t index,
                                              const std::vector<SharedSongRecord>& songs,
                                              const std::optional<std::string>& country);

} // namespace portalCategories

} // namespace virelle
