#pragma once

#include "core/language/StringKey.h"
#include "ui/dialog/Dialog.h"
#include "ui/layout/QuorinUI.h"
#include "ui/popup/PopupStack.h"
#include "ui/popup/TouchBlocker.h"
#include "ui/sprite/TextureManager.h"

namespace virelle {

class Core;
class Localizer;
struct Platform;

/// What the popups and dialogs of one running app share. It needs a Runtime.
class Ui : public Owner {
public:
    explicit Ui(Core& core);

    /// The text of a key in the current language.
    std::string getString(StringKey key) const;

    Platform& platform;
    Localizer& localizer;

    QuorinUI quorinUI;
    TextureManager textureManager;
    /// The stack of open popups.
    PopupStack showPopup;
    TouchBlocker touchBlocker;
    Dialog dialog;
};

} // namespace virelle
