#pragma once

#include <QImage>

namespace virelle {

/// Decoded pixels, in a format that is drawn without conversion.
class Bitmap {
public:
    explicit Bitmap(QImage image) : m_image(std::move(image)) {
        m_image.convertTo(m_image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                    : QImage::Format_RGB32);
        m_image.setDevicePixelRatio(1);
        m_image.setOffset({});
    }

    const QImage& image() const { return m_image; }

private:
    QImage m_image;
};

} // namespace virelle
