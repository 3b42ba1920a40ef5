#include "support/SourceTree.h"

namespace virelle::test {

std::filesystem::path sourceTree() {
    return VIRELLE_SOURCE_DIR;
}

} // namespace virelle::test
