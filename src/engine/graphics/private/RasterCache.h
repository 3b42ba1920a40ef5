#pragma once

#include "engine/graphics/DisplayList.h"
#include "engine/graphics/private/RasterShelf.h"

namespace virelle {

/// Pictures, shapes and texts, ready in about the size and in the colour that they are shown in.
class RasterCache {
public:
    /// What is made of a picture. It is always cut from its sheet, so no neighbour bleeds in.
    struct PictureForm {
        /// In pixels, without the margin.
        QSize size;
        /// Transparent pixels on either side, which smooth the edges of a turned picture.
        QSize margin{0, 0};
        QRgb tint = qRgb(255, 255, 255);
        /// Brightness becomes opacity.
        bool isMask = false;

        bool operator==(const PictureForm&) const = default;
    };

    /// The pixels of a shape or a text: its own space times `scale`, cut to `area`.
    struct Grid {
        QSizeF scale;
        QRect area;

        bool operator==(const Grid&) const = default;
    };

    /// Without its transparent border. The image's offset says where it lies in the form's size.
    QImage picture(const Picture& picture, const PictureForm& form);
    QImage shape(const draw::Shape& shape, const Grid& grid);
    QImage text(const TextLayout& layout, const Color& color, const Grid& grid);

    /// Beyond what this frame has asked for, keeps only a stock in proportion to the screen.
    void endFrame(QSize screen);

private:
    struct PictureKey {
        qint64 bitmap = 0;
        QRect source;
        PictureForm form;

        bool operator==(const PictureKey&) const = default;
        friend std::size_t qHash(const PictureKey& key, std::size_t seed) {
            return qHashMulti(seed, key.bitmap, key.source, key.form.size, key.form.tint);
        }
    };

    struct ShapeKey {
        draw::Shape shape;
        Grid grid;

        bool operator==(const ShapeKey&) const = default;
        friend std::size_t qHash(const ShapeKey& key, std::size_t seed) {
            return qHashMulti(seed, key.grid.area, key.shape.bounds.right, key.shape.fill.red);
        }
    };

    struct TextKey {
        std::string text;
        TextStyle style;
        Color color;
        Grid grid;

        bool operator==(const TextKey&) const = default;
        friend std::size_t qHash(const TextKey& key, std::size_t seed) {
            return qHashMulti(seed, key.text, key.grid.area);
        }
    };

    RasterShelf<PictureKey> m_pictures;
    RasterShelf<ShapeKey> m_shapes;
    RasterShelf<TextKey> m_texts;
};

} // namespace virelle
