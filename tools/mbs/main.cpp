/*
 * Hands the arguments after the program name to MbsTool::run and returns its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/mbs/MbsTool.h"

int main(int argc, char** argv) {
    return tindral::mbs::writer::MbsTool::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
