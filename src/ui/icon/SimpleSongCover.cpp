#include "ui/icon/SimpleSongCover.h"

#include "core/Device.h"
#include "engine/display/Rectangle.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

SimpleSongCover::SimpleSongCover(const Options& options) {
    const double side = options.size.value_or(53 * dp);
    add<Rectangle>({.width = side,
                    .height = side,
                    .cornerRadius = side / 7,
                    .color = Color::grey(245 / 255.0),
                    .stroke = {.width = 1, .color = Color::grey(209 / 255.0)}});
    add<Sprite>({.name = "result_shape_songbook.png",
                 .height = side / 2,
                 .color = Color::grey(116 / 255.0)});
}

} // namespace virelle
