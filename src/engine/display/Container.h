#pragma once

#include "engine/display/Group.h"

namespace virelle {

/// A group with a size of its own and its origin at its centre. What lies outside is neither
/// drawn nor touched.
class Container : public Group {
public:
    struct Options {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
    };

    explicit Container(const Options& options);

    Bounds localBounds() const override { return Bounds::centred(m_size); }
    void setSize(Size size) override { m_size = size; }

protected:
    void recordContent(DisplayList& list, const DrawState& state) const override;
    bool hitContent(Point local, std::vector<Handle<DisplayObject>>& hits) override;

private:
    bool hasExtent() const override { return true; }

    Size m_size;
};

} // namespace virelle
