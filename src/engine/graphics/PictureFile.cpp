/*
 * Decodes a whole image file into a picture, one unit to each pixel; a file that cannot be opened
 * or decoded gives nothing instead of an exception.
 */
#include "engine/graphics/PictureLibrary.h"
#include "engine/graphics/private/Bitmap.h"
#include "engine/host/QtApplication.h"

#include <QFile>
#include <QImageReader>

namespace virelle {

std::optional<Picture> PictureLibrary::loadFile(const std::filesystem::path& file) {
    ensureQtApplication();
    QFile input(file);
    if (file.empty() || !input.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&input);
    // A downloaded photo often has the wrong extension.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    // The measures are taken before the image is moved into the bitmap. A caller with a
    // double-density file has to halve the size afterwards.
    const Size size{static_cast<double>(image.width()), static_cast<double>(image.height())};
    return Picture{.name = file.filename().string(),
                   .bitmap = std::make_shared<Bitmap>(std::move(image)),
                   .source = {0, 0, size.width, size.height},
                   .size = size};
}

} // namespace virelle
