/*
 * Spells MIDI keys in one of several naming systems and works out how wide the semitone steps on a
 * string are. An object holds just a pointer into the static list of systems, so copies are cheap
 * and stay valid. All names go through spell, with or without an octave.
 */
#include "music/ViolinNotes.h"

#include <algorithm>
#include <cmath>

namespace virelle {
namespace {

constexpr int semitones = 12;
constexpr int highestKey = 108;

/// Which of the seven names each semitone takes; a repeated one is a sharp.
constexpr std::array<std::size_t, semitones> degrees{0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};

/// Millimetres from the nut to a semitone on a violin's string, to three decimals.
double stopPosition(int semitone) {
    // Each semitone shortens the sounding string by the same factor, so step 12 lies at half the
    // length, 165 mm, and step 7 at 109.751 mm. Dividing by a double matters: in whole numbers,
    // steps 1 to 11 would all give 0.
    constexpr double stringLength = 330;
    const double position = stringLength * (1 - std::exp2(-semitone / double{semitones}));
    return std::round(position * 1000) / 1000;
}

} // namespace

ViolinNotes::ViolinNotes(std::optional<int> namingIndex) : m_system(&list().front()) {
    if (namingIndex && *namingIndex >= 0 && *namingIndex < std::ssize(list()))
        m_system = &list()[static_cast<std::size_t>(*namingIndex)];
}

ViolinNotes ViolinNotes::forLanguage(std::string_view languageCode) {
    const auto found = std::find_if(list().begin(), list().end(), [&](const auto& system) {
        return std::count(system.lang.begin(), system.lang.end(), languageCode) > 0;
    });
    // When no system lists the language, the index equals the size of the list, and the
    // constructor falls back to the first system.
    return ViolinNotes(static_cast<int>(found - list().begin()));
}

const std::vector<NoteNamingSystem>& ViolinNotes::list() {
    // Callers choose a system by its position, so moving an entry changes what a stored index
    // means.
    static const std::vector<NoteNamingSystem> systems{
        {"C  D  E  F  G  A  B", {"C", "D", "E", "F", "G", "A", "B"}, true, {"en"}},
        {"C  D  E  F  G  A  H",
         {"C", "D", "E", "F", "G", "A", "H"},
         true,
         {"ge", "cs", "sk", "pl", "hu", "no", "da", "hr", "fi"}},
        {"Do Re Mi Fa Sol La Ti", {"Do", "Re", "Mi", "Fa", "Sol", "La", "Ti"}, false, {}},
        {"Do Re Mi Fa Sol La Si",
         {"Do", "Re", "Mi", "Fa", "Sol", "La", "Si"},
         false,
         {"it", "pt", "es", "fr", "ro", "el", "fa", "ar", "iw", "bg", "tr", "vi"}},
        {"до ре ми фа соль ля си", {"до", "ре", "ми", "фа", "соль", "ля", "си"}, false, {"ru"}},
        {"ハ ニ ホ ヘ ト イ ロ", {"ハ", "ニ", "ホ", "ヘ", "ト", "イ", "ロ"}, false, {"ja"}},
        {"도 레 미 파 솔 라 시", {"도", "레", "미", "파", "솔", "라", "시"}, false, {"ko"}},
        {"Sa Re Ga Ma Pa Dha Ni", {"Sa", "Re", "Ga", "Ma", "Pa", "Dha", "Ni"}, false, {"id", "hi"}},
    };
    return systems;
}

const std::array<double, 12>& ViolinNotes::fretRatio() {
    static const auto ratios = [] {
        constexpr int fifth = 7;
        std::array<double, semitones> widths{};
        int step = semitones;
        for (double& width : widths) {
            // The first width is step 12, (165 - 155.189) / 109.751, about 0.089; the last is step
            // 1, about 0.169. The last seven add up to 1.
            width = (stopPosition(step) - stopPosition(step - 1)) / stopPosition(fifth);
            --step;
        }
        return widths;
    }();
    return ratios;
}

std::string ViolinNotes::nameOf(int key) const {
    // The second remainder brings negative keys into 0 to 11 as well: key -1 gives 11.
    const int pitchClass = (key % semitones + semitones) % semitones;
    const int octave = (key - pitchClass) / semitones - 1;
    return spell(pitchClass, m_system->hasIndex ? std::to_string(octave) : "");
}

std::vector<std::string> ViolinNotes::getNotesData() const {
    std::vector<std::string> names;
    for (int key = lowestKey; key <= highestKey; ++key)
        names.push_back(nameOf(key));
    return names;
}

std::vector<std::string> ViolinNotes::getChordList() const {
    std::vector<std::string> names;
    for (int pitchClass = 0; pitchClass < semitones; ++pitchClass)
        names.push_back(spell(pitchClass, ""));
    return names;
}

std::string ViolinNotes::spell(int pitchClass, const std::string& octave) const {
    const auto position = static_cast<std::size_t>(pitchClass);
    // A semitone that shares its degree with the one before is the sharp. For key 56, class 8
    // repeats the degree of class 7, which gives "G3#", with the octave before the sign.
    const bool isSharp = position > 0 && degrees[position] == degrees[position - 1];
    return std::string(m_system->value[degrees[position]]) + octave + (isSharp ? "#" : "");
}

} // namespace virelle
