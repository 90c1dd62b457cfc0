// content: turns the game's content source into the asset tree the program reads.
//
//   content [--source DIR] [--out DIR] [--sheet FILE.png]
//
// --source: the content folder (the repository's content/ unless given); --out: where the asset tree goes (the
// folder of this program unless given); --sheet: also writes a contact sheet of every actor type's animations.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/content/ContentBuild.h"

#ifndef TINDRAL_CONTENT_DIR
#define TINDRAL_CONTENT_DIR "content"
#endif

int main(int argc, char** argv) {
    std::filesystem::path source = TINDRAL_CONTENT_DIR, out, sheet;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--source" || arg == "--out" || arg == "--sheet") && i + 1 < argc) {
            (arg == "--source" ? source : arg == "--out" ? out : sheet) = argv[++i];
        } else {
            std::fprintf(stderr, "usage: content [--source DIR] [--out DIR] [--sheet FILE.png]\n");
            return 2;
        }
    }
    try {
        if (out.empty()) out = std::filesystem::canonical("/proc/self/exe").parent_path();
        const auto content = tindral::content::Content::load(source);
        tindral::content::writeTree(tindral::content::build(content), out);
        if (!sheet.empty()) {
            const auto png = tindral::content::contactSheet(content);
            std::ofstream file(sheet, std::ios::binary | std::ios::trunc);
            file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            if (!file) throw std::runtime_error("cannot write " + sheet.string());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "content: %s\n", e.what());
        return 1;
    }
    return 0;
}
