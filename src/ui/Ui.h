#pragma once

#include "ui/dialog/Dialog.h"
#include "ui/popup/PopupStack.h"
#include "ui/popup/TouchBlocker.h"
#include "ui/sprite/TextureManager.h"

namespace virelle {

struct Platform;

/// What the popups and dialogs of one running app share. It needs a Runtime and a Device.
class Ui : public Owner {
public:
    explicit Ui(Platform& platform);

    Platform& platform;
    ResolutionProfile profile;
    TextureManager textureManager;
    /// The stack of open popups.
    PopupStack showPopup;
    TouchBlocker touchBlocker;
    Dialog dialog;
};

} // namespace virelle
