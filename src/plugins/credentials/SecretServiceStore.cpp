/*
 * Keeps secrets in the desktop's Secret Service through libsecret's blocking calls, and chooses
 * between that store and the file store. The connection is probed once when the store is made;
 * afterwards load, save and erase address items by the schema and a "name" attribute.
 */
#include "plugins/credentials/SecretServiceStore.h"

#include "plugins/credentials/FileCredentialStore.h"

#include <libsecret/secret.h>

namespace virelle {

namespace {

const SecretSchema& schema() {
    // The attributes left out are zero, which ends the list for libsecret.
    static const SecretSchema schema{.name = "org.virelle.ViolinVirelle.Secret",
                                     .flags = SECRET_SCHEMA_NONE,
                                     .attributes = {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}}};
    return schema;
}

/// Takes the error of a call, which never holds the secret, and tells whether there was one.
bool failed(GError* error) {
    if (!error)
        return false;
    g_error_free(error);
    return true;
}

} // namespace

std::unique_ptr<SecretServiceStore> SecretServiceStore::connect() {
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (failed(error) || !service)
        return nullptr;
    // The service was fetched as a probe; the later calls find it themselves, so this reference is
    // released.
    g_object_unref(service);
    return std::unique_ptr<SecretServiceStore>(new SecretServiceStore());
}

std::optional<std::string> SecretServiceStore::load(const std::string& name) {
    GError* error = nullptr;
    gchar* secret =
        secret_password_lookup_sync(&schema(), nullptr, &error, "name", name.c_str(), nullptr);
    // A null secret without an error means that no item matches.
    if (failed(error) || !secret)
        return std::nullopt;
    std::string value(secret);
    secret_password_free(secret);
    return value;
}

bool SecretServiceStore::save(const std::string& name, const std::string& secret) {
    GError* error = nullptr;
    const std::string label = "Violin Virelle: " + name;
    // An item with the same name is replaced, not added beside the old one. The final nullptr ends
    // the attribute list.
    const bool isKept =
        secret_password_store_sync(&schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                   secret.c_str(), nullptr, &error, "name", name.c_str(), nullptr);
    return !failed(error) && isKept;
}

void SecretServiceStore::erase(const std::string& name) {
    GError* error = nullptr;
    secret_password_clear_sync(&schema(), nullptr, &error, "name", name.c_str(), nullptr);
    // Called to free the error; the result is dropped, as erase reports nothing.
    failed(error);
}

std::shared_ptr<CredentialStore> makeCredentialStore(const Path& documents, const Log& log) {
    // Should the service fail later, its store does not fall back to the file.
    if (auto desktop = SecretServiceStore::connect())
        return desktop;
    return std::make_shared<FileCredentialStore>(documents / FileCredentialStore::fileName, log);
}

} // namespace virelle
