#pragma once

namespace rt {

// Bounds the nesting of text forms, so a container that holds itself prints "..." instead of recursing forever.
class TextFormGuard {
public:
    TextFormGuard() noexcept { ++depth(); }
    ~TextFormGuard() { --depth(); }
    TextFormGuard(const TextFormGuard&) = delete;
    TextFormGuard& operator=(const TextFormGuard&) = delete;

    bool tooDeep() const noexcept { return depth() > MAX_DEPTH; }

private:
    static constexpr int MAX_DEPTH = 32;
    static int& depth() noexcept {
        thread_local int d = 0;
        return d;
    }
};

}  // namespace rt
