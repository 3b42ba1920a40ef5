#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <vector>

namespace virelle {

struct NoteScales;

/// The pitch classes that a key allows. "All", or any name that is no key, allows all twelve.
class ScaleTable {
public:
    explicit ScaleTable(const NoteScales& key);

    /// The twelve English names from C up, by which keys are stored.
    static std::vector<std::string> keyNames();

    bool contains(int pitch) const;
    bool hasKeyNote() const { return m_keyNote.has_value(); }
    bool isKeyNote(int pitch) const { return m_keyNote == pitch % semitones; }

private:
    static constexpr int semitones = 12;

    std::optional<int> m_keyNote;
    std::bitset<semitones> m_pitchClasses;
};

} // namespace virelle
