/*
 * Joins the launcher lists of all groups into one table and finds entries in it by name.
 */
#include "screens/harness/Launchers.h"

#include <algorithm>

namespace virelle {

std::span<const Launcher> launchers() {
    // Built once, on first use, and kept for the whole run, because the span and the pointers
    // handed out refer into it.
    static const std::vector<Launcher> all = [] {
        std::vector<Launcher> list;
        for (auto part :
             {popupLaunchers, sceneLaunchers, widgetLaunchers, checkLaunchers, catalogueLaunchers,
              toolLaunchers, facadeLaunchers, showcaseLaunchers, fileCheckLaunchers})
            std::ranges::copy(part(), std::back_inserter(list));
        return list;
    }();
    return all;
}

const Launcher* findLauncher(std::string_view name) {
    const auto all = launchers();
    // If two launchers share a name, the one from the earlier group is found.
    const auto found = std::ranges::find(all, name, &Launcher::name);
    return found == all.end() ? nullptr : &*found;
}

} // namespace virelle
