#pragma once

#include "engine/display/Group.h"

#include <filesystem>

namespace virelle {

class Image;
class Online;

/// A picture that lives on the web and stays on the device after its first download. Until it is
/// there, a default picture stands in. Nothing shows before `load`.
class ImageFromNetwork : public Group {
public:
    struct Options {
        std::string filename;
        std::string url;
        /// Inside the documents folder; empty for that folder itself.
        std::string folder;
        std::string defaultImage = "avatar_default.png";
    };

    ImageFromNetwork(Online& online, Options options);

    void load();

protected:
    virtual void doInAdditionShowDefault(Image&) {}
    virtual void doInAdditionShowImage(Image&) {}

private:
    void showImage(const std::filesystem::path& file);
    Image& replacePicture(Picture picture);

    Online& m_online;
    Options m_options;
    Handle<Image> m_picture;
};

} // namespace virelle
