#pragma once

#include "engine/display/Group.h"
#include "online/firebase/SharedSongRecord.h"

namespace virelle {

class Sprite;
class TableRow;
class Text;
struct Services;

/// One shared song in the scripted portal's list: title, sharer, last comment, date, counts of
/// plays, likes and comments, and PLAY and LIKE.
class PortalSongRow : public Group {
public:
    PortalSongRow(Services& services, const SharedSongRecord& record, Size size);

    Signal<> play;
    Signal<> like;

    Group& avatarGroup() const { return *m_avatarGroup; }
    /// "Shared by" and the name; empty until the profile is known.
    Text& sharerText() const { return *m_sharer; }
    void setLiked(bool isLiked);
    void setLikeCount(int count);
    void setPlayCount(int count);

    /// Year, month and day of the device's calendar, as "2026-03-05".
    static std::string dateOf(EpochMilliseconds time);

private:
    Text& addCount(double left, double y, const std::string& icon, int count, Color color);
    void addButtons(double y);

    Services& m_services;
    Size m_size;
    Handle<Group> m_avatarGroup;
    Handle<Text> m_sharer;
    Handle<Text> m_plays;
    Handle<Text> m_likes;
    Handle<Sprite> m_likeIcon;
};

} // namespace virelle
