/*
 * Turns the settings to and from JSON through one list of members per record. Each describe
 * function hands a record's members to either a Reader or a Writer, so the names are the same in
 * both directions. readSettings starts from the defaults, takes what it can read and then cuts or
 * clamps some values. writeSettings lays the current values over the JSON loaded before, so keys
 * it doesn't know survive.
 */
#include "core/settings/SettingsJson.h"

#include "music/ViolinNotes.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace virelle {

namespace {

constexpr int modeCount = 3;
constexpr int stringsPositionCount = 3;
constexpr int mostVoicings = 1000;
constexpr int highestStop = 48;

// Each record names its members once, for reading and for writing. `value` is one that may be
// missing, `required` one without which the record is void, and `index` one that is stored from 1.

void describe(auto& fields, NoteScales& scales) {
    fields.required("chordType", scales.chordType);
    fields.required("scaleType", scales.scaleType);
}

void describe(auto& fields, PlayAreaHandle& handle) {
    fields.required("x", handle.x);
    fields.required("y", handle.y);
}

// With just one of the two numbers the record is void, so remainDailySong stays absent rather than
// counting from 0.
void describe(auto& fields, ChallengeCountdown& countdown) {
    fields.required("server", countdown.server);
    fields.required("device", countdown.device);
}

void describe(auto& fields, FoundFile& file) {
    fields.required("name", file.name);
    fields.value("path", file.path);
    fields.value("extension", file.extension);
    fields.value("size", file.size);
    fields.value("isResource", file.isResource);
}

// An index out of range keeps the record's default, but a chord whose notes can't be read is void
// and drops out of chordsTable.
void describe(auto& fields, ChordRecord& chord) {
    fields.index("rootIndex", chord.rootIndex, ChordRecord::rootCount);
    fields.index("typeIndex", chord.typeIndex, ChordRecord::typeCount);
    fields.index("chordIndex", chord.chordIndex, mostVoicings);
    fields.value("root", chord.root);
    fields.value("type", chord.type);
    fields.value("shortName", chord.shortName);
    fields.required("notes", chord.notes);
}

// isDailyFree is left out: it is true for a day, and a favourite would carry it for ever.
void describe(auto& fields, SongRecord& song) {
    fields.required("file", song.file);
    fields.value("title", song.title);
    fields.value("author", song.author);
    fields.value("level", song.level);
    fields.value("unlockLevel", song.unlockLevel);
    fields.value("chordType", song.chordType);
    fields.value("scaleType", song.scaleType);
    fields.value("viola", song.viola);
    fields.value("cello", song.cello);
    fields.value("chordViola", song.chordViola);
    fields.value("scaleViola", song.scaleViola);
    fields.value("chordCello", song.chordCello);
    fields.value("scaleCello", song.scaleCello);
    fields.value("baseDir", song.baseDir);
    fields.value("localPath", song.localPath);
    fields.value("isRecord", song.isRecord);
    fields.value("isTutorial", song.isTutorial);
    fields.value("isShared", song.isShared);
    fields.value("songId", song.songId);
    fields.value("songPath", song.songPath);
    fields.value("revision", song.revision);
}

void describePreferences(auto& fields, SettingValues& settings) {
    fields.value("instrument", settings.instrument);
    fields.value("handOption", settings.handOption);
    fields.value("language", settings.language);
    fields.value("lastMode", settings.lastMode);
    fields.index("modeSelected", settings.modeSelected, modeCount);
    // The count comes from the list itself, so a stored position past its end is refused and the
    // default 0 stays.
    fields.index("noteNamingIndex", settings.noteNamingIndex, std::ssize(ViolinNotes::list()));
    fields.value("noteScales", settings.noteScales);
    fields.value("stringOptIndex", settings.stringOptIndex);
    fields.value("funModeStringOptIndex", settings.funModeStringOptIndex);
    fields.value("zoomPlayNote", settings.zoomPlayNote);
    fields.value("zoomHaveFun", settings.zoomHaveFun);
    fields.value("zoomNewChord", settings.zoomNewChord);
    fields.value("zoomNewChordTab", settings.zoomNewChordTab);
    fields.value("chordsTable", settings.chordsTable);
    fields.value("soundfontFile", settings.soundfontFile);
    fields.value("playNoteVibrate", settings.playNoteVibrate);
    fields.value("receiveNotification", settings.receiveNotification);
    fields.value("favoriteSongs", settings.favoriteSongs);
    fields.value("playLastMode", settings.playLastMode);
    fields.value("parseServerUrl", settings.parseServerUrl);
}

void describeHistory(auto& fields, SettingValues& settings) {
    fields.value("recentPlayed", settings.recentPlayed);
    fields.value("playedNewSong", settings.playedNewSong);
    fields.value("dailySong", settings.dailySong);
    fields.value("dailySongStartedTime", settings.dailySongStartedTime);
    fields.value("dayShowPopupDailySong", settings.dayShowPopupDailySong);
    fields.value("remainDailySong", settings.remainDailySong);
    fields.value("askToReceiveNotification", settings.askToReceiveNotification);
    fields.value("runAppFirstTime", settings.runAppFirstTime);
    fields.value("showLanguagePopup", settings.showLanguagePopup);
    fields.value("showTutorialPlayFun", settings.showTutorialPlayFun);
    fields.value("showTutorialPlayNote", settings.showTutorialPlayNote);
    fields.value("showVideoHowToPlay", settings.showVideoHowToPlay);
    fields.value("completePlayFunTutorial", settings.completePlayFunTutorial);
    fields.value("tutorialOpenSongBook", settings.tutorialOpenSongBook);
    fields.value("tutorialSelectSong", settings.tutorialSelectSong);
    fields.value("tutorialSelectSongBook", settings.tutorialSelectSongBook);
    fields.value("showNewFeature", settings.showNewFeature);
}

// A member of SettingValues that neither list names is not loaded or saved. No member here is
// required, so one bad value doesn't void the rest.
void describe(auto& fields, SettingValues& settings) {
    describePreferences(fields, settings);
    describeHistory(fields, settings);
}

/// Fills a record from a JSON object. Each `read` leaves its target alone when it answers false.
class Reader {
public:
    // Fills a fresh record and hands it to the target only at the end, so a record that turns out
    // void halfway leaves the target untouched. A missing member gets the default of its type, not
    // what the target held before.
    template <typename Record>
    static bool read(JsonView json, Record& target) {
        Record record;
        Reader reader(json);
        describe(reader, record);
        return json.isObject() && reader.m_isComplete && take(std::optional(record), target);
    }

