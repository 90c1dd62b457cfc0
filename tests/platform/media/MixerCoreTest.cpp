/*
 * Runs gainsFor and mixVoices on hand-made voices, without a sound card or a Mixer, and checks
 * both the samples and the state left in the Voice. A voice plays on from its cursor through a
 * clip or a stream; passesLeft or loopFrame sends it back at the end, and finished marks that it
 * is done. That state lives in the voice, so mixing it again continues the same playback. Sources
 * number their frames, so a sample shows which frame was read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/media/MixerCore.h"

using namespace platform;

namespace {

// A clip whose frame n holds (n + 1) / 1000 on the left and -(n + 1) / 1000 on the right, so every output
// sample names the frame it came from.
std::shared_ptr<const std::vector<float>> ramp(int frames) {
    auto clip = std::make_shared<std::vector<float>>(2 * static_cast<size_t>(frames));
    // Counting from 1 keeps frame 0 apart from silence, which is 0.
    for (int n = 0; n < frames; ++n) {
        (*clip)[2 * n] = (n + 1) / 1000.0f;
        (*clip)[2 * n + 1] = -(n + 1) / 1000.0f;
    }
    return clip;
}

// Mixes one voice into a buffer filled with 99, so a sample that mixVoices failed to write, or
// added to instead of replacing, would show.
std::vector<float> mix(Voice& voice, int frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames), 99.0f);
    Voice* voices[] = {&voice};
    mixVoices(voices, 1, out.data(), frames);
    return out;
}

TEST(MixerCore, GainsOfVolumeAndPan) {
    struct Case {
        double volume, pan;
        float left, right;
    };
    // Pan lowers only the side it moves away from: volume 0.8 with pan 0.25 gives 0.8 * 0.75 = 0.6
    // on the left and 0.8 on the right. Pan is held to -1 to 1, while volume has a floor of 0 but
    // may exceed 1. A NaN volume is silent and a NaN pan counts as the centre.
    const Case cases[] = {
        {1, 0, 1, 1},   {0.5, 0, 0.5f, 0.5f},    {1, 1, 0, 1},
        {1, -1, 1, 0},  {0.8, 0.25, 0.6f, 0.8f}, {0.8, -0.5, 0.8f, 0.4f},
        {2, 0, 2, 2},   {-1, 0, 0, 0},           {1, 7, 0, 1},
        {NAN, 0, 0, 0}, {1, NAN, 1, 1},
    };
    for (const Case& c : cases) {
        // No case expects a negative gain, so one left unset fails.
        float left = -1, right = -1;
        gainsFor(c.volume, c.pan, left, right);
        EXPECT_FLOAT_EQ(left, c.left) << c.volume << " " << c.pan;
        EXPECT_FLOAT_EQ(right, c.right) << c.volume << " " << c.pan;
    }
}

TEST(MixerCore, PlaysFromTheStartFrameWithItsGainsThenFinishes) {
    Voice voice;
    voice.clip = ramp(10);
    voice.startFrame = voice.cursor = 4;
    gainsFor(0.5, 0.5, voice.leftGain, voice.rightGain);  // left 0.25, right 0.5
    const auto out = mix(voice, 8);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], 0.25f * (i + 5) / 1000.0f) << i;
        EXPECT_FLOAT_EQ(out[2 * i + 1], -0.5f * (i + 5) / 1000.0f) << i;
    }
    // Frames 4 to 9 fill six of the eight output frames. Index 12 is the left sample of the first
    // silent frame and 15 the last right sample.
    EXPECT_EQ(out[12], 0.0f);
    EXPECT_EQ(out[15], 0.0f);
    EXPECT_TRUE(voice.finished);
    // The cursor stops at the clip's end and does not count the silence.
    EXPECT_EQ(voice.cursor, 10);
}

TEST(MixerCore, ThreePassesLoopBackToTheStartFrame) {
    Voice voice;
    voice.clip = ramp(5);
    voice.startFrame = voice.cursor = 2;
    voice.passesLeft = 3;
    std::vector<float> left;
    // Buffers of 4 frames, so passes end inside and at the edge of a buffer.
    for (int buffer = 0; buffer < 4; ++buffer) {
        const auto out = mix(voice, 4);
        for (int i = 0; i < 4; ++i) left.push_back(out[2 * i] * 1000.0f);
        // Three passes over frames 2 to 4 make nine frames, so the voice is still playing after
        // two buffers. The fourth buffer mixes a voice that has already finished and must be
        // silent.
        if (buffer < 2) {
            EXPECT_FALSE(voice.finished);
        }
    }
    const std::vector<float> expected = {3, 4, 5, 3, 4, 5, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(left.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(left[i], expected[i], 1e-4) << i;
    EXPECT_TRUE(voice.finished);
}

// A looping voice goes from its end straight on to its loop frame, within the buffer, and counts each end.
TEST(MixerCore, LoopingVoiceTurnsRoundOnTheSample) {
    struct Case {
        const char* what;
        int64_t start, loopFrame;
        std::vector<float> left;  // frames named as ramp() names them; 0 is silence
        std::vector<int> ends;    // passEnds after each buffer of 4 frames
        bool finished;
    };
    // In the first case the second buffer takes frames 1 to 4 and ends exactly on the clip's last
    // frame: that end counts in this buffer, not in the next, hence 1, 1, 0. In the second case a
    // loop of two frames ends twice within a buffer.
    const Case cases[] = {
        {"from the middle, round to 0", 2, 0, {3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4}, {1, 1, 0}, false},
        {"round to a later frame", 0, 3, {1, 2, 3, 4, 5, 4, 5, 4, 5, 4, 5, 4}, {0, 2, 2}, false},
        {"a start at the end loops at once", 5, 0, {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2}, {1, 1, 1}, false},
        {"nothing to loop: it finishes", 1, 5, {2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Voice voice;
        voice.clip = ramp(5);
        voice.startFrame = voice.cursor = c.start;
        voice.loopFrame = c.loopFrame;
        std::vector<float> left;
        for (size_t buffer = 0; buffer < 3; ++buffer) {
            const auto out = mix(voice, 4);
            // Rounding removes the float error of the scaling, so the lists can be compared
            // exactly.
            for (int i = 0; i < 4; ++i) left.push_back(std::round(out[2 * i] * 1000.0f));
            EXPECT_EQ(voice.passEnds, c.ends[buffer]) << buffer;
            // The count adds up until it is cleared; left alone, the first case would read 2 after
            // its second buffer.
            voice.passEnds = 0;
        }
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(voice.finished, c.finished);
    }
}

// The start frame is the clip's end, so each pass is empty. One small buffer must finish the
// voice, however many passes are left.
TEST(MixerCore, ManyPassesOverNothingFinishAtOnce) {
    Voice voice;
    voice.clip = ramp(5);
    voice.startFrame = voice.cursor = 5;
    voice.passesLeft = 100000000;
    const auto out = mix(voice, 4);
    EXPECT_TRUE(voice.finished);
    EXPECT_EQ(out[0], 0.0f);
}

// The sum is left whole, past full scale too: bringing it down is the limiter's work (the mixer's).
TEST(MixerCore, VoicesAddAndTheSumIsLeftWhole) {
    auto loud = std::make_shared<std::vector<float>>(std::vector<float>{0.7f, -0.7f, 0.7f, -0.7f});
    Voice a, b;
    a.clip = b.clip = loud;
    gainsFor(1, 0, a.leftGain, a.rightGain);
    gainsFor(0.2, 0, b.leftGain, b.rightGain);
    Voice* voices[] = {&a, &b};
    std::vector<float> out(4);
    mixVoices(voices, 2, out.data(), 2);
    // 0.7 + 0.2 * 0.7 = 0.84; with both voices at full volume the same frame gives 1.4.
    EXPECT_FLOAT_EQ(out[0], 0.84f);
    EXPECT_FLOAT_EQ(out[1], -0.84f);
    // The first mix took both two-frame clips to their end, so cursors and flags are put back
    // before mixing again.
    b.cursor = a.cursor = 0;
    b.finished = a.finished = false;
    gainsFor(1, 0, b.leftGain, b.rightGain);
    mixVoices(voices, 2, out.data(), 2);
    EXPECT_FLOAT_EQ(out[0], 1.4f);
    EXPECT_FLOAT_EQ(out[1], -1.4f);
}

// Streams end when a read comes up short; a loop seeks back.
class CountingStream : public PcmStream {
public:
    explicit CountingStream(int length) : length(length) {}
    // Comes up short only when the length is reached, and gives 0 from then on until a seek moves
    // it back.
    int read(float* stereo, int frames) override {
        int n = 0;
        for (; n < frames && at < length; ++n, ++at) stereo[2 * n] = stereo[2 * n + 1] = static_cast<float>(at + 1);
        return n;
    }
    bool seek(int64_t frame) override {
        ++seeks;
        at = static_cast<int>(frame);
        return frame <= length;
    }
    int length;
    int at = 0;
    // Tells a voice that was moved back by the mix from one whose stream went round alone.
    int seeks = 0;
};

// A stream that loops by itself is read straight on across its end; one that does not is moved back by a seek.
TEST(MixerCore, LoopingStreamedVoiceGoesOnFromItsLoopFrame) {
    class SelfLooping : public CountingStream {
    public:
        using CountingStream::CountingStream;
        // Short once at the end, as a buffered stream is, and on from frame 100 after that.
        int read(float* stereo, int frames) override {
            // The last read was filled exactly up to the end, so its count could not show that a
            // pass was over. This empty read reports it, and the next one starts at frame 100.
            if (turnNext) {
                turnNext = false;
                at = 100;
                return 0;
            }
            const int n = CountingStream::read(stereo, frames);
            // A short read has already reported the end, so the position moves at once and no
            // empty read follows.
            if (at == length && n < frames) {
                at = 100;
            } else if (at == length) {
                turnNext = true;
            }
            return n;
        }
        bool loopsByItself() const override { return true; }
        bool turnNext = false;
    };
    for (bool byItself : {false, true}) {
        SCOPED_TRACE(byItself ? "by itself" : "by seeking");
        Voice voice;
        std::unique_ptr<CountingStream> stream(byItself ? new SelfLooping(700) : new CountingStream(700));
        // The voice takes ownership of the stream; this pointer stays usable for as long as the
        // voice holds it.
        CountingStream* raw = stream.get();
        voice.stream = std::move(stream);
        voice.startFrame = voice.cursor = 650;
        voice.loopFrame = 100;
        // Set directly, as seek() would add to the count checked below. It has to agree with the
        // voice's cursor, since the stream is read from wherever it stands.
        raw->at = 650;
        gainsFor(0.001, 0, voice.leftGain, voice.rightGain);
        const auto out = mix(voice, 2000);
        EXPECT_FLOAT_EQ(out[2 * 49], 0.7f);
        EXPECT_FLOAT_EQ(out[2 * 50], 0.101f) << "the next frame is the loop frame's";
        EXPECT_FLOAT_EQ(out[2 * 649], 0.7f);
        EXPECT_FLOAT_EQ(out[2 * 650], 0.101f);
        EXPECT_FLOAT_EQ(out[2 * 1850], 0.101f);
        // Frames 650 to 699 fill the first 50, then each pass from frame 100 takes 600, so passes
        // end after 50, 650, 1250 and 1850 frames. The last 150 reach frame 249, whose value is
        // 250, and leave the cursor at 250.
        EXPECT_NEAR(out[2 * 1999], 0.25f, 1e-6);
        EXPECT_EQ(voice.passEnds, 4);
        EXPECT_FALSE(voice.finished);
        EXPECT_EQ(voice.cursor, 250);
        EXPECT_EQ(raw->seeks, byItself ? 0 : 4);
    }
}

TEST(MixerCore, StreamedVoiceLoopsBySeeking) {
    Voice voice;
    auto stream = std::make_unique<CountingStream>(700);
    CountingStream* raw = stream.get();
    voice.stream = std::move(stream);
    voice.passesLeft = 2;
    gainsFor(0.001, 0, voice.leftGain, voice.rightGain);
    const auto first = mix(voice, 1000);
    EXPECT_FLOAT_EQ(first[2 * 699], 0.7f);
    EXPECT_FLOAT_EQ(first[2 * 700], 0.001f);  // second pass from the start
    // Two passes need a single seek, made between them.
    EXPECT_EQ(raw->seeks, 1);
    EXPECT_FALSE(voice.finished);
    const auto second = mix(voice, 1000);
    EXPECT_FLOAT_EQ(second[2 * 399], 0.7f);
    // Two passes of 700 frames make 1400: 1000 in the first buffer and 400 in this one, then
    // silence.
    EXPECT_EQ(second[2 * 400], 0.0f);
    EXPECT_TRUE(voice.finished);
    EXPECT_EQ(voice.cursor, 700);
}

}  // namespace
