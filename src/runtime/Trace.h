#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Types.h"

namespace rt {

// A source position as the trace line prints it: the file without extension ("com/tindral/Engine") and the line.
// The class and operation belong to the position but are not printed.
struct PosInfos {
    std::string_view file;
    Int line = 0;
    std::string_view className;
    std::string_view methodName;
};

// The trace position of one source file: the file as traces print it and its class. Each file that traces keeps one
//   namespace { constexpr rt::TracePlace HERE{"com/tindral/Data", "com.tindral.Data"}; }
// and traces at HERE.at(line, "method"). The line numbers are the system's documented trace positions, which
// scripts and logs rely on, not lines of our sources; a trace without a documented position uses line 0.
struct TracePlace {
    std::string_view file;
    std::string_view className;

    constexpr PosInfos at(Int line, std::string_view methodName) const { return {file, line, className, methodName}; }
};

// "%s:%d: %s", or "?? %s" without a position; one line on standard output unless tracing is off.
void trace(std::string_view file, Int line, std::string_view text);
void trace(const PosInfos& pos, std::string_view text);
void trace(std::string_view text);

// The global switch (release mode turns it off).
void setTraceEnabled(bool enabled);
bool traceEnabled();

// Where finished lines go (without the newline); an empty sink restores standard output. Returns the old sink.
using TraceSink = std::function<void(std::string_view line)>;
TraceSink setTraceSink(TraceSink sink);

// Collects trace lines while it lives and turns tracing on; restores the previous sink and switch afterwards.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    std::string text() const;  // the lines joined with "\n"
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    TraceSink previous_;
    bool wasEnabled_;
};

// The file of a source path as traces print it: below "src/", without the extension.
std::string_view traceFile(std::string_view sourcePath);

}  // namespace rt

// The position of the line where it is used.
#define RT_HERE (::rt::PosInfos{::rt::traceFile(__FILE__), __LINE__, {}, __func__})
#define RT_TRACE(text) ::rt::trace(RT_HERE, (text))
