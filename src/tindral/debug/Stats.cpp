/*
 * Draws the statistics panel and keeps its counters. create subscribes the panel to its stage
 * events: init builds the graph and starts the frame listener, update then runs on each frame, and
 * destroy undoes init. Most frames only raise the count; once more than a second has passed,
 * update turns the counters into graph rows and text and starts counting again.
 */
#include "tindral/debug/Stats.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Lib.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/system/Memory.h"
#include "platform/text/TextField.h"
#include "runtime/Function.h"
#include "runtime/Number.h"
#include "tindral/debug/Colors.h"

namespace tindral::debug {

std::function<std::uint64_t()> Stats::totalMemory = [] { return platform::Memory::totalMemory(); };

Stats::Stats(bool alignRight) : rectangle(XPOS, 0, 1, GRAPH_HEIGHT), alignRight(alignRight) {
    text = std::make_shared<platform::TextField>();
    platform::TextFormat format("_sans", 9, 0xFFFF00);
    format.leading = -2;
    text->setDefaultTextFormat(format);
    text->setWordWrap(true);
    text->setMultiline(true);
    text->setWidth(GRAPH_WIDTH);
    text->setHeight(TEXT_HEIGHT);
    text->setSelectable(false);
    text->setMouseEnabled(false);
}

std::shared_ptr<Stats> Stats::create(bool alignRight) {
    auto stats = std::make_shared<Stats>(alignRight);
    // The panel listens on itself: holding itself weakly keeps it collectable once off the stage.
    std::weak_ptr<Stats> weak = stats;
    // Wraps a member function as a listener that does nothing once the panel is gone.
    auto forward = [weak](void (Stats::*method)(const std::shared_ptr<platform::Event>&)) {
        return rt::Function::fromLambda([weak, method](const std::shared_ptr<platform::Event>& e) {
            if (auto s = weak.lock()) ((*s).*method)(e);
        });
    };
    stats->addEventListener(platform::Event::ADDED_TO_STAGE, forward(&Stats::init));
    stats->addEventListener(platform::Event::REMOVED_FROM_STAGE, forward(&Stats::destroy));
    return stats;
}

void Stats::init(const std::shared_ptr<platform::Event>&) {
    if (auto current = platform::Lib::current(); current && current->stage())
        _stage = std::static_pointer_cast<platform::Stage>(current->stage()->shared_from_this());
    auto& g = *graphics();
    g.beginFill(Colors::bg);
    g.drawRect(0, 0, GRAPH_WIDTH, TEXT_HEIGHT);
    g.endFill();
    addChild(text);
    // Must exist before the frame listener is added, since update uses the graph without a check.
    // Returning to the stage makes a new one, as destroy disposes the old.
    graph = std::make_shared<platform::BitmapData>(GRAPH_WIDTH, GRAPH_HEIGHT, false, Colors::bg);
    std::weak_ptr<Stats> weak = std::static_pointer_cast<Stats>(shared_from_this());
    onFrame = rt::Function::fromLambda([weak](const std::shared_ptr<platform::Event>& e) {
        if (auto s = weak.lock()) s->update(e);
    });
    addEventListener(platform::Event::ENTER_FRAME, onFrame);
}

void Stats::destroy(const std::shared_ptr<platform::Event>&) {
    graphics()->clear();
    while (numChildren() > 0) removeChildAt(0);
    if (graph) graph->dispose();
    // onFrame is kept as a member so that the same function object added in init can be removed
    // here; update then no longer draws into the disposed graph.
    if (onFrame) removeEventListener(platform::Event::ENTER_FRAME, onFrame);
    onFrame = rt::Function();
}

rt::Int Stats::normalizeMem(rt::Float value) {
    // The fourth root squeezes a wide range into few rows: 100 MB gives about 26.6, less 2, so 24.
    // The cap is reached at 1250 MB.
    return rt::toInt(std::min<rt::Float>(GRAPH_HEIGHT, std::sqrt(std::sqrt(value * 5000))) - 2);
}

void Stats::update(const std::shared_ptr<platform::Event>&) {
    auto st = _stage.lock();
    if (start && alignRight) {
        // Done once, on the first frame, when init has already drawn the background that gives the
        // panel its width.
        if (st) setX(st->stageWidth() - width());
        start = false;
    }
    timer = rt::toInt(platform::Lib::getTimer());
    // With ms_prev 2000, a frame at 3000 is still counted and one at 3016 closes the second. That
    // closing frame leaves ms at 3000, so timer - ms below is its own duration, 16 ms.
    if (!(timer - 1000 > ms_prev)) {
        ++fps;
        ms = timer;
        return;
    }
    // The factor is about 1 / 1048576, turning bytes into megabytes.
    mem = totalMemory() * 9.54e-7;
    mem_max = std::max(mem_max, mem);
    const rt::Float rate = st ? st->frameRate() : 60;
    // Rows count downwards, so values are subtracted from the height: 30 frames at a rate of 60
    // give row 25.
    fps_graph = GRAPH_HEIGHT - rt::toInt(std::min<rt::Float>(GRAPH_HEIGHT, fps / rate * GRAPH_HEIGHT));
    mem_graph = GRAPH_HEIGHT - normalizeMem(mem);
    mem_max_graph = GRAPH_HEIGHT - normalizeMem(mem_max);
    ms_graph = GRAPH_HEIGHT - ((timer - ms) >> 1);
    graph->scroll(-1, 0);

    auto& g = *graphics();
    g.clear();
    g.beginFill(Colors::bg);
    g.drawRect(0, 0, GRAPH_WIDTH, TEXT_HEIGHT);
    g.endFill();
    const platform::Matrix down(1, 0, 0, 1, 0, GRAPH_HEIGHT);
    g.beginBitmapFill(graph, &down, true, true);
    g.drawRect(0, GRAPH_HEIGHT, GRAPH_WIDTH, GRAPH_HEIGHT);
    g.endFill();

    // Clears the column that the scroll has freed; the fill colour needs its alpha bits set, which
    // Colors::bg lacks.
    graph->fillRect(rectangle, 0xFF000000u | Colors::bg);
    // Where values share a row the later pixel wins, so memory at its peak shows in the peak's
    // colour.
    graph->setPixel(XPOS, fps_graph, Colors::fps);
    graph->setPixel(XPOS, mem_graph, Colors::mem);
    graph->setPixel(XPOS, mem_max_graph, Colors::memmax);
    graph->setPixel(XPOS, ms_graph, Colors::ms);

    fps = std::min<rt::Int>(fps, 60);
    fpsStr = "FPS: " + std::to_string(fps) + " / 60";
    memStr = "MEM: " + std::to_string(rt::toInt(std::floor(mem + 0.5)));
    memMaxStr = "MAX: " + std::to_string(rt::toInt(std::floor(mem_max + 0.5)));
    ms_prev = timer;
    fps = 0;
    text->setHtmlText(std::string("<font color='") + Colors::fpsCSS + "'>" + fpsStr + "</font>" + "<br>" +
                      "<font color='" + Colors::memCSS + "'>" + memStr + "</font>" + "<br>" + "<font color='" +
                      Colors::memmaxCSS + "'>" + memMaxStr + "</font>");
}

}  // namespace tindral::debug
