/*
 * Turns the deployment file into a Deployment, and throws a SetupError at the first slip. Loading
 * parses the whole text, wraps the root object in a Section and hands a named subsection to one
 * small reader for each part. Each Section carries its dotted path from the root, so an error
 * raised deep in the file still says where it happened. Absent members become empty texts, while
 * members of the wrong type are errors. The loading entry point adds the file's name to whatever
 * message comes up.
 */
#include "engine/system/Deployment.h"

#include "engine/io/Json.h"
#include "engine/system/SetupError.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

/// One object of the file. Whoever deploys must hear of a slip, so unlike the app's own files this
/// is read strictly. Messages name the member and never show its value, which may be a key.
class Section {
public:
    // An absent value is accepted, so a deployment may leave out a whole section that it has no
    // use for. A value that is there but is not an object, such as "backend": "x", throws at once,
    // before any member is looked up.
    Section(JsonView value, std::string name) : m_value(value), m_name(std::move(name)) {
        if (value.isPresent() && !value.isObject())
            throw SetupError('"' + m_name + "\" must be an object");
    }

    // The child gets its full path along with its value, so its own errors need no help from the
    // caller.
    Section section(std::string_view key) const { return {m_value[key], nameOf(key)}; }

    // Absent and empty come out alike, as the empty text that marks a service as not configured. A
    // number or a list is not converted but throws, so a port written as 8080 without quotes is
    // reported.
    std::string text(std::string_view key) const {
        const JsonView member = m_value[key];
        if (member.isPresent() && !member.isText())
            throw SetupError('"' + nameOf(key) + "\" must be a string");
        return member.text().value_or("");
    }

    /// A member that must not be there, such as a key that only a server may hold.
    void refuse(std::string_view key, std::string_view reason) const {
        // Presence alone is enough to throw: the type and the content are not looked at, so even
        // an empty text under this key is refused.
        if (m_value[key].isPresent())
            throw SetupError('"' + nameOf(key) + "\" " + std::string(reason));
    }

    // An absent list gives an empty vector. Each item becomes a Section of its own, so an item
    // that is not an object throws from the constructor.
    std::vector<Section> list(std::string_view key) const {
        const JsonView member = m_value[key];
        if (member.isPresent() && !member.isArray())
            throw SetupError('"' + nameOf(key) + "\" must be a list");
        std::vector<Section> sections;
        // The name is built before the item is added, so the size is still the item's own index.
        // The first is "otherApps[0]", and a bad icon in the second is reported as
        // "otherApps[1].icon".
        for (const JsonView item : member.items())
            sections.emplace_back(item, nameOf(key) + "[" + std::to_string(sections.size()) + "]");
        return sections;
    }

private:
    // The root has an empty name and adds no dot: "backend" under the root stays "backend", and
    // "url" under that becomes "backend.url".
    std::string nameOf(std::string_view key) const {
        return (m_name.empty() ? "" : m_name + ".") + std::string(key);
    }

    JsonView m_value;
    std::string m_name;
};

// Whoever copies the app has its deployment, so a key that passes every check stays out of it.
constexpr std::string_view serverOnly = "stays with the server: a player signs in instead";

// Serves both the own and the hosted backend, so a master key is refused in either section. The
// refusal comes first, before any other member is read.
Deployment::Backend readBackend(const Section& backend) {
    backend.refuse("masterKey", serverOnly);
    return {.url = backend.text("url"),
            .applicationId = backend.text("applicationId"),
            .restKey = backend.text("restKey")};
}

Deployment::Storage readStorage(const Section& storage) {
    storage.refuse("uploadKey", serverOnly);
    return {.url = storage.text("url")};
}

// The client's members stand directly in the provider's section, beside members such as
// "profileUrl". There is no nested "client" object in the file, although the struct has one.
Deployment::OAuthClient readClient(const Section& provider) {
    return {.clientId = provider.text("clientId"),
            .clientSecret = provider.text("clientSecret"),
            .authorizationUrl = provider.text("authorizationUrl"),
            .tokenUrl = provider.text("tokenUrl")};
}

