#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/media/BufferedStream.h"
#include "platform/media/MixerCore.h"

using namespace platform;

namespace {

// Frame n holds n on the left and -n on the right; notes the threads it is read on.
class RampSource : public PcmStream {
public:
    RampSource(int64_t frames, std::atomic<int>* readsOnCaller, std::thread::id caller)
        : frames_(frames), readsOnCaller_(readsOnCaller), caller_(caller) {}
    int read(float* stereo, int frames) override {
        if (std::this_thread::get_id() == caller_) ++*readsOnCaller_;
        int n = static_cast<int>(std::min<int64_t>(frames, frames_ - at_));
        for (int i = 0; i < n; ++i) {
            stereo[2 * i] = static_cast<float>(at_ + i);
            stereo[2 * i + 1] = -static_cast<float>(at_ + i);
        }
        at_ += n;
        return n;
    }
    bool seek(int64_t frame) override {
        if (frame > frames_) return false;
        at_ = frame;
        return true;
    }

private:
    int64_t frames_, at_ = 0;
    std::atomic<int>* readsOnCaller_;
    std::thread::id caller_;
};

}  // namespace

// The mix reads what the worker decoded: the same frames, in order, across seeks and loops, and the source is
// never read on the mixing thread.
TEST(BufferedStream, TheMixGetsTheSourcesFramesWhileAWorkerDecodes) {
    std::atomic<int> readsOnCaller{0};
    const int64_t length = 10000;
    auto stream = std::make_unique<BufferedStream>(
        std::make_unique<RampSource>(length, &readsOnCaller, std::this_thread::get_id()), length, true, 4096);
    BufferedStream& buffered = *stream;

    std::vector<float> out(2 * 3000);
    ASSERT_EQ(buffered.read(out.data(), 3000), 3000);
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(out[2 * i], float(i));

    ASSERT_TRUE(buffered.seek(9000));
    EXPECT_EQ(buffered.read(out.data(), 3000), 1000) << "fewer frames only at the end";
    EXPECT_EQ(out[0], 9000.0f);
    EXPECT_EQ(out[2 * 999 + 1], -9999.0f);
    EXPECT_EQ(buffered.read(out.data(), 10), 0);
    EXPECT_FALSE(buffered.seek(length + 1));

    // Two passes through the mixer from frame 100.
    ASSERT_TRUE(buffered.seek(100));
    Voice voice;
    voice.stream = std::move(stream);
    voice.startFrame = voice.cursor = 100;
    voice.passesLeft = 2;
    std::vector<float> mixed(2 * 20000, 99.0f);
    Voice* voices[] = {&voice};
    mixVoices(voices, 1, mixed.data(), 20000);
    EXPECT_TRUE(voice.finished);
    // The mix leaves the sum as it is (limiting is the mixer's), so each frame shows its own value.
    EXPECT_EQ(mixed[2 * 9899], 9999.0f) << "the first pass ends at the last frame";
    EXPECT_EQ(mixed[2 * (9899 + 1)], 100.0f) << "the second pass begins at frame 100 again";
    EXPECT_EQ(mixed[2 * 19800], 0.0f) << "silence after the second pass";
    EXPECT_EQ(readsOnCaller.load(), 0);
}

// Without waiting (the sound card's callback), a buffer that runs dry gives silence rather than stalling, and
// reports no end.
TEST(BufferedStream, ADryBufferGivesSilenceWhenItMayNotWait) {
    class Stalled : public PcmStream {
    public:
        int read(float*, int) override {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return 0;
        }
        bool seek(int64_t) override { return true; }
    };
    BufferedStream buffered(std::make_unique<Stalled>(), 100, false);
    std::vector<float> out(2 * 64, 5.0f);
    EXPECT_EQ(buffered.read(out.data(), 64), 64);
    for (float v : out) ASSERT_EQ(v, 0.0f);
}

// A looping stream, read as the sound card's callback reads it (no waiting): the worker has decoded across the
// end before the reader gets there, a read stops short exactly at each end, and the next one goes on from the
// loop frame with no silence and no seek from the reader.
TEST(BufferedStream, ALoopingStreamIsDecodedAcrossItsEndAhead) {
    std::atomic<int> readsOnCaller{0};
    BufferedStream buffered(std::make_unique<RampSource>(3000, &readsOnCaller, std::this_thread::get_id()), 3000, false,
                            8192, 100);
    EXPECT_TRUE(buffered.loopsByItself());
    buffered.prime(7000);  // more than a pass: only there when the worker went round
    std::vector<int> got;
    std::vector<float> frames;
    std::vector<float> out(2 * 1000);
    for (int i = 0; i < 8; ++i) {
        const int n = buffered.read(out.data(), 1000);
        got.push_back(n);
        for (int k = 0; k < n; ++k) frames.push_back(out[2 * k]);
    }
    // 3000 to the first end, 2900 a pass after it.
    EXPECT_EQ(got, (std::vector<int>{1000, 1000, 1000, 0, 1000, 1000, 900, 1000}));
    ASSERT_EQ(frames.size(), 6900u);
    for (size_t i = 0; i < frames.size(); ++i) {
        const float expected = i < 3000 ? float(i) : i < 5900 ? float(100 + i - 3000) : float(100 + i - 5900);
        ASSERT_EQ(frames[i], expected) << i;
    }
    EXPECT_EQ(readsOnCaller.load(), 0);

    // A loop over nothing ends instead of going round for ever.
    BufferedStream empty(std::make_unique<RampSource>(3000, &readsOnCaller, std::this_thread::get_id()), 3000, true,
                         8192, 3000);
    EXPECT_EQ(empty.read(out.data(), 1000), 1000);
    EXPECT_EQ(empty.read(out.data(), 1000), 1000);
    EXPECT_EQ(empty.read(out.data(), 1000), 1000);
    EXPECT_EQ(empty.read(out.data(), 1000), 0);
    EXPECT_EQ(empty.read(out.data(), 1000), 0);
}
