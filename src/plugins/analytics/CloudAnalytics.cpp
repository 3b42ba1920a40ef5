/*
 * Gives the standard events their names and attributes and passes them through log to the shared
 * Analytics signal. Nothing is remembered between calls.
 */
#include "plugins/analytics/CloudAnalytics.h"

namespace virelle {

CloudAnalytics::CloudAnalytics(Analytics& analytics) : m_analytics(analytics) {}

void CloudAnalytics::logEventAppOpen() {
    log("app_open");
}

void CloudAnalytics::logEventSignUp() {
    log("sign_up");
}

void CloudAnalytics::logEventTutorialBegin() {
    log("tutorial_begin");
}

void CloudAnalytics::logEventTutorialComplete() {
    log("tutorial_complete");
}

void CloudAnalytics::logEventSelectContent(const std::string& contentType,
                                           const std::string& itemId) {
    log("select_content", {{"content_type", contentType}, {"item_id", itemId}});
}

void CloudAnalytics::logEventPostScore(double score, int level, const std::string& character) {
    // AnalyticsValue holds a string or a double and does not accept an int, since that conversion
    // could narrow; hence the cast.
    log("post_score",
        {{"score", score}, {"level", static_cast<double>(level)}, {"character", character}});
}

void CloudAnalytics::logEvenLevelUp(int level) {
    log("level_up", {{"level", static_cast<double>(level)}});
}

// A property travels as an ordinary event whose single attribute has the property's name as its
// key.
void CloudAnalytics::setUserProperty(const std::string& name, AnalyticsValue value) {
    log("user_property", {{name, std::move(value)}});
}

// The kind is left at its default, Named, so the uploader packs the attributes into the label.
void CloudAnalytics::log(std::string name, AnalyticsAttributes attributes) {
    m_analytics.recorded.emit({std::move(name), std::move(attributes)});
}

} // namespace virelle
