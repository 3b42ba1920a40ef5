#pragma once

#include "engine/base/Signal.h"

#include <optional>
#include <string>

namespace virelle {

class PictureDownloads;
class User;
struct Platform;

/// Finds the country that the device is in, with its native name and its flag. Failures are silent.
class RegionHelper : Owner {
public:
    using OnName = std::function<void(const std::optional<std::string>&)>;

    RegionHelper(Platform& platform, User& user, PictureDownloads& pictures);

    /// The user's `nowCountryCode` and `nowCountryName` are final.
    Signal<> countryFound;

    void getCountryCode();
    void getCountryNativeName(const std::string& countryCode, const Owner& owner, OnName onName);
    /// Makes sure that the flag of the user's country is on the device.
    void downloadCountryFlag();
    /// Its name in the documents folder, once it is there.
    const std::optional<std::string>& countryFlagFilename() const { return m_flagFilename; }

private:
    void adoptCountry(const std::string& code, std::optional<std::string> name);

    Platform& m_platform;
    User& m_user;
    PictureDownloads& m_pictures;
    std::optional<std::string> m_flagFilename;
};

} // namespace virelle
