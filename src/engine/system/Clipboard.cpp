/*
 * Puts Qt's clipboard behind the clipboard interface; both calls first ensure that the Qt
 * application exists, because Qt's clipboard depends on it.
 */
#include "engine/system/Clipboard.h"

#include "engine/host/QtApplication.h"

#include <QClipboard>
#include <QGuiApplication>

namespace virelle {

namespace {

class DesktopClipboard final : public Clipboard {
public:
    std::string text() const override {
        ensureQtApplication();
        return QGuiApplication::clipboard()->text().toStdString();
    }

    void setText(const std::string& text) override {
        ensureQtApplication();
        QClipboard& clipboard = *QGuiApplication::clipboard();
        clipboard.setText(QString::fromStdString(text));
        // Platforms without a separate selection skip this second copy; X11 is one that has it.
        if (clipboard.supportsSelection())
            clipboard.setText(QString::fromStdString(text), QClipboard::Selection);
    }
};

} // namespace

std::shared_ptr<Clipboard> desktopClipboard() {
    return std::make_shared<DesktopClipboard>();
}

} // namespace virelle