    void value(const char* key, auto& target) { read(m_object[key], target); }
    // The &= still reads the value when an earlier one has failed; one failure is enough to void
    // the record.
    void required(const char* key, auto& target) { m_isComplete &= read(m_object[key], target); }
    void index(const char* key, int& target, long count) {
        take(readIndex(m_object[key], count), target);
    }

private:
    explicit Reader(JsonView object) : m_object(object) {}

    template <typename Value, typename Target>
    static bool take(std::optional<Value> value, Target& target) {
        if (value)
            target = static_cast<Target>(std::move(*value));
        return value.has_value();
    }

    static std::optional<int> readIndex(JsonView json, long count) {
        // A missing number counts as 0 and fails the lower bound. With a count of 3, a stored 1
        // gives 0, 3 gives 2, and 4 gives nothing.
        const int number = json.integer().value_or(0);
        return number >= 1 && number <= count ? std::optional(number - 1) : std::nullopt;
    }

    static bool read(JsonView json, bool& target) { return take(json.flag(), target); }
    static bool read(JsonView json, int& target) { return take(json.integer(), target); }
    static bool read(JsonView json, std::int64_t& target) { return take(json.integer64(), target); }
    static bool read(JsonView json, double& target) { return take(json.number(), target); }
    static bool read(JsonView json, std::string& target) { return take(json.text(), target); }
    static bool read(JsonView json, std::filesystem::path& to) { return take(json.text(), to); }

    static bool read(JsonView json, Instrument& target) {
        return take(instrumentFromNumber(json.integer().value_or(0)), target);
    }

    static bool read(JsonView json, StringsPosition& target) {
        return take(readIndex(json, stringsPositionCount), target);
    }

    // Never fails: a missing or unknown text means the right hand, whatever the target held.
    static bool read(JsonView json, Hand& target) {
        target = json.text() == "left" ? Hand::Left : Hand::Right;
        return true;
    }

    static bool read(JsonView json, ChordNotes& target) {
        if (json.items().size() != target.size())
            return false;
        for (std::size_t string = 0; string < target.size(); ++string) {
            const auto stop = json.at(string).integer();
            // An empty optional is less than 0, so a text such as the Writer's "x" fails the first
            // test and leaves the string without a stop, as does a number above highestStop.
            target[string] = stop >= 0 && stop <= highestStop ? stop : std::nullopt;
        }
        return true;
    }

    static bool read(JsonView json, std::pair<std::string, std::string>& target) {
        // The second text is checked before the first is stored, so a half-readable pair leaves
        // the target alone.
        return json.at(1).text() && read(json.at(0), target.first) &&
               read(json.at(1), target.second);
    }

