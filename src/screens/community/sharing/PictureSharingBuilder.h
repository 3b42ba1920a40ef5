#pragma once

#include "engine/display/Group.h"
#include "screens/community/sharing/SharePictureData.h"

namespace virelle {

class Online;

/// The picture of a rank that a player shares, centred on its origin. Its units are the pixels of
/// the saved file, whatever the screen. It has one layout for the first place, one for a place
/// between two other players, and one for the rest.
class PictureSharingBuilder : public Group {
public:
    PictureSharingBuilder(Online& online, SharePictureData data);

    /// The background's, whatever reaches beyond it.
    Bounds localBounds() const override { return m_background.boundsInParent(); }

private:
    void buildTop1();
    void buildTop100();
    void buildTopOver100();

    void addCentredSongTitle();
    void addRankFlag(Point position);
    void addFlagAndRankTitle(Point position, double maxWidth);

    Online& m_online;
    SharePictureData m_data;
    DisplayObject& m_background;
};

} // namespace virelle
