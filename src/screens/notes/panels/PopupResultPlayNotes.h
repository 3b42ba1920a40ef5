#pragma once

#include "core/language/StringKey.h"
#include "ui/popup/Popup.h"

namespace virelle {

struct Services;
struct SongRecord;

/// Congratulates on a guided song, which has no score, and offers three ways on.
class PopupResultPlayNotes : public Popup {
public:
    explicit PopupResultPlayNotes(Services& services);

    /// Each comes once the popup has closed.
    Signal<> selectSongBook;
    Signal<> playAgain;
    Signal<> selectRandomSong;

    void setInfo(const SongRecord& song);
    /// Closes it without a choice.
    bool onKeyEvent() override;

private:
    struct Choice {
        const char* icon;
        StringKey label;
        /// Its name in the analytics.
        const char* target;
        const Signal<>& signal;
    };

    void addTitle();
    void addLaurels();
    void addButton(int place, const Choice& choice);

    Services& m_services;
    double m_unit;
    Handle<DisplayObject> m_caption;
};

} // namespace virelle
