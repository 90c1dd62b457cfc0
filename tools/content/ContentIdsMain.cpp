// content_ids: writes the header of the game's ids by their content names.
//
//   content_ids GAME.json HEADER
//
// The header is left alone when its text is unchanged, so that a change of game.json that keeps every id
// recompiles nothing.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tools/content/ContentIds.h"

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: content_ids GAME.json HEADER\n");
        return 2;
    }
    const std::filesystem::path source = argv[1], header = argv[2];
    try {
        const auto game = nlohmann::ordered_json::parse(readFile(source), nullptr, true, true);
        const std::string text = tindral::content::idsHeader(game);
        if (std::filesystem::exists(header) && readFile(header) == text) return 0;
        std::filesystem::create_directories(header.parent_path());
        // Written beside and renamed over, so that a stopped build never leaves half a header.
        const std::filesystem::path temporary = header.string() + ".part";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << text;
            if (!out) throw std::runtime_error("cannot write " + temporary.string());
        }
        std::filesystem::rename(temporary, header);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "content_ids: %s\n", e.what());
        return 1;
    }
    return 0;
}
