/*
 * Builds a tinted badge 25 dp high with a label over it; the badge comes first because the text is
 * limited to 85% of its width.
 */
#include "ui/icon/NewFeatureIcon.h"

#include "core/Device.h"
#include "engine/display/Text.h"
#include "ui/Ui.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

NewFeatureIcon::NewFeatureIcon(Ui& ui, const Options& options) {
    const auto& badge =
        add<Sprite>({.name = "bg_new.png", .height = 25 * dp, .color = options.bgColor});
    add<Text>({.text = ui.getString(StringKey::SONGBOOK_NEW_SONG),
               .font = Font::SystemBold,
               .fontSize = 14 * dp,
               .maxWidth = 0.85 * badge.contentWidth()});
}

} // namespace virelle
