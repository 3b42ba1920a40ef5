#pragma once

#include "engine/base/Callback.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Geometry.h"

#include <string>

namespace virelle {

class ActionZoomButton;
class Group;
class PopupBg;
class Text;

// What the app's standing popups are made of. Frames are centred on their group's origin, and all
// lengths are in content units.

/// A plain ivory card.
PopupBg& addPlainFrame(Group& content, Size size);

/// The card of the rate, update and quit popups, whose title lies on a header band.
void addNoticeFrame(Group& content, Size size, const std::string& title);

struct TitledFrame {
    Size size;
    double headerHeight = 0;
    std::string title;
    double titleSize = 0;
    /// Without it, the header has no close button.
    Action onClose;
};

/// What may change of a titled frame, or be listened to.
struct TitledFrameParts {
    PopupBg& frame;
    Text& title;
};

/// A card under a header band that holds its title and a close button.
TitledFrameParts addTitledFrame(Group& content, const TitledFrame& options);

struct Ribbon {
    double cardWidth = 0;
    /// Of the band, and of its middle.
    double height = 0;
    double y = 0;
    std::string title;
    Font font = Font::SystemBold;
};

/// A festive title on a band that is wrapped round a card, and reaches a little beyond it.
void addRibbon(Group& content, const Ribbon& options);

struct AccentButton {
    std::string text;
    Font font = Font::SystemBold;
    double fontSize = 0;
    Size size;
    Point position;
    Action onPress;
};

/// The primary button: blue, and grey while it is disabled.
ActionZoomButton& addAccentButton(Group& parent, const AccentButton& options);

/// The round confirm button that floats over a frame's bottom-right corner, as yet without a mark.
/// It is grey while it is disabled.
ActionZoomButton& addConfirmDisc(Group& parent, Point corner);

} // namespace virelle
