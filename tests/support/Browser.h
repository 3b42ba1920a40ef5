#pragma once

#include <string>

// What a browser does with the address of a sign-in page.

namespace virelle::test {

/// The decoded value of a parameter in an address or a form; empty when there is none.
std::string queryValue(const std::string& url, const std::string& name);

/// Where the provider sends the browser once the player has agreed.
std::string redirectFrom(const std::string& openedUrl, const std::string& code);

} // namespace virelle::test
