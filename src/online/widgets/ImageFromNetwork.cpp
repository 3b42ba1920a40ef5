/*
 * Shows a default picture until the downloaded file can take its place, with hooks that let a
 * subclass adjust either one.
 */
#include "online/widgets/ImageFromNetwork.h"

#include "engine/graphics/PictureLibrary.h"
#include "online/Online.h"
#include "online/download/PictureDownloads.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

ImageFromNetwork::ImageFromNetwork(Online& online, Options options)
    : m_online(online), m_options(std::move(options)) {}

void ImageFromNetwork::load() {
    if (!m_options.url.empty()) {
        m_online.pictureDownloads.fetch({m_options.folder, m_options.filename, m_options.url},
                                        *this, [this](const Path& file) { showImage(file); });
    }
    // Checked after the fetch, so a picture already set, by an earlier `load` or a callback during
    // `fetch`, is not replaced by the default.
    if (!m_picture)
        doInAdditionShowDefault(replacePicture(singleImage(m_options.defaultImage)));
}

void ImageFromNetwork::showImage(const Path& file) {
    // A file that cannot be loaded leaves the current picture in place.
    if (auto picture = PictureLibrary::loadFile(file))
        doInAdditionShowImage(replacePicture(std::move(*picture)));
}

Image& ImageFromNetwork::replacePicture(Picture picture) {
    // The old picture goes first, so at most one is shown.
    if (m_picture)
        m_picture->removeSelf();
    m_picture = add<Image>(std::move(picture));
    return *m_picture;
}

} // namespace virelle
