#pragma once

#include "engine/display/Group.h"
#include "screens/community/translation/TranslationEvents.h"

namespace virelle {

class Text;
struct Services;

/// One translation of a key, with its translator and votes, and a Vote button, or Edit for the
/// translator's own.
class TranslationGroup2 : public Group {
public:
    struct Options {
        double bgWidth = 0;
        double bgHeight = 0;
    };

    TranslationGroup2(Services& services, const Options& options, const TranslationRecord& record);

    Signal<const AddRequest&> showPopupAdd;
    Signal<const VoteEvent&> voteATranslation;

private:
    void addButton(const Bounds& textBox, bool isOwn);

    Services& m_services;
    TranslationRecord m_record;
    double m_bgWidth;
    double m_bgHeight;
    Handle<Text> m_likeNumber;
};

} // namespace virelle
