#pragma once

#include "screens/songbook/rows/RowCard.h"

namespace virelle {

class Sprite;
struct SongRecord;

/// A song in the older songbook: title and author behind their glyphs, and at the right end the
/// play button, the favourite heart and the song's difficulty. Its origin is at the row's left
/// edge, half-way down.
class OlderSongRow : public RowCard {
public:
    struct Options {
        Size rowSize;
        bool isFavorite = false;
        /// The difficulty, in words.
        std::string levelText;
    };

    OlderSongRow(const SongRecord& song, const Options& options);

    void setSelected(bool isSelected) override;
    /// Undoes the play button's swelling, when the finger has gone elsewhere.
    void resetZoom();
    /// The play button's look, centred on its origin.
    static Group& addPlayButtonFace(Group& parent);
    /// Where the play button stands, in the row.
    Point playButtonPosition() const;

    Signal<> playTapped;
    Signal<> heartTapped;

private:
    void addPlayButton(double right);
    void addHeart(double centre, bool isFavorite);

    Group* m_play = nullptr;
    std::vector<Sprite*> m_glyphs;
};

} // namespace virelle
