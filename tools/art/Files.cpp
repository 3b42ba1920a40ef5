/*
 * Moves whole files in and out of memory as byte strings, and turns bytes into forty-digit
 * hexadecimal names fit for a file.
 */
#include "Files.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace virelle {

std::string readWholeFile(const std::filesystem::path& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.string());
    return file.readAll().toStdString();
}

void writeWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    QSaveFile file(QString::fromStdString(path.string()));
    // The target is replaced only in commit(); a failed open or a short write stops before it, so
    // the old content then stays.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(bytes.data(), std::ssize(bytes)) == std::ssize(bytes) &&
                         file.commit();
    if (!written)
        throw std::runtime_error("cannot write " + path.string());
}

std::string fingerprint(std::string_view bytes) {
    const QByteArrayView view(bytes.data(), std::ssize(bytes));
    return QCryptographicHash::hash(view, QCryptographicHash::Sha1).toHex().toStdString();
}

} // namespace virelle
