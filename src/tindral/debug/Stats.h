#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Function.h"
#include "runtime/Types.h"

namespace platform {
class BitmapData;
class Event;
class Stage;
class TextField;
}  // namespace platform

namespace tindral::debug {

// The frame-statistics overlay: a 70 by 100 panel with three lines of text (frames in the last second, memory,
// peak memory) over a graph that scrolls one column a second. Its work happens once a second; the other frames
// only count.
class Stats : public platform::Sprite {
public:
    static constexpr rt::Int GRAPH_WIDTH = 70;
    static constexpr rt::Int XPOS = 69;
    static constexpr rt::Int GRAPH_HEIGHT = 50;
    static constexpr rt::Int TEXT_HEIGHT = 50;

    // The memory reading in bytes (the process's; tests replace it).
    static std::function<std::uint64_t()> totalMemory;

    // Made with create(), which subscribes it to its own stage events.
    explicit Stats(bool alignRight = true);
    static std::shared_ptr<Stats> create(bool alignRight = true);

    void init(const std::shared_ptr<platform::Event>& event);
    void destroy(const std::shared_ptr<platform::Event>& event);
    void update(const std::shared_ptr<platform::Event>& event);
    // The graph row offset of a memory figure in megabytes.
    static rt::Int normalizeMem(rt::Float mem);

    std::shared_ptr<platform::TextField> text;
    rt::Int timer = 0;
    rt::Int fps = 0;
    rt::Int ms = 0;
    rt::Int ms_prev = 0;
    rt::Float mem = 0;
    rt::Float mem_max = 0;
    std::shared_ptr<platform::BitmapData> graph;
    platform::Rectangle rectangle;
    bool alignRight;
    bool start = true;
    rt::Int fps_graph = 0;
    rt::Int mem_graph = 0;
    rt::Int ms_graph = 0;
    rt::Int mem_max_graph = 0;
    std::weak_ptr<platform::Stage> _stage;
    std::string fpsStr;
    std::string memStr;
    std::string memMaxStr;

private:
    rt::Function onFrame;
};

}  // namespace tindral::debug
