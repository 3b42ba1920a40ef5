/*
 * Builds the tablet or the phone layout inside the parent, by `device().isTablet`, and hands it
 * back as the base type.
 */
#include "screens/songbook/SongbookFactory.h"

#include "core/Device.h"
#include "screens/songbook/SongbookPhone.h"
#include "screens/songbook/SongbookTablet.h"

namespace virelle {

SongbookLayout& addSongbookLayout(Group& parent, const SongbookLayout::Context& context) {
    if (device().isTablet)
        return parent.add<SongbookTablet>(context);
    return parent.add<SongbookPhone>(context);
}

} // namespace virelle
