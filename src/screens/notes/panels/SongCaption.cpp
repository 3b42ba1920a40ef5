/*
 * Stacks one or two icon-and-text lines around the origin. Without an author the title stays on
 * the origin itself.
 */
#include "screens/notes/panels/SongCaption.h"

#include "core/Device.h"
#include "ui/widget/IconLabel.h"

namespace virelle {

SongCaption::SongCaption(const Options& options) {
    const auto addLine = [&](const char* icon, const std::string& text, double size) -> Group& {
        return add<IconLabel>(
            {.icon = Sprite::Options{.name = icon, .height = size, .color = options.iconColor},
             .label = {.text = text,
                       .font = options.font,
                       .fontSize = size,
                       .color = options.color,
                       .maxWidth = options.maxWidth},
             .gap = 10 * dp});
    };
    auto& title = addLine("shape_songname_result.png", options.title, options.titleSize);
    if (options.author.empty())
        return;
    // Half the spacing goes up and half goes down: with a lineSpacing of 40, the title's middle
    // lies at -20 and the author's at 20.
    title.y = -options.lineSpacing / 2;
    addLine("shape_author_result.png", options.author, options.authorSize).y =
        options.lineSpacing / 2;
}

} // namespace virelle
