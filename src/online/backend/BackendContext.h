#pragma once

namespace virelle {

class Core;
class Dialog;
class ParseClient;
class User;
struct ChallengeState;

/// What the parts of ParseCloud work with.
struct BackendContext {
    Core& core;
    Dialog& dialog;
    ParseClient& client;
    User& user;
    ChallengeState& challenge;

    /// The one message for any failure of the backend. The loading scene stays undisturbed.
    void showErrorDialog() const;
};

} // namespace virelle
