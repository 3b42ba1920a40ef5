/*
 * Builds the account and the online services in one private block, Parts, and exposes them through
 * Online's reference members. On the simulator, realOr swaps the analytics, Facebook and Google
 * plugins for substitutes held in the same block, so the services are built the same way in both
 * cases.
 */
#include "online/Online.h"

#include "core/Core.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Platform.h"
#include "online/FirebaseBridge.h"
#include "online/ParseCloud.h"
#include "online/account/PageByHandNotice.h"
#include "online/account/User.h"
#include "online/backend/BackendContext.h"
#include "online/backend/ParseClient.h"
#include "online/backend/Session.h"
#include "online/country/RegionHelper.h"
#include "online/download/DownloadManager.h"
#include "online/download/PictureDownloads.h"
#include "online/simulator/SimulatedFacebook.h"
#include "online/simulator/SimulatedGoogleSignIn.h"
#include "online/social/FacebookV4Manager.h"
#include "online/translation/TranslationState.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/CloudAnalytics.h"
#include "ui/Ui.h"

namespace virelle {

// Members are built in the order they are declared, and later ones take earlier ones: session
// comes before user and client, user before regionHelper, and parseCloud last. Destruction runs
// backwards, so a part goes before those it was given. Moving a member up can hand out a reference
// to something not yet built.
struct Online::Parts {
    Parts(Core& core, Ui& ui)
        : core(core), dialog(ui.dialog), pageByHandNotice(core.plugins.pageByHand, ui) {}

    // Returns a reference to one of its arguments, so the substitute has to be a member that lives
    // as long as the service using it.
    template <typename Plugin, typename Substitute>
    Plugin& realOr(Plugin& real, Substitute& substitute) const {
        return core.platform.system.isSimulator ? substitute : real;
    }

    Core& core;
    Dialog& dialog;
    PageByHandNotice pageByHandNotice;

    SimulatedGoogleSignIn simulatedGoogle;
    SimulatedFacebook simulatedFacebook;
    Analytics unheardEvents;
    CloudAnalytics simulatedAnalytics{unheardEvents};

    Session session{core.plugins.credentials};
    User user{core, session};
    ChallengeState challenge;
    TranslationState translations;
    ParseClient client{core.platform, core.settings, session};
    PictureDownloads pictureDownloads{core.platform};
    DownloadManager downloadManager{core};
    RegionHelper regionHelper{core.platform, user, pictureDownloads};
    FacebookV4Manager facebook{core, realOr(core.plugins.facebook, simulatedFacebook)};
    FirebaseBridge firebase{
        core,     dialog,   client, user, realOr(core.plugins.cloudAnalytics, simulatedAnalytics),
        facebook, challenge};
    ParseCloud parseCloud{{core, dialog, client, user, challenge},
                          realOr(core.plugins.google, simulatedGoogle),
                          facebook,
                          regionHelper,
                          pictureDownloads};
};

// m_parts is declared first in the class, so it is filled before the references are bound to what
// it holds.
Online::Online(Core& core, Ui& ui)
    : m_parts(std::make_unique<Parts>(core, ui)), ui(ui), user(m_parts->user),
      challenge(m_parts->challenge), translations(m_parts->translations),
      parseClient(m_parts->client), parseCloud(m_parts->parseCloud), firebase(m_parts->firebase),
      facebook(m_parts->facebook), regionHelper(m_parts->regionHelper),
      pictureDownloads(m_parts->pictureDownloads), downloadManager(m_parts->downloadManager) {}

Online::~Online() = default;

} // namespace virelle