    template <typename Value>
    static bool read(JsonView json, std::optional<Value>& target) {
        // Reading into a local value keeps an unreadable one from making the optional present.
        Value value{};
        if (!read(json, value))
            return false;
        target = std::move(value);
        return true;
    }

    // Skips the items that can't be read and keeps the others in order, so one damaged favourite
    // doesn't cost the whole list. Items are appended, which relies on the target starting empty.
    template <typename Item>
    static bool read(JsonView json, std::vector<Item>& target) {
        for (const JsonView element : json.items()) {
            if (Item item; read(element, item))
                target.push_back(std::move(item));
        }
        return json.isArray();
    }

    JsonView m_object;
    bool m_isComplete = true;
};

/// Turns a record into a JSON object, in which an absent member is null.
class Writer {
public:
    template <typename Record>
    static Json withoutNulls(const Record& record) {
        return write(record);
    }

    // Takes its own copy because describe wants a record that it may change. Nulls stay in at this
    // level, where writeSettings needs them to tell which keys to remove.
    template <typename Record>
    static Json withNulls(Record record) {
        Writer writer;
        describe(writer, record);
        return std::move(writer.m_object);
    }

    void value(const char* key, const auto& source) { m_object[key] = write(source); }
    void required(const char* key, const auto& source) { value(key, source); }
    // Undoes the shift of Reader::index: modeSelected 1 is stored as 2 and read back as 1. The
    // count matters only for reading.
    void index(const char* key, int source, long) { value(key, source + 1); }

private:
    template <typename Value>
    static Json write(const Value& value) {
        // Records are aggregates and go through their describe function, while strings, numbers
        // and pairs convert to JSON directly. A nested record loses its nulls here.
        if constexpr (std::is_aggregate_v<Value>) {
            Json object = withNulls(value);
            std::erase_if(object.get_ref<Json::object_t&>(),
                          [](const auto& member) { return member.second.is_null(); });
            return object;
        } else {
            return value;
        }
    }

    static Json write(Instrument instrument) { return instrumentNumber(instrument); }
    static Json write(StringsPosition position) { return static_cast<int>(position) + 1; }
    static Json write(Hand hand) { return hand == Hand::Left ? "left" : "right"; }

    static Json write(const ChordNotes& notes) {
        Json list = Json::array();
        // A string without a stop becomes "x", which keeps the list at its full length, as the
        // Reader demands.
        for (const std::optional<int>& stop : notes)
            list.push_back(stop ? Json(*stop) : Json("x"));
        return list;
    }

    template <typename Value>
    static Json write(const std::optional<Value>& value) {
        return value ? write(*value) : Json();
    }

    template <typename Item>
    static Json write(const std::vector<Item>& items) {
        Json list = Json::array();
        for (const Item& item : items)
            list.push_back(write(item));
        return list;
    }

    Json m_object = Json::object();
};

void keepFirst(auto& list, std::size_t count) {
    // The smaller of the two sizes is taken because resize would otherwise pad a short list with
    // empty items.
    list.resize(std::min(list.size(), count));
}

} // namespace

SettingValues readSettings(JsonView stored) {
    SettingValues values;
    // The answer can be ignored: on anything but an object the defaults stay.
    Reader::read(stored, values);
    keepFirst(values.recentPlayed, SettingValues::mostRecentSongs);
    if (values.chordsTable)
        keepFirst(*values.chordsTable, SettingValues::mostChords);
    if (values.zoomPlayNote)
        values.zoomPlayNote = std::clamp(*values.zoomPlayNote, -1.0, 1.0);
    return values;
}

Json writeSettings(const SettingValues& values, JsonView stored) {
    // Both objects come from the same describe functions with their nulls kept, so each key of
    // current also exists in defaults, as the lookup below needs.
    const Json defaults = Writer::withNulls(SettingValues());
    const Json current = Writer::withNulls(values);
    Json result = stored.isObject() ? stored.json() : Json::object();
    // An absent value removes its key, or the old one would return on the next load. A default is
    // written only over a key that the file has: with modeSelected at its default, stored as 2, a
    // file without the key stays without it, while a stored 3 is replaced.
    for (const auto& [key, value] : current.items()) {
        if (value.is_null())
            result.erase(key);
        else if (result.contains(key) || value != defaults[key])
            result[key] = value;
    }
    return result;
}

Json writeSongRecord(const SongRecord& song) {
    return Writer::withoutNulls(song);
}

} // namespace virelle
