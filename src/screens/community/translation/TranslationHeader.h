#pragma once

#include "engine/display/Group.h"
#include "engine/views/ScrollView.h"

namespace virelle {

class Text;
struct Services;

/// The band across the top of the community's screens: Back on the left and the player's name on
/// the right.
class TranslationHeader : public Group {
public:
    /// 90 units of deviceScale.
    static double height();

    /// The list that fills the screen below the band.
    static ScrollView::Options listBelow();

    /// Without a name, the player shows as `nameless`.
    TranslationHeader(Services& services, const std::string& nameless);

    Signal<> back;

    /// Shows the player's display name, if they have one.
    void updateUserName();

private:
    void placeUser();

    Services& m_services;
    Handle<Group> m_user;
    Handle<Text> m_name;
};

} // namespace virelle
