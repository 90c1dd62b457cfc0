/*
 * Runs the mbs commands, either printing a file as JSON or building a file from JSON. The helpers
 * report failure by throwing, and run turns that into a message and an exit status.
 */
#include "tools/mbs/MbsTool.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <ostream>

#include "runtime/Error.h"
#include "tools/mbs/MbsBuilder.h"
#include "tools/mbs/MbsDumper.h"

namespace tindral::mbs::writer {

namespace {

constexpr const char* USAGE =
    "usage: mbs dump FILE\n"
    "       mbs build JSON OUT\n";

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw rt::TextError{"Can't open " + path};
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int dump(const std::string& path, std::ostream& out) {
    const MbsJson json = MbsDumper::dump(readFile(path));
    // Strings may hold bytes that aren't valid UTF-8. With the replace handler they print as the
    // replacement character, where the default handler would throw.
    out << json.dump(2, ' ', false, MbsJson::error_handler_t::replace) << '\n';
    return 0;
}

int build(const std::string& jsonPath, const std::string& outPath) {
    std::ifstream in(jsonPath);
    if (!in) throw rt::TextError{"Can't open " + jsonPath};
    MbsJson json;
    try {
        json = MbsJson::parse(in);
    } catch (const MbsJson::exception& e) {
        // Rethrown so that the message names the input file along with the parser's own text.
        throw rt::TextError{jsonPath + ": " + e.what()};
    }
    // Building comes before the output is opened, because opening truncates: a rejected document
    // leaves an existing file as it was.
    const auto bytes = MbsBuilder::build(json);
    std::ofstream file(outPath, std::ios::binary | std::ios::trunc);
    if (!file) throw rt::TextError{"Can't write " + outPath};
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out errors of buffered writes while they can still be reported; the
    // destructor would drop them.
    if (!file.flush()) throw rt::TextError{"Can't write " + outPath};
    return 0;
}

}  // namespace

int MbsTool::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        // The count is tested first, so args[0] isn't touched when there are no arguments.
        if (args.size() == 2 && args[0] == "dump") return dump(args[1], out);
        if (args.size() == 3 && args[0] == "build") return build(args[1], args[2]);
        err << USAGE;
        return 2;
    } catch (const rt::TextError& e) {
        err << "mbs: " << e.text << '\n';
    } catch (const std::exception& e) {
        err << "mbs: " << e.what() << '\n';
    }
    return 1;
}

}  // namespace tindral::mbs::writer
