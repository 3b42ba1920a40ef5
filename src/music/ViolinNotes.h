#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace virelle {

/// One way to name the notes.
struct NoteNamingSystem {
    /// Its label in the settings.
    std::string_view name;
    /// The names of C, D, E, F, G, A and B.
    std::array<std::string_view, 7> value;
    /// Whether names carry an octave digit.
    bool hasIndex = false;
    /// The languages whose system it is.
    std::vector<std::string_view> lang;
};

/// Names notes for display in one naming system, and knows the proportions of the fingerboard.
///
///     ViolinNotes(settings.noteNamingIndex).nameOf(55);   // "Sol"
///     ViolinNotes::forLanguage("en").nameOf(56);          // "G3#"
class ViolinNotes {
public:
    /// The MIDI key of the first name of `getNotesData`, A0.
    static constexpr int lowestKey = 21;

    /// The system at a position of `list`, from 0; the first one when there is none such.
    explicit ViolinNotes(std::optional<int> namingIndex = std::nullopt);
    /// The system of a language; the first one when no system lists it.
    static ViolinNotes forLanguage(std::string_view languageCode);

    static const std::vector<NoteNamingSystem>& list();

    /// The widths of the twelve semitone steps along a string, narrowest first, as parts of the
    /// span of the first seven steps.
    static const std::array<double, 12>& fretRatio();

    /// The name of a MIDI key.
    std::string nameOf(int key) const;
    /// The 88 names from A0 to C8.
    std::vector<std::string> getNotesData() const;
    /// The twelve names from C up, without octave digits.
    std::vector<std::string> getChordList() const;

private:
    std::string spell(int pitchClass, const std::string& octave) const;

    const NoteNamingSystem* m_system;
};

} // namespace virelle
