#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tindral::mbs::writer {

// The `mbs` command:
//   mbs dump FILE        prints the file's root value as JSON (see MbsDumper)
//   mbs build JSON OUT   writes the file whose dump is the JSON document
// Exit status 0 on success, 1 when a file cannot be read, is damaged or cannot be written, 2 on wrong usage.
class MbsTool {
public:
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace tindral::mbs::writer
