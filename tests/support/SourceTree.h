#pragma once

#include <filesystem>

namespace virelle::test {

/// The root of the checkout that the tests were built from.
std::filesystem::path sourceTree();

} // namespace virelle::test
