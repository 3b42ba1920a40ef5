#pragma once

#include "engine/base/Callback.h"

namespace virelle {

class CloudAnalytics;
class Core;
class CredentialStore;
class Database;
class Dialog;
class ParseClient;
class User;
struct ChallengeState;

/// The callbacks of the identity-era sign-in under way.
struct PendingSignIn {
    /// Runs once the new record is in place.
    Callback<> signIn;
    /// Runs once the account has been brought in step with the database.
    Callback<> accountInfo;
};

/// What the identity-era account operations work with.
struct IdentityContext {
    Core& core;
    Dialog& dialog;
    User& user;
    Database& database;
    CredentialStore& credentials;
    ParseClient& client;
    CloudAnalytics& analytics;
    PendingSignIn& pending;
    ChallengeState& challenge;

    /// Hides the activity indicator and runs the pending sign-in callback once.
    void signInDone() const;
    /// The query-error dialog.
    void showQueryError() const;
    /// The player's database id, while an identity-era account is in the record.
    const std::optional<std::string>& firebaseId() const;
};

/// Names of the secrets that a quick sign-in reuses, in the credential storage.
namespace identitySecret {
inline constexpr char accessToken[] = "identity.accessToken";
inline constexpr char authCode[] = "identity.authCode";
inline constexpr char password[] = "identity.password";
} // namespace identitySecret

} // namespace virelle
