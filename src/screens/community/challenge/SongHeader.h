#pragma once

#include "engine/base/Callback.h"
#include "engine/display/Group.h"
#include "engine/graphics/Font.h"
#include "screens/community/challenge/ChallengeLayout.h"

namespace virelle {

class Text;
struct SongRecord;

/// The title and the author of a challenge's song. They are unseen until they zoom in.
class SongHeader : public Group {
public:
    SongHeader(const ChallengeLayout& layout, Font titleFont);

    /// Null leaves both texts empty.
    void setSong(const SongRecord* song);

    void zoomInSongInfo(Action done);
    void fadeOutSongInfo(Action done);
    void resetSongInfoPosition();

private:
    ChallengeLayout m_layout;
    Text& m_title;
    Text& m_author;
};

} // namespace virelle
