#include "tindral/Key.h"

#include <unordered_map>

namespace tindral {

rt::Int Key::codeOf(const std::string& name) {
    static const std::unordered_map<std::string, rt::Int> named = {
        {"BACKSPACE", 8}, {"TAB", 9},        {"ENTER", 13},    {"SHIFT", 16},     {"CONTROL", 17},  {"ALT", 18},
        {"CAPS_LOCK", 20}, {"ESCAPE", 27},   {"SPACE", 32},    {"PAGE_UP", 33},   {"PAGE_DOWN", 34}, {"END", 35},
        {"HOME", 36},     {"LEFT", 37},      {"UP", 38},       {"RIGHT", 39},     {"DOWN", 40},     {"INSERT", 45},
        {"DELETE", 46},   {"COMMAND", 15},
    };
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return name[0];
    if (name.size() == 8 && name.rfind("NUMBER_", 0) == 0 && name[7] >= '0' && name[7] <= '9') return name[7];
    if (name.size() >= 2 && name[0] == 'F' && name.size() <= 3) {
        int n = 0;
        for (std::size_t i = 1; i < name.size(); ++i) {
            if (name[i] < '0' || name[i] > '9') return -1;
            n = n * 10 + (name[i] - '0');
        }
        return n >= 1 && n <= 15 ? 111 + n : -1;
    }
    auto it = named.find(name);
    return it == named.end() ? -1 : it->second;
}

}  // namespace tindral
