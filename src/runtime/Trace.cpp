/*
 * Builds trace lines and delivers them to the installed sink, or to standard output when there is
 * none. One state behind a mutex holds the switch and the sink. The trace overloads format their
 * text without the lock, and emit takes it to deliver. TraceCapture borrows the same state while
 * it lives.
 */
#include "runtime/Trace.h"

#include <cstdio>
#include <mutex>

namespace rt {

namespace {

struct TraceState {
    std::mutex mutex;
    bool enabled = true;
    TraceSink sink;
};

TraceState& state() {
    // Created on first use, so tracing already works during static initialisation.
    static TraceState s;
    return s;
}

void emit(const std::string& line) {
    auto& s = state();
    // Held while the sink runs, and std::mutex is not recursive: a sink must not call trace or the
    // functions that set or read this state.
    std::lock_guard lock(s.mutex);
    // Checked again, since the switch may have changed after the caller's test.
    if (!s.enabled) return;
    if (s.sink) {
        s.sink(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

void trace(std::string_view file, Int line, std::string_view text) {
    if (!traceEnabled()) return;
    std::string out;
    // The extra 16 cover the three separator characters and the longest Int, 11 characters for
    // -2147483648.
    out.reserve(file.size() + text.size() + 16);
    out.append(file).append(":").append(std::to_string(line)).append(": ").append(text);
    emit(out);
}

void trace(const PosInfos& pos, std::string_view text) {
    trace(pos.file, pos.line, text);
}

void trace(std::string_view text) {
    if (!traceEnabled()) return;
    std::string out("?? ");
    out.append(text);
    emit(out);
}

void setTraceEnabled(bool enabled) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.enabled = enabled;
}

bool traceEnabled() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.enabled;
}

TraceSink setTraceSink(TraceSink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::swap(s.sink, sink);
    return sink;
}

// lines_ is declared first, so it exists before the sink that appends to it is installed.
TraceCapture::TraceCapture()
    : previous_(setTraceSink([this](std::string_view line) { lines_.emplace_back(line); })),
      wasEnabled_(traceEnabled()) {
    setTraceEnabled(true);
}

TraceCapture::~TraceCapture() {
    // Nested captures must end in reverse order, or an outer one's sink is restored after its
    // lines are gone.
    setTraceSink(std::move(previous_));
    setTraceEnabled(wasEnabled_);
}

std::string TraceCapture::text() const {
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i) out += '\n';
        out += lines_[i];
    }
    return out;
}

// Cuts after the last "src/": "/work/src/runtime/Trace.cpp" gives "runtime/Trace". A dot in a
// directory name is kept. The result points into the argument's characters.
std::string_view traceFile(std::string_view path) {
    auto src = path.rfind("src/");
    if (src != std::string_view::npos) path.remove_prefix(src + 4);
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) path = path.substr(0, dot);
    return path;
}

}  // namespace rt
