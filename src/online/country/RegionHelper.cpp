/*
 * Looks up the device's country over the network, stores its code and name in the user, and gets a
 * flag picture. `getCountryCode` starts the chain: a usable code goes to `adoptCountry`, which
 * asks for the native name and the flag side by side. `countryFound` follows the name and not the
 * flag, so a listener may find `countryFlagFilename` still empty.
 */
#include "online/country/RegionHelper.h"

#include "engine/Platform.h"
#include "engine/io/Text.h"
#include "online/account/User.h"
#include "online/download/PictureDownloads.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

std::optional<Json> bodyOf(const HttpResponse& response) {
    return response.isSuccess() ? parseJson(response.body) : std::nullopt;
}

} // namespace

RegionHelper::RegionHelper(Platform& platform, User& user, PictureDownloads& pictures)
    : m_platform(platform), m_user(user), m_pictures(pictures) {}

void RegionHelper::getCountryCode() {
    const std::string& service = m_platform.deployment.country.locationUrl;
    if (service.empty())
        return;
    m_platform.network.request(
        {.url = joinUrl(service, "json/")}, *this, [this](const HttpResponse& response) {
            const auto json = bodyOf(response);
            const JsonView location(json);
            const std::string code = location["country_code"].text().value_or("");
            // The code can become part of the flag's file name, so one that is no plain path
            // component is dropped, and `countryFound` then stays silent.
            if (isSafePathComponent(code))
                adoptCountry(code, location["country_name"].text());
        });
}

void RegionHelper::adoptCountry(const std::string& code, std::optional<std::string> name) {
    m_user.nowCountryCode = code;
    m_user.nowCountryName = std::move(name);
    // The located name stands unless a native one replaces it. Without a names service the
    // callback runs inside this call, so the signal can come before `adoptCountry` returns.
    getCountryNativeName(code, *this, [this](const std::optional<std::string>& nativeName) {
        if (nativeName)
            m_user.nowCountryName = nativeName;
        countryFound.emit();
    });
    downloadCountryFlag();
}

void RegionHelper::getCountryNativeName(const std::string& countryCode, const Owner& owner,
                                        OnName onName) {
    const std::string& service = m_platform.deployment.country.namesUrl;
    if (service.empty())
        return onName(std::nullopt);
    const std::string path = "rest/v2/name/" + percentEncode(countryCode) + "?fields=nativeName";
    m_platform.network.request(
        {.url = joinUrl(service, path)}, owner, [onName](const HttpResponse& response) {
            const auto json = bodyOf(response);
            const JsonView answer(json);
            onName((answer.isArray() ? answer.at(0) : answer)["nativeName"].text());
        });
}

void RegionHelper::downloadCountryFlag() {
    const auto countryCode = m_user.getCountryCode();
    if (!countryCode)
        return;
    // A code "VN" gives the file "vn_flag.png" and the path "data/flags/normal/vn.png".
    const std::string code = toLowerCase(*countryCode);
    const std::string filename = code + "_flag.png";
    const std::string path = "data/flags/normal/" + percentEncode(code) + ".png";
    m_pictures.fetch(
        {.filename = filename, .url = joinUrl(m_platform.deployment.country.flagsUrl, path)}, *this,
        [this, filename](const Path&) { m_flagFilename = filename; });
}

} // namespace virelle
