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
    Section(JsonView value, std::string name) : m_value(value), m_name(std::move(name)) {
        if (value.isPresent() && !value.isObject())
            throw SetupError('"' + m_name + "\" must be an object");
    }

    Section section(std::string_view key) const { return {m_value[key], nameOf(key)}; }

    std::string text(std::string_view key) const {
        const JsonView member = m_value[key];
        if (member.isPresent() && !member.isText())
            throw SetupError('"' + nameOf(key) + "\" must be a string");
        return member.text().value_or("");
    }

private:
    std::string nameOf(std::string_view key) const {
        return (m_name.empty() ? "" : m_name + ".") + std::string(key);
    }

    JsonView m_value;
    std::string m_name;
};

Deployment::Backend readBackend(const Section& backend) {
    return {.url = backend.text("url"),
            .applicationId = backend.text("applicationId"),
            .restKey = backend.text("restKey"),
            .masterKey = backend.text("masterKey")};
}

Deployment readDeployment(const Path& file) {
    const auto text = readFile(file);
    if (!text)
        throw SetupError("cannot be read");
    const auto json = parseJson(*text);
    if (!json || !json->is_object())
        throw SetupError("is not a JSON object");
    const Section root(json, "");
    return {.backend = readBackend(root.section("backend"))};
}

} // namespace

Deployment Deployment::load(const Path& file) {
    try {
        return readDeployment(file);
    } catch (const SetupError& error) {
        throw SetupError("deployment file " + file.string() + ": " + error.what());
    }
}

} // namespace virelle
