// Reading a large scene file through the views, against copying its bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "support/mbs/MbsFixtures.h"
#include "tindral/io/mbs/GameViews.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/mbs/io/MbsReader.h"

namespace {

using namespace tindral::mbs::io;
using tindral::mbs::core::MbsField;
namespace fx = tindral::test::mbs;

// About 1 MB: thousands of placed actors, many with behaviour values, and thousands of tile outlines.
const std::vector<std::uint8_t>& sceneBytes() {
    // Built on the first call and kept until the program ends, so both benchmarks work on the same
    // bytes and the reference stays valid.
    static const std::vector<std::uint8_t> bytes = [] {
        fx::Scene scene{.name = "Big", .width = 8000, .height = 8000, .depth = 4, .atlasMembers = {1, 2, 3}};
        for (int i = 0; i < 4; ++i) scene.layers.push_back(fx::Layer{.id = i, .name = "Layer " + std::to_string(i)});
        scene.layers.push_back(fx::ColorBackground{0x203040});
        // The remainders keep every actor inside the 8000 by 8000 scene and spread them over 40
        // types and the four layers, 0 to 3.
        for (int i = 0; i < 9000; ++i) {
            fx::ActorInstance actor{.aid = i,
                                    .typeID = i % 40,
                                    .x = i * 7 % 8000,
                                    .y = i * 13 % 8000,
                                    .z = i % 4,
                                    .orderInLayer = i,
                                    .angle = static_cast<double>(i % 360),
                                    .name = "actor"};
            // Every second actor, 4500 in all, carries one behaviour with a number and a text, so
            // the walk meets dynamic values of more than one kind.
            if (i % 2 == 0) {
                actor.customized = true;
                actor.snippets = {{i % 30, true, {{0, "number", i * 0.5}, {1, "text", "fast"}}}};
            }
            scene.actors.push_back(std::move(actor));
        }
        for (int i = 0; i < 4000; ++i) {
            // Tiles of 32 stand 250 to a row in 16 rows, just filling the width of 8000. The
            // integer division gives the row: tile 251 is at x = 32, y = 32.
            const double x = (i % 250) * 32.0, y = (i / 250) * 32.0;
            scene.terrain.push_back({{x, y}, {{0, 0}, {32, 0}, {32, 32}, {0, 32}}});
        }
        for (int i = 0; i < 200; ++i) scene.regions.push_back({.id = i, .x = i * 40, .y = 100});
        // Actor numbers 0 to 99 exist, because the actors above are numbered from 0 to 8999.
        for (int i = 0; i < 100; ++i) scene.joints.push_back({.kind = fx::Joint::Hinge, .id = i, .actor1 = i});
        return fx::sceneFile(scene);
    }();
    return bytes;
}

// Takes every record, list element and field of a root value through the views' getters.
class Walk : public MbsFieldVisitor {
public:
    // Every value read feeds this sum, which the benchmark hands to DoNotOptimize, so the compiler
    // cannot drop the reads.
    std::int64_t sum = 0;

    // A plain value counts as one, whatever it holds. An object is walked further, and as its
    // fields may hold dynamic values again, this recurses through visitDynamic.
    void value(const MbsDynamic& v) {
        const auto* object = std::get_if<std::shared_ptr<MbsObject>>(&v);
        if (!object) {
            ++sum;
            return;
        }
        // Lists have to be told apart first, as they are walked by element and other objects by
        // field.
        if (auto* list = dynamic_cast<MbsListBase*>(object->get())) {
            this->list(*list);
        } else {
            (*object)->visitFields(*this);
        }
    }

    void visitBool(MbsObject&, const MbsField&, bool v) override { sum += v; }
    void visitInt(MbsObject&, const MbsField&, std::int32_t v) override { sum += v; }
    // The fraction is cut off, so 0.5 adds nothing, but the value has been read all the same.
    void visitFloat(MbsObject&, const MbsField&, double v) override { sum += static_cast<std::int64_t>(v); }
    void visitString(MbsObject&, const MbsField&, const std::string& v) override {
        sum += static_cast<std::int64_t>(v.size());
    }
    void visitDynamic(MbsObject&, const MbsField&, const MbsDynamic& v) override { value(v); }
    void visitList(MbsObject&, const MbsField&, MbsListBase& l) override { list(l); }
    void visitRecord(MbsObject&, const MbsField&, MbsObject& record) override { record.visitFields(*this); }

private:
    // The element getters take no index: each call moves the list on by one, so exactly n calls
    // are made. A list that is none of the three kinds adds nothing to the sum.
    void list(MbsListBase& l) {
        const std::int32_t n = l.length();
        if (auto* records = dynamic_cast<MbsList*>(&l)) {
            for (std::int32_t k = 0; k < n; ++k) records->getNextObject()->visitFields(*this);
        } else if (auto* ints = dynamic_cast<MbsIntList*>(&l)) {
            for (std::int32_t k = 0; k < n; ++k) sum += ints->readInt();
        } else if (auto* dynamics = dynamic_cast<MbsDynamicList*>(&l)) {
            for (std::int32_t k = 0; k < n; ++k) value(dynamics->readObject());
        }
    }
};

void BM_MbsWalkScene(benchmark::State& state) {
    const auto& bytes = sceneBytes();
    const auto typedefs = tindral::io::mbs::Typedefs::get();
    for (auto _ : state) {
        // A new reader for every iteration, so nothing a previous walk has read can be reused; the
        // type definitions are shared.
        auto reader = std::make_shared<MbsReader>(typedefs, false, true);
        reader->readData(bytes);
        Walk walk;
        walk.value(reader->getRoot());
        benchmark::DoNotOptimize(walk.sum);
    }
    // Both benchmarks report bytes per second over the same data, so their rates can be compared
    // directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_MbsWalkScene)->Unit(benchmark::kMicrosecond);

void BM_MbsMemcpy(benchmark::State& state) {
    const auto& bytes = sceneBytes();
    // Allocated before the loop, so that only the copying is timed.
    std::vector<std::uint8_t> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        // The first call makes the buffer's address escape and the second makes its contents count
        // as read; without them the compiler could remove the copy, whose result is otherwise
        // unused.
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MbsMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace
