/*
 * Thin wrappers over Qt's MD5 and Base64 routines that take and return standard strings holding
 * raw bytes.
 */
#include "engine/io/Encoding.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace virelle {

namespace {

QByteArray toBytes(std::string_view text) {
    return QByteArrayView(text).toByteArray();
}

} // namespace

std::string md5Hex(std::string_view bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toStdString();
}

std::string base64Encode(std::string_view bytes) {
    return toBytes(bytes).toBase64().toStdString();
}

std::optional<std::string> base64Decode(std::string_view text) {
    const auto result =
        QByteArray::fromBase64Encoding(toBytes(text), QByteArray::AbortOnBase64DecodingErrors);
    // Decoding stops at the first illegal character. An empty text is valid and gives an empty
    // string, not nothing.
    if (!result)
        return std::nullopt;
    return result.decoded.toStdString();
}

} // namespace virelle
