#include "drive/Protocol.h"

#include "drive/Driver.h"
#include "engine/Runtime.h"
#include "engine/io/Json.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace virelle {

namespace {

template <typename Value>
Value required(std::optional<Value> value, const std::string& member) {
    if (!value)
        throw std::invalid_argument("\"" + member + "\" is missing or of the wrong type");
    return *value;
}

std::string textOf(JsonView command, const std::string& member) {
    return required(command[member].text(), member);
}

double numberOf(JsonView command, const std::string& member) {
    return required(command[member].number(), member);
}

template <typename Value>
Value choose(JsonView command, const std::string& member,
             const std::map<std::string, Value>& choices) {
    const std::string name = textOf(command, member);
    const auto found = choices.find(name);
    if (found == choices.end())
        throw std::invalid_argument("unknown \"" + member + "\": " + name);
    return found->second;
}

/// To a hundredth, and without a fraction when it has none.
Json tidy(double number) {
    const double rounded = std::round(number * 100) / 100;
    const bool isWhole = rounded == std::trunc(rounded) && std::abs(rounded) < 1e15;
    return isWhole ? Json(static_cast<std::int64_t>(rounded)) : Json(rounded);
}

Json toJson(const SeenObject& object) {
    const Bounds& box = object.box;
    return {{object.kind == SeenObject::Kind::Image ? "image" : "text", object.label},
            {"box", {tidy(box.left), tidy(box.top), tidy(box.right), tidy(box.bottom)}}};
}

Json toJson(const LogEvent& event) {
    Json json{{"at", tidy(event.at.count())}, {"type", event.type}};
    for (const auto& [member, number] : {std::pair{"channel", event.channel},
                                         {"key", event.key},
                                         {"velocity", event.velocity},
                                         {"controller", event.controller},
                                         {"value", event.value},
                                         {"program", event.program}}) {
        if (number)
            json[member] = *number;
    }
    for (const auto& [member, text] :
         {std::pair{"path", event.path}, {"url", event.url}, {"name", event.name}}) {
        if (!text.empty())
            json[member] = text;
    }
    if (event.type == "analytics") {
        Json& attributes = json["attributes"] = Json::object();
        for (const auto& [name, value] : event.attributes)
            attributes[name] = std::visit([](const auto& plain) { return Json(plain); }, value);
    }
    return json;
}

template <typename Item>
Json toJson(const std::vector<Item>& items) {
    Json list = Json::array();
    for (const Item& item : items)
        list.push_back(toJson(item));
    return list;
}

void wait(Driver& driver, JsonView command, Json&) {
    const double time = numberOf(command, "ms");
    if (time < 0)
        throw std::invalid_argument("\"ms\" is negative");
    driver.wait(Milliseconds(time));
}

void touch(Driver& driver, JsonView command, Json&) {
    using enum TouchPhase;
    const auto phase = choose<TouchPhase>(
        command, "phase",
        {{"began", Began}, {"moved", Moved}, {"ended", Ended}, {"cancelled", Cancelled}});
    // A finger named wrongly must not pass for the first one.
    const TouchId id = command["id"].isPresent() ? required(command["id"].integer(), "id") : 1;
    driver.touch(phase, id, {numberOf(command, "x"), numberOf(command, "y")});
}

void key(Driver& driver, JsonView command, Json&) {
    driver.key(choose<Key>(command, "name",
                           {{"back", Key::Back},
                            {"enter", Key::Enter},
                            {"backspace", Key::Backspace},
                            {"selectAll", Key::SelectAll}}));
}

void type(Driver& driver, JsonView command, Json&) {
    if (!driver.type(textOf(command, "text")))
        throw std::invalid_argument("no text field has the focus");
}

void systemEvent(Driver& driver, JsonView command, Json&) {
    driver.system(choose<SystemEvent>(command, "event",
                                      {{"applicationSuspend", SystemEvent::ApplicationSuspend},
                                       {"applicationResume", SystemEvent::ApplicationResume}}));
}

void look(Driver& driver, JsonView, Json& answer) {
    const Screen screen = driver.look();
    answer["scene"] = screen.scene;
    answer["overlay"] = screen.overlay ? Json(*screen.overlay) : Json();
    answer["popups"] = screen.popups;
    answer["width"] = tidy(screen.size.width);
    answer["height"] = tidy(screen.size.height);
    answer["objects"] = toJson(screen.objects);
}

void events(Driver& driver, JsonView, Json& answer) {
    answer["events"] = toJson(driver.log());
}

void shot(Driver& driver, JsonView command, Json&) {
    if (const std::string path = textOf(command, "path"); !driver.shot(path))
        throw std::runtime_error("cannot write " + path);
}

void record(Driver& driver, JsonView command, Json&) {
    if (!command["path"].isPresent())
        driver.stopRecording();
    else if (const std::string path = textOf(command, "path"); !driver.record(path))
        throw std::runtime_error("cannot write " + path);
}

void carryOut(Driver& driver, const std::string& line, Json& answer) {
    const auto json = parseJson(line);
    const JsonView command(json);
    if (!command.isObject())
        throw std::invalid_argument("a command is one JSON object on a line");
    using Action = void (*)(Driver&, JsonView, Json&);
    const auto action = choose<Action>(command, "do",
                                       {{"wait", wait},
                                        {"touch", touch},
                                        {"key", key},
                                        {"type", type},
                                        {"system", systemEvent},
                                        {"look", look},
                                        {"log", events},
                                        {"shot", shot},
                                        {"record", record}});
    action(driver, command, answer);
}

} // namespace

std::string answerCommand(Driver& driver, const std::string& line) {
    Json answer{{"ok", true}};
    try {
        carryOut(driver, line, answer);
    } catch (const std::exception& error) {
        answer = {{"ok", false}, {"error", error.what()}};
    }
    if (driver.hasExited())
        answer["exited"] = true;
    return toJsonText(answer);
}

} // namespace virelle
