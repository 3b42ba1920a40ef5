#pragma once

#include "engine/display/Group.h"

namespace virelle {

class NewText;
class Text;
struct SongRecord;

/// The panel that hangs from the top of the screen with the song's author and title and the score.
class InfoPanel : public Group {
public:
    /// Its texts keep to the right of `leftLimit`.
    explicit InfoPanel(double leftLimit);

    void setSong(const SongRecord& song);
    void setScore(int score);

private:
    NewText* m_author = nullptr;
    NewText* m_title = nullptr;
    Text* m_score = nullptr;
};

} // namespace virelle
