#pragma once

#include "engine/base/Time.h"
#include "engine/net/Url.h"

#include <cstdint>
#include <optional>
#include <string>

namespace virelle {

/// How much an answer may bring and how long it may take. Past either it fails like a broken
/// connection, and nothing of it is kept. Each kind of request that the app makes has its own.
struct ReplyBounds {
    /// The most bytes that the answer may bring, into memory or into a file. They are counted as
    /// they arrive, so an answer that announces no length, or streams forever, ends here too.
    std::int64_t sizeLimit = 16 * 1024 * 1024;
    /// The longest silence: a broken connection often just goes quiet.
    Milliseconds silence = 30s;
    /// From sending the request until the whole answer is in, however steadily it trickles.
    Milliseconds deadline = 60s;

    /// A call that answers JSON: the backend, the database, the identity service, the remote
    /// configuration and the country lookup. Even the largest, the list of shared songs, stays far
    /// below the limit, and a minute lets it through a poor mobile line.
    static const ReplyBounds json;
    /// A picture fetched (an avatar, a flag, a screenshot), or any file sent. Pictures load behind
    /// the screen, and a rank picture or a recording sent over a slow uplink takes longest.
    static const ReplyBounds picture;
    /// A song file fetched or sent: some kilobytes of MIDI, while the player waits.
    static const ReplyBounds song;
    /// The high-quality SoundFont, some hundred megabytes. A line that still brings bytes is
    /// given two hours, which lets 140 MB through at about 160 kbit/s; one that goes quiet for a
    /// minute has failed, so a dead connection is not waited for as long.
    static const ReplyBounds soundFont;
};

inline constexpr ReplyBounds ReplyBounds::json{};
inline constexpr ReplyBounds ReplyBounds::picture{.deadline = 120s};
inline constexpr ReplyBounds ReplyBounds::song{};
inline constexpr ReplyBounds ReplyBounds::soundFont{
    .sizeLimit = std::int64_t{1} << 30, .silence = 60s, .deadline = 2h};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    NameValuePairs headers;
    std::string body;
    /// Set it when the address, a header or the body holds a key, a token or a password. Such a
    /// request goes only over HTTPS or to loopback, and follows no redirect to another origin.
    bool carriesKeys = false;
    /// What the answer may bring and how long it may take.
    ReplyBounds bounds = ReplyBounds::json;
};

struct HttpResponse {
    /// No complete answer came, or a download could not be stored. A 404 or a 500 is an answer.
    bool isError = false;
    /// Why not; it never quotes the address, so it may be logged.
    std::string errorMessage;
    /// The answer was, or announced itself, longer than its bounds allow.
    bool isTooLong = false;
    int status = 0;
    /// With their names in lower case.
    NameValuePairs headers;
    std::string body;

    /// A complete answer with a 2xx status. For a download: the file is in place.
    bool isSuccess() const { return !isError && status / 100 == 2; }
};

struct TransferProgress {
    std::int64_t bytesTransferred = 0;
    /// Absent when the server does not say.
    std::optional<std::int64_t> bytesEstimated;
};

} // namespace virelle