Deployment::Google readGoogle(const Section& google) {
    return {.client = readClient(google), .profileUrl = google.text("profileUrl")};
}

Deployment::Facebook readFacebook(const Section& facebook) {
    return {.client = readClient(facebook),
            .graphUrl = facebook.text("graphUrl"),
            .dialogUrl = facebook.text("dialogUrl"),
            .rankPictureUrl = facebook.text("rankPictureUrl")};
}

Deployment::Country readCountry(const Section& country) {
    return {.locationUrl = country.text("locationUrl"),
            .namesUrl = country.text("namesUrl"),
            .flagsUrl = country.text("flagsUrl")};
}

Deployment::Analytics readAnalytics(const Section& analytics) {
    return {.url = analytics.text("url"), .trackingId = analytics.text("trackingId")};
}

Deployment::Publisher readPublisher(const Section& publisher) {
    return {.name = publisher.text("name"),
            .rightsNotice = publisher.text("rightsNotice"),
            .webSite = publisher.text("webSite"),
            .supportEmail = publisher.text("supportEmail")};
}

Deployment::Links readLinks(const Section& links) {
    return {.storePage = links.text("storePage"),
            .publisherStorePage = links.text("publisherStorePage"),
            .howToPlay = links.text("howToPlay"),
            .socialPage = links.text("socialPage"),
            .socialPageInApp = links.text("socialPageInApp"),
            .testers = links.text("testers"),
            .termsOfService = links.text("termsOfService"),
            .songProvider = links.text("songProvider"),
            .soundFont = links.text("soundFont")};
}

// The database's secret is accepted only in the harness section, under the name "databaseSecret".
Deployment::Database readDatabase(const Section& database) {
    database.refuse("secret", serverOnly);
    return {.url = database.text("url")};
}

Deployment::Identity readIdentity(const Section& identity) {
    return {.url = identity.text("url"),
            .tokenUrl = identity.text("tokenUrl"),
            .apiKey = identity.text("apiKey"),
            .authHandler = identity.text("authHandler")};
}

std::vector<Deployment::OtherApp> readOtherApps(const std::vector<Section>& list,
                                                const Path& folder) {
    // Picture names are relative to the folder of the deployment file, not to the working
    // directory. An empty name must stay an empty path: joined to the folder, it would give the
    // folder itself and no longer read as "no picture".
    const auto picture = [&](const std::string& name) {
        return name.empty() ? Path() : folder / name;
    };
    std::vector<Deployment::OtherApp> apps;
    for (const Section& app : list) {
        apps.push_back({.name = app.text("name"),
                        .storeId = app.text("storeId"),
                        .storePage = app.text("storePage"),
                        .icon = picture(app.text("icon")),
                        .banner = picture(app.text("banner"))});
    }
    return apps;
}

// Unlike the sections above, this one refuses nothing: the master key and the database secret are
// read here as plain texts.
Deployment::Harness readHarness(const Section& harness) {
    return {.probeUrl = harness.text("probeUrl"),
            .masterKey = harness.text("masterKey"),
            .databaseSecret = harness.text("databaseSecret"),
            .classesUrl = harness.text("classesUrl"),
            .classesApplicationId = harness.text("classesApplicationId"),
            .classesRestKey = harness.text("classesRestKey"),
            .pushUrl = harness.text("pushUrl"),
            .pushRestKey = harness.text("pushRestKey"),
            .pushAppId = harness.text("pushAppId"),
            .peopleUrl = harness.text("peopleUrl"),
            .peopleApiKey = harness.text("peopleApiKey"),
            .peoplePersonId = harness.text("peoplePersonId"),
            .feedbackSite = harness.text("feedbackSite"),
            .forumId = harness.text("forumId"),
            .socialNetworkId = harness.text("socialNetworkId"),
            .cloudUserId = harness.text("cloudUserId"),
            .translatorName = harness.text("translatorName"),
            .translatorEmail = harness.text("translatorEmail")};
}

