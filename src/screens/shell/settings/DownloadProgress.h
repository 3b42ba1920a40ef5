#pragma once

#include "engine/display/Group.h"

namespace virelle {

class Rectangle;
class Text;

/// Takes a button's place during a download: the megabytes so far, a bar and a cancel button.
class DownloadProgress : public Group {
public:
    explicit DownloadProgress(Size size);

    Signal<> cancelDownload;

    /// Without a fraction above 0, as when the server does not say how long the file is, there is
    /// no bar, and the label still counts the megabytes.
    void setProgress(double fraction, double megabytes);

private:
    Handle<Rectangle> m_activeBar;
    Handle<Text> m_label;
};

} // namespace virelle
