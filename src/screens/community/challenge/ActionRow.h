#pragma once

#include "engine/base/Callback.h"
#include "engine/display/Group.h"

#include <string>

namespace virelle {

class ActionZoomButton;
class Sprite;
class Text;
struct ChallengeLayout;

/// The line under the song: an icon with a figure, and beside them the page's one big button. It is
/// hidden until it flies in.
class ActionRow : public Group {
public:
    struct Options {
        /// An atlas frame.
        std::string icon;
        std::string figure;
        std::string buttonLabel;
    };

    ActionRow(const ChallengeLayout& layout, const Options& options);

    Sprite& icon() const { return m_icon; }
    Text& figure() const { return m_figure; }
    ActionZoomButton& button() const { return m_button; }

    void flyInButtonGroup(Action done);
    void fadeOutButtonGroup(Action done = {});

private:
    double m_columnWidth;
    Group& m_leftPart;
    Sprite& m_icon;
    Text& m_figure;
    ActionZoomButton& m_button;
};

} // namespace virelle
