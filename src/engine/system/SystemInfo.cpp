#include "engine/system/SystemInfo.h"

#include "engine/io/Encoding.h"
#include "engine/io/Files.h"
#include "engine/io/Text.h"

#include <QLocale>
#include <QSysInfo>

namespace virelle {

namespace {

std::string languageOf(std::string_view locale) {
    return std::string(locale.substr(0, locale.find_first_of("_-.@")));
}

/// The machine's id is private to it, so only a digest of our own is used. There is no falling
/// back on a host name or an address: when those change, the player's files would be refused.
std::string stableDeviceId() {
    std::string machineId = trim(readFile("/etc/machine-id").value_or(""));
    if (machineId.empty())
        machineId = QSysInfo::machineUniqueId().toStdString();
    return md5Hex("Violin Virelle " + machineId);
}

} // namespace

SystemInfo SystemInfo::detect() {
    const QLocale locale = QLocale::system();
    return {.locale = locale.name().toStdString(),
            .interfaceLanguage = languageOf(locale.uiLanguages().value(0).toStdString()),
            .model = QSysInfo::prettyProductName().toStdString(),
            .platformVersion = QSysInfo::kernelVersion().toStdString(),
            .deviceId = stableDeviceId()};
}

std::string_view SystemInfo::platformName() const {
    switch (platform) {
    case OperatingSystem::Android:
        return "Android";
    case OperatingSystem::Ios:
        return "iPhone OS";
    case OperatingSystem::Windows:
        return "Win";
    case OperatingSystem::MacOs:
        return "Mac OS X";
    case OperatingSystem::Linux:
        break;
    }
    return "Linux";
}

std::string SystemInfo::localeLanguage() const {
    return languageOf(locale);
}

} // namespace virelle
