#pragma once

#include "online/account/UserProfile.h"
#include "online/widgets/ImageFromNetwork.h"

namespace virelle {

/// A user's picture, cut to a circle and centred on its origin.
///
///     row.add<AvatarFromNetwork>(online, {.user = record.user, .size = 40 * dp}).load();
class AvatarFromNetwork : public ImageFromNetwork {
public:
    struct Options {
        UserProfile user;
        /// The diameter.
        double size = 0;
        std::string defaultImage = "avatar_default.png";
    };

    AvatarFromNetwork(Online& online, const Options& options);

    /// The circle's, whatever the shape of the picture behind it.
    Bounds localBounds() const override { return Bounds::centred({m_size, m_size}); }

private:
    void doInAdditionShowDefault(Image& picture) override;
    void doInAdditionShowImage(Image& picture) override;

    double m_size;
};

} // namespace virelle
