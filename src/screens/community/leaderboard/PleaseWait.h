#pragma once

namespace virelle {

class Ui;

/// One user's hold on the shared activity indicator. It takes down only what it put up, and does
/// so at the latest when it goes, so that a screen which is left never leaves the app blocked.
class PleaseWait {
public:
    explicit PleaseWait(Ui& ui) : m_ui(ui) {}
    PleaseWait(const PleaseWait&) = delete;
    PleaseWait& operator=(const PleaseWait&) = delete;
    ~PleaseWait() { hide(); }

    void show();
    void hide();

private:
    Ui& m_ui;
    bool m_isShown = false;
};

} // namespace virelle
