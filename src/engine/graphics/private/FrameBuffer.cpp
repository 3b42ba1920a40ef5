#include "engine/graphics/private/FrameBuffer.h"

#include "engine/graphics/private/Damage.h"

#include <QPainter>
#include <QtConcurrentMap>

namespace virelle {

std::vector<QRect> FrameBuffer::update(QSize pixels, const Stamps& stamps) {
    Damage damage(pixels);
    if (m_image.size() == pixels) {
        damage.addDifference(m_stamps, stamps);
    } else {
        m_image = QImage(pixels, QImage::Format_RGB32);
        damage.addAll();
    }
    m_stamps = stamps;

    std::vector<QRect> strips = damage.strips();
    uchar* const bits = m_image.bits();
    const auto paintStrip = [&](const QRect& strip) {
        // An image takes one painter at a time, so each has an image of its own on the same pixels.
        QImage view(bits, pixels.width(), pixels.height(), m_image.format());
        QPainter painter(&view);
        painter.fillRect(strip, Qt::black);
        paintStamps(painter, m_stamps, strip);
    };
    QtConcurrent::blockingMap(strips, paintStrip);
    return strips;
}

} // namespace virelle
