// Every include of a project header names a library that the including file's library links,
// directly or through what those link: the build's link lines, not only the folder names, keep the
// modules apart. The configure step writes each library's sources and links (library_links.txt
// beside bin/). A library's headers are the ones beside its sources.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Library {
    std::string name;
    std::vector<std::string> files; // sources, relative to the project
    std::vector<std::string> links; // what it links directly
};

std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) out.push_back(part);
    return out;
}

// Lines of "NAME SOURCE,SOURCE LINK,LINK" (the last field may be empty).
std::vector<Library> ReadLibraries(std::istream& in) {
    std::vector<Library> out;
    for (std::string line; std::getline(in, line);) {
        std::stringstream fields(line);
        Library l;
        std::string files, links;
        if (!(fields >> l.name >> files)) continue;
        fields >> links;
        l.files = SplitCommas(files);
        l.links = SplitCommas(links);
        out.push_back(l);
    }
    return out;
}

struct Stray {
    std::string where;   // FILE:LINE
    std::string include; // the header named
    std::string library; // the including file's library
    std::string owner;   // the header's library, which it does not link
};

std::vector<Stray> IncludesOutsideLinks(const std::vector<Library>& libraries, const fs::path& root) {
    // A folder's headers belong to the one library whose sources are in it; folders shared by two
    // libraries are left out.
    std::map<std::string, std::string> owner;
    std::set<std::string> shared;
    for (const Library& l : libraries)
        for (const std::string& f : l.files) {
            const std::string d = fs::path(f).parent_path().string();
            auto [it, added] = owner.emplace(d, l.name);
            if (!added && it->second != l.name) shared.insert(d);
        }
    for (const std::string& d : shared) owner.erase(d);

    std::map<std::string, const Library*> byName;
    for (const Library& l : libraries) byName[l.name] = &l;
    auto reach = [&](const Library& from) {
        std::set<std::string> seen{from.name};
        std::vector<const Library*> todo{&from};
        while (!todo.empty()) {
            const Library* l = todo.back();
            todo.pop_back();
            for (const std::string& link : l->links) {
                auto it = byName.find(link);
                if (it != byName.end() && seen.insert(link).second) todo.push_back(it->second);
            }
        }
        return seen;
    };

    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Stray> out;
    for (const Library& l : libraries) {
        const std::set<std::string> linked = reach(l);
        // Its sources and the headers of the same name beside them.
        std::set<std::string> files;
        for (const std::string& f : l.files) {
            files.insert(f);
            const fs::path header = fs::path(f).replace_extension(".h");
            if (fs::exists(root / header)) files.insert(header.string());
        }
        for (const std::string& file : files) {
            std::ifstream in(root / file);
            int n = 0;
            for (std::string line; std::getline(in, line);) {
                ++n;
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string header = m[1];
                auto it = owner.find(fs::path(header).parent_path().string());
                if (it == owner.end() || linked.count(it->second)) continue;
                out.push_back({file + ":" + std::to_string(n), header, l.name, it->second});
            }
        }
    }
    return out;
}

// Links from one project library to another that none of its files includes a header of.
std::vector<std::string> UnusedLinks(const std::vector<Library>& libraries, const fs::path& root) {
    std::map<std::string, std::string> owner;
    for (const Library& l : libraries)
        for (const std::string& f : l.files) owner.emplace(fs::path(f).parent_path().string(), l.name);
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> out;
    for (const Library& l : libraries) {
        std::set<std::string> used;
        for (const std::string& f : l.files) {
            const fs::path source = root / f, header = fs::path(source).replace_extension(".h");
            for (const fs::path& file : {source, header}) {
                std::ifstream in(file);
                for (std::string line; std::getline(in, line);) {
                    std::smatch m;
                    if (!std::regex_search(line, m, include)) continue;
                    auto it = owner.find(fs::path(std::string(m[1])).parent_path().string());
                    if (it != owner.end()) used.insert(it->second);
                }
            }
        }
        for (const std::string& link : l.links)
            if (std::any_of(libraries.begin(), libraries.end(), [&](const Library& o) { return o.name == link; }) &&
                !used.count(link))
                out.push_back(l.name + " links " + link + " but includes none of its headers");
    }
    return out;
}

std::string Describe(const std::vector<Stray>& strays) {
    std::string text;
    for (const Stray& s : strays)
        text +=
            s.where + ": includes \"" + s.include + "\" of " + s.owner + ", which " + s.library + " does not link\n";
    return text;
}

TEST(LibraryLinks, EveryIncludeNamesALibraryItsLibraryLinks) {
    std::ifstream in(fs::path(NUDGE_BIN_DIR).parent_path() / "library_links.txt");
    ASSERT_TRUE(in) << "the configure step writes library_links.txt beside bin/";
    const std::vector<Library> libraries = ReadLibraries(in);
    ASSERT_GT(libraries.size(), 10u);
    const std::vector<Stray> strays = IncludesOutsideLinks(libraries, NUDGE_SOURCE_DIR);
    EXPECT_TRUE(strays.empty()) << Describe(strays);
}

TEST(LibraryLinks, EveryLinkToAnotherLibraryIsUsed) {
    std::ifstream in(fs::path(NUDGE_BIN_DIR).parent_path() / "library_links.txt");
    ASSERT_TRUE(in);
    std::string unused;
    for (const std::string& u : UnusedLinks(ReadLibraries(in), NUDGE_SOURCE_DIR)) unused += u + "\n";
    EXPECT_TRUE(unused.empty()) << unused;
}

TEST(LibraryLinks, AnIncludeOfALibraryNotLinkedIsFoundAndOneLinkedThroughAnotherIsNot) {
    char pattern[] = "/tmp/nudge-links-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    write("base/a.cpp", "#include \"base/a.h\"\n");
    write("base/a.h", "#pragma once\n");
    write("mid/b.cpp", "#include \"base/a.h\"\n");
    write("top/c.cpp", "#include \"base/a.h\"\n#include \"mid/b.h\"\n");
    write("base/up.h", "#include <vector>\n\n#include \"top/c.h\"\n");
    write("base/up.cpp", "#include \"base/up.h\"\n");
    // An executable's file beside a library's sources is not the library's.
    write("base/main.cpp", "#include \"top/c.h\"\n");
    std::stringstream links("base base/a.cpp,base/up.cpp \nmid mid/b.cpp base,SDL2::SDL2\ntop top/c.cpp mid\n");
    const std::vector<Stray> strays = IncludesOutsideLinks(ReadLibraries(links), root);
    ASSERT_EQ(strays.size(), 1u) << Describe(strays);
    EXPECT_EQ(strays[0].where, "base/up.h:3");
    EXPECT_EQ(strays[0].owner, "top");
    fs::remove_all(root);
}

} // namespace
