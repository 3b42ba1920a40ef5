/*
 * Picks parameters out of an address and builds the redirect that answers a sign-in page.
 */
#include "support/Browser.h"

#include "engine/io/Text.h"
#include "engine/net/Url.h"

namespace virelle::test {

std::string queryValue(const std::string& url, const std::string& name) {
    // With every pair led by "&", the search matches whole names only: "state" is not found inside
    // "mystate".
    const std::string pairs = "&" + replaceAll(url, "?", "&");
    const std::size_t found = pairs.find("&" + name + "=");
    if (found == std::string::npos)
        return {};
    const std::size_t start = pairs.find('=', found) + 1;
    return percentDecode(pairs.substr(start, pairs.find('&', start) - start));
}

std::string redirectFrom(const std::string& openedUrl, const std::string& code) {
    return withQuery(queryValue(openedUrl, "redirect_uri"),
                     {{"state", queryValue(openedUrl, "state")}, {"code", code}});
}

} // namespace virelle::test
