#pragma once

#include <memory>
#include <string>

namespace virelle {

/// The device's clipboard, for text that the player takes to another app.
///
///     platform.clipboard->setText(address);
class Clipboard {
public:
    Clipboard() = default;
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;
    virtual ~Clipboard() = default;

    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
};

/// The desktop's clipboard. Where the desktop also has a selection, the text goes there as well,
/// so that a middle click pastes it too.
std::shared_ptr<Clipboard> desktopClipboard();

/// A clipboard of the app's own, for a run that must not touch the desktop's.
class MemoryClipboard final : public Clipboard {
public:
    std::string text() const override { return m_text; }
    void setText(const std::string& text) override { m_text = text; }

private:
    std::string m_text;
};

} // namespace virelle