// Messages thrown from here leave out the file's name, as the caller puts it in front. They are
// therefore worded to follow it, as in "cannot be read".
Deployment readDeployment(const Path& file) {
    const auto text = readFile(file);
    if (!text)
        throw SetupError("cannot be read");
    const auto json = parseJson(*text);
    // Text that does not parse and valid JSON of another kind, such as a list at the top, end in
    // the same message.
    if (!json || !json->is_object())
        throw SetupError("is not a JSON object");
    const Section root(json, "");
    // The initializers run in the order written, so a file with several slips reports the first in
    // this order, not the first in the file. Correcting it brings up the next.
    return {.backend = readBackend(root.section("backend")),
            .hostedBackend = readBackend(root.section("hostedBackend")),
            .storage = readStorage(root.section("storage")),
            .remoteConfig = {root.section("remoteConfig").text("url")},
            .database = readDatabase(root.section("database")),
            .identity = readIdentity(root.section("identity")),
            .addressProbe = root.text("addressProbe"),
            .google = readGoogle(root.section("google")),
            .facebook = readFacebook(root.section("facebook")),
            .country = readCountry(root.section("country")),
            .analytics = readAnalytics(root.section("analytics")),
            .publisher = readPublisher(root.section("publisher")),
            .links = readLinks(root.section("links")),
            .otherApps = readOtherApps(root.list("otherApps"), file.parent_path()),
            .harness = readHarness(root.section("harness")),
            .translation = {root.section("translation").text("usernamePrefix"),
                            root.section("translation").text("usernameSuffix")}};
}

} // namespace

// The list is written out by hand, so a member added to the struct is included only once it is
// added here as well. The order carries no meaning, and a value that occurs twice is kept twice.
std::vector<std::string> Deployment::values() const {
    std::vector<std::string> all{backend.url,
                                 backend.applicationId,
                                 backend.restKey,
                                 hostedBackend.url,
                                 hostedBackend.applicationId,
                                 hostedBackend.restKey,
                                 storage.url,
                                 remoteConfig.url,
                                 database.url,
                                 identity.url,
                                 identity.tokenUrl,
                                 identity.apiKey,
                                 identity.authHandler,
                                 addressProbe,
                                 google.profileUrl,
                                 facebook.graphUrl,
                                 facebook.dialogUrl,
                                 facebook.rankPictureUrl,
                                 country.locationUrl,
                                 country.namesUrl,
                                 country.flagsUrl,
                                 analytics.url,
                                 analytics.trackingId,
                                 harness.probeUrl,
                                 harness.masterKey,
                                 harness.databaseSecret,
                                 harness.feedbackSite,
                                 harness.forumId,
                                 harness.classesUrl,
                                 harness.classesApplicationId,
                                 harness.classesRestKey,
                                 harness.pushUrl,
                                 harness.pushRestKey,
                                 harness.pushAppId,
                                 harness.peopleUrl,
                                 harness.peopleApiKey,
                                 harness.peoplePersonId,
                                 harness.socialNetworkId,
                                 harness.cloudUserId,
                                 harness.translatorName,
                                 harness.translatorEmail};
    // Both providers share the client struct, so pointers to its four members cover them in one
    // loop.
    for (const OAuthClient* client : {&google.client, &facebook.client}) {
        for (const std::string* value : {&client->clientId, &client->clientSecret,
                                         &client->authorizationUrl, &client->tokenUrl})
            all.push_back(*value);
    }
    // Services that are not configured leave empty texts behind. An empty text is found at every
    // position of any line, so it would be useless as something to search for and hide.
    std::erase_if(all, [](const std::string& value) { return value.empty(); });
    return all;
}

Deployment Deployment::load(const Path& file) {
    // Only a SetupError is caught and rethrown with the file's name; any other exception passes
    // through unchanged. A finished message reads: deployment file app.json: "backend.url" must be
    // a string.
    try {
        return readDeployment(file);
    } catch (const SetupError& error) {
        throw SetupError("deployment file " + file.string() + ": " + error.what());
    }
}

} // namespace virelle
