#pragma once

#include "engine/display/Group.h"

namespace virelle {

class NewText;
class Text;
struct SongRecord;

/// The panel that hangs from the top of the screen with the song's author and title and the score.
/// Its origin is the middle of its top edge.
class InfoPanel : public Group {
public:
    InfoPanel();

    void setSong(const SongRecord& song);
    void setScore(int score);

private:
    NewText* m_author = nullptr;
    NewText* m_title = nullptr;
    Text* m_score = nullptr;
};

} // namespace virelle
