#pragma once

#include "engine/io/Files.h"

#include <string>

namespace virelle {

/// Every outside address, id and key, from the deployment file. None is built in: an empty text
/// means that its service is not configured.
struct Deployment {
    /// A signed-in player's calls carry the session that signing in gave; no key of the app's
    /// reaches beyond what any player may do.
    struct Backend {
        std::string url;
        std::string applicationId;
        std::string restKey;
    };
    struct Storage {
        std::string url;
    };
    struct Service {
        std::string url;
    };
    /// Its requests bear the player's identity sign-in; its secret stays with the server.
    struct Database {
        std::string url;
    };
    struct Identity {
        /// Accounts, and the token service that renews their sign-in.
        std::string url;
        std::string tokenUrl;
        std::string apiKey;
        /// Named as the place where a social sign-in returns.
        std::string authHandler;
    };
    struct OAuthClient {
        std::string clientId;
        std::string clientSecret;
        std::string authorizationUrl;
        std::string tokenUrl;
    };
    struct Google {
        OAuthClient client;
        std::string profileUrl;
    };
    struct Facebook {
        OAuthClient client;
        std::string graphUrl;
        std::string dialogUrl;
        /// The picture of a post that brings none.
        std::string rankPictureUrl;
    };
    struct Country {
        std::string locationUrl;
        std::string namesUrl;
        std::string flagsUrl;
    };
    struct Analytics {
        std::string url;
        std::string trackingId;
    };
    struct Publisher {
        std::string name;
        std::string rightsNotice;
        std::string webSite;
        std::string supportEmail;
    };
    struct Links {
        std::string storePage;
        std::string publisherStorePage;
        std::string howToPlay;
        std::string socialPage;
        /// The same page in the social network's own app.
        std::string socialPageInApp;
        std::string testers;
        std::string termsOfService;
        std::string songProvider;
        /// The high-quality SoundFont, for when the backend names none.
        std::string soundFont;
    };
    struct OtherApp {
        std::string name;
        std::string storeId;
        std::string storePage;
        /// Picture files; empty when the app has none.
        Path icon;
        Path banner;
    };

    /// What only the developer harness uses.
    struct Harness {
        /// A second server of the backend, probed at each start of the harness.
        std::string probeUrl;
        /// The own backend's master key, which goes only to the own backend.
        std::string masterKey;
        /// The realtime database's secret, which the harness's database calls bear.
        std::string databaseSecret;
        /// A further application on the second server, with its own keys.
        std::string classesUrl;
        std::string classesApplicationId;
        std::string classesRestKey;
        /// The push vendor's REST interface, its key and the app that a test notification targets.
        std::string pushUrl;
        std::string pushRestKey;
        std::string pushAppId;
        /// The people-list interface, its key and the person whose list is read.
        std::string peopleUrl;
        std::string peopleApiKey;
        std::string peoplePersonId;
        std::string feedbackSite;
        std::string forumId;
        /// Fixtures of the facade calls: a social-network id, a realtime-database user id and a
        /// translator who signs up.
        std::string socialNetworkId;
        std::string cloudUserId;
        std::string translatorName;
        std::string translatorEmail;
    };

    Backend backend;
    /// The hosted backend service, which has keys of its own.
    Backend hostedBackend;
    Storage storage;
    Service remoteConfig;
    /// The realtime database.
    Database database;
    Identity identity;
    /// The host at which a socket is aimed to learn the device's own address; nothing is sent.
    std::string addressProbe;
    Google google;
    Facebook facebook;
    Country country;
    Analytics analytics;
    Publisher publisher;
    Links links;
    std::vector<OtherApp> otherApps;
    Harness harness;
    /// The characters around a translator's e-mail address in the user name derived from it.
    struct Translation {
        std::string usernamePrefix;
        std::string usernameSuffix;
    } translation;

    /// Every address, id and key that the file gave, for a log that must show none of them.
    std::vector<std::string> values() const;

    /// Throws SetupError when the file cannot be read or is malformed.
    static Deployment load(const Path& file);
};

} // namespace virelle
