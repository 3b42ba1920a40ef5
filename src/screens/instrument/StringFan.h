#pragma once

#include "engine/display/Group.h"
#include "screens/instrument/StringLine.h"

namespace virelle {

class StringArea;
class Text;
class ViolinArcher;

/// The play area: a wedge for each of the bow's sectors, spread out from the bow holder. It belongs
/// in a layer that is placed and mirrored like the bow's.
class StringFan : public Group {
public:
    /// With `showsNumber`, the lit wedge carries its number.
    StringFan(ViolinArcher& bow, bool showsNumber);

    void light(std::size_t sector);
    /// Lights every wedge, so that the whole fan shows; or again only the active one.
    void lightAll(bool isOn);
    /// Puts the far end of the top edge at a point of the layer. The bow's sectors follow.
    void reshape(Point corner);
    Point corner() const;
    /// Keeps the number readable in a mirrored layer.
    void setMirrored(bool isMirrored);

private:
    void layOut();
    void placeNumber();

    ViolinArcher& m_bow;
    /// Along each wedge's lower edge.
    double m_length;
    std::array<StringArea*, violinStringCount> m_areas{};
    Text* m_number = nullptr;
    std::optional<std::size_t> m_lit;
};

} // namespace virelle
