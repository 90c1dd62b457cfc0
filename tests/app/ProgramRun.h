#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

// Runs the real program (EMBER_VIGIL_PROGRAM) in a child process started in `folder`, behind `launcher` when one
// is given; gives its exit status (-1 when it did not exit) and what it wrote on both outputs.
inline std::pair<int, std::string> runProgram(const std::filesystem::path& folder, const std::string& arguments,
                                              const std::string& launcher = "") {
    const std::string prefix = launcher.empty() ? "" : "'" + launcher + "' ";
    const std::string command =
        "cd '" + folder.string() + "' && " + prefix + "'" + EMBER_VIGIL_PROGRAM + "' " + arguments + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 256> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}
