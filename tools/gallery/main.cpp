#include "engine/io/Files.h"
#include "gallery/Tours.h"
#include "gallery/Visitor.h"

#include <gtest/gtest.h>

#include <iostream>
#include <set>

using namespace virelle;
using namespace virelle::test;

namespace {

constexpr int badUsage = 2;

struct Request {
    Path folder = "screenshots";
    std::string language = "en";
    /// Empty for all.
    std::set<std::string> tours;
    std::set<std::string> sizes;
};

const std::map<std::string, ScreenInfo> screens{{"1280x720", ScreenInfo::phone()},
                                                {"2400x1080", {2400, 1080, 420, 6.3}},
                                                {"1280x800", ScreenInfo::tablet()},
                                                {"2048x1536", {2048, 1536, 264, 9.7}}};

/// Walks of the same name run one after the other.
std::multimap<std::string, Tour> allTours() {
    std::multimap<std::string, Tour> tours;
    for (const auto& group :
         {shellTours(), playTours(), communityTours(), olderCommunityTours(), toolkitTours(),
          dormantTours(), dormantScreenTours(), prototypeTours(), harnessTours()}) {
        for (const Tour& tour : group)
            tours.emplace(tour.name, tour);
    }
    return tours;
}

std::optional<Request> parse(const std::vector<std::string>& words) {
    Request request;
    for (auto word = words.begin(); word != words.end(); ++word) {
        const std::string value = word + 1 == words.end() ? "" : word[1];
        if (!word->starts_with('-'))
            request.folder = *word;
        else if (*word == "--tour" && allTours().contains(value))
            request.tours.insert(*++word);
        else if (*word == "--size" && screens.contains(value))
            request.sizes.insert(*++word);
        else if (*word == "--language" && !value.empty())
            request.language = *++word;
        else
            return std::nullopt;
    }
    return request;
}

void printUsage() {
    std::cerr << "Usage: screenshots [FOLDER] [--tour NAME]... [--size WxH]... [--language CODE]";
    std::cerr << "\nTours:";
    std::string previous;
    for (const auto& [name, tour] : allTours()) {
        if (name != std::exchange(previous, name))
            std::cerr << ' ' << name;
    }
    std::cerr << "\nSizes:";
    for (const auto& [size, screen] : screens)
        std::cerr << ' ' << size;
    std::cerr << '\n';
}

/// A tour that loses its way is reported, and the others still run.
void walk(const Tour& tour, const Visitor::Setting& setting) {
    std::cout << setting.folder.string() << ": " << tour.name << std::endl;
    try {
        createFolder(setting.folder);
        Visitor visitor(setting);
        tour.walk(visitor);
    } catch (const std::exception& error) {
        ADD_FAILURE() << tour.name << ": " << error.what();
    }
}

bool isWanted(const std::set<std::string>& wanted, const std::string& name) {
    return wanted.empty() || wanted.contains(name);
}

} // namespace

int main(int argc, char** argv) {
    const auto request = parse({argv + 1, argv + argc});
    if (!request) {
        printUsage();
        return badUsage;
    }
    for (const auto& [size, screen] : screens) {
        for (const auto& [name, tour] : allTours()) {
            if (isWanted(request->sizes, size) && isWanted(request->tours, name))
                walk(tour, {screen, request->language, request->folder / size});
        }
    }
    return testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed() ? 1 : 0;
}
