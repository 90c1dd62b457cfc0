/*
 * Decodes Ogg Vorbis tones built in memory and checks that VorbisStream yields interleaved stereo
 * floats at 44.1 kHz whatever the source's rate and channel count. A stream comes from one of the
 * class's factories, which give null and an error text on failure; the tests then drain it and
 * compare the samples with a computed sine or with another decode of the same bytes. The
 * keepSetups switch outlives a single stream, so the last test sets it before each open whose
 * decoding path matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/media/VorbisStream.h"
#include "support/media/OggFixture.h"

using namespace platform;

namespace {

// Starts at the stream's current position, so after a partial read or a seek it returns only what
// is left. read counts frames, and each frame is two floats, hence 2 * got.
std::vector<float> decodeAll(VorbisStream& stream) {
    std::vector<float> out;
    float buffer[2 * 300];
    for (int got; (got = stream.read(buffer, 300)) > 0;) out.insert(out.end(), buffer, buffer + 2 * got);
    return out;
}

std::unique_ptr<VorbisStream> open(const std::vector<uint8_t>& bytes, std::string& error) {
    return VorbisStream::openBytes(std::make_shared<const std::vector<uint8_t>>(bytes), error);
}

// Root-mean-square difference from the sine the tone was made of, sampled at 44.1 kHz.
double sineError(const std::vector<float>& stereo, int channel, double frequency, double amplitude) {
    double sum = 0;
    const size_t frames = stereo.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        // The phase is 0 at frame 0, so the samples must come from the very start of the stream.
        const double want = amplitude * std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / 44100.0);
        sum += (stereo[2 * i + channel] - want) * (stereo[2 * i + channel] - want);
    }
    // With no frames this is 0 / 0, a NaN, which fails the caller's EXPECT_LT, so an empty decode
    // cannot pass.
    return std::sqrt(sum / static_cast<double>(frames));
}

TEST(VorbisStream, DecodesAtTheMixerRateWhateverTheSource) {
    struct Case {
        int rate, channels;
    };
    // The rates cover no conversion, whole ratios (2 and 4) and a fractional one downwards
    // (48000). The mono sources must sound on both output sides.
    for (const Case c : {Case{44100, 2}, Case{44100, 1}, Case{22050, 1}, Case{48000, 2}, Case{11025, 2}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
        fixtures::Tone tone;
        tone.seconds = 0.25;
        tone.rate = c.rate;
        tone.channels = c.channels;
        tone.frequency = 300;
        std::string error;
        auto stream = open(fixtures::oggTone(tone), error);
        ASSERT_TRUE(stream) << error;
        EXPECT_EQ(stream->sourceRate(), c.rate);
        EXPECT_EQ(stream->sourceChannels(), c.channels);
        // Rounding matters at the odd rates: 0.25 s is 2756.25 frames at 11025 Hz, so 2756, and
        // 5512.5 at 22050 Hz, so 5513.
        EXPECT_EQ(stream->sourceFrames(), std::llround(0.25 * c.rate));
        EXPECT_NEAR(stream->lengthMs(), 250.0, 0.1);
        const auto pcm = decodeAll(*stream);
        // Those rounded counts stand for about 11024 and 11026 output frames instead of 11025,
        // hence the tolerance of one.
        EXPECT_NEAR(static_cast<double>(pcm.size() / 2), 0.25 * 44100, 1.0);
        // The tone's amplitude is not set above, so 0.5 has to match the fixture's default. Vorbis
        // is lossy, so some error is allowed; plain silence would score about 0.35.
        EXPECT_LT(sineError(pcm, 0, 300, 0.5), 0.03);
        EXPECT_LT(sineError(pcm, 1, 300, 0.5), 0.03);
    }
}

TEST(VorbisStream, SeekLandsOnTheSameSamplesAsReadingOn) {
    fixtures::Tone tone;
    tone.seconds = 0.5;
    tone.rate = 22050;
    std::string error;
    const auto bytes = fixtures::oggTone(tone);
    auto whole = open(bytes, error);
    ASSERT_TRUE(whole) << error;
    const auto pcm = decodeAll(*whole);
    auto stream = open(bytes, error);
    // Seek positions count output frames, not source frames: 8820 is 200 ms at 44.1 kHz, which is
    // source frame 4410 here. The whole clip is 22050 output frames.
    ASSERT_TRUE(stream->seek(8820));
    float buffer[2 * 64];
    ASSERT_EQ(stream->read(buffer, 64), 64);
    for (int i = 0; i < 128; ++i) EXPECT_NEAR(buffer[i], pcm[2 * 8820 + i], 1e-5) << i;
    EXPECT_FALSE(stream->seek(44100));  // past the end
}

TEST(VorbisStream, BadDataGivesAClearErrorAndNoStream) {
    const auto good = fixtures::oggTone({});
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    std::vector<uint8_t> noise(4000);
    // A fixed formula keeps a failure repeatable. The first byte comes out as 0, so the data
    // cannot begin with Ogg's capture pattern.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 7919 % 251);
    // Nothing is read afterwards, so opening alone has to notice each fault. Forty bytes end
    // inside the first Ogg page, while the last case loses only its final 100 bytes.
    const Case cases[] = {
        {"empty", {}, "no data"},
        {"not Ogg", noise, "not an Ogg Vorbis stream"},
        {"headers cut", std::vector<uint8_t>(good.begin(), good.begin() + 40), "cut short"},
        {"audio cut", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size()) - 100),
         "cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each case, so a message left by the case before cannot satisfy the checks.
        std::string error;
        EXPECT_EQ(open(c.bytes, error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_EQ(VorbisStream::openFile("/nonexistent/sound.ogg", error), nullptr);
    EXPECT_FALSE(error.empty());
}

// Damage inside the audio costs the damaged pages, never the decoder.
TEST(VorbisStream, DamagedPagesAreSkipped) {
    fixtures::Tone tone;
    tone.seconds = 1.0;
    const auto good = fixtures::oggTone(tone);
    for (size_t step : {97u, 1009u, 4001u}) {
        SCOPED_TRACE(step);
        auto bad = good;
        // XOR with a nonzero value changes each byte it touches. Damage begins a third of the way
        // in and stops at least 200 bytes before the end; the smaller the step, the denser it is.
        for (size_t i = bad.size() / 3; i + 200 < bad.size(); i += step) bad[i] ^= 0x5A;
        std::string error;
        auto stream = open(bad, error);
        // Refusing the damaged data is also a valid outcome, provided the error says something.
        if (!stream) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        // Skipped pages may shorten the second of audio but must not lengthen it. Getting here
        // also shows that read comes to an end on damaged data.
        EXPECT_LE(decodeAll(*stream).size() / 2, 44100u + 1);
    }
}

}  // namespace

// Streams read whole from memory decode on their thread's kept setup when their headers match the last one's, and
// on a new one when they do not; either way every sample is the one the file decoder alone gives, through a seek
// too. Tones of one form share a setup; another rate or channel count makes another.
TEST(VorbisStream, AKeptSetupDecodesEverySampleAsTheFileDecoderDoes) {
    // Hides the file's own open within this test, because openBytesToReadHere is the factory whose
    // streams may use the kept setup.
    const auto open = [](const std::vector<uint8_t>& bytes, std::string& error) {
        return VorbisStream::openBytesToReadHere(std::make_shared<const std::vector<uint8_t>>(bytes), error);
    };
    std::vector<std::vector<uint8_t>> clips;
    for (const double frequency : {220.0, 440.0, 660.0, 880.0}) {
        fixtures::Tone tone;
        tone.seconds = 0.3;
        tone.frequency = frequency;
        clips.push_back(fixtures::oggTone(tone));
    }
    fixtures::Tone other;
    other.seconds = 0.2;
    other.rate = 22050;
    other.channels = 1;
    // The odd clip goes in the middle, giving 220, 440, other, 660, 880. One round thus meets a
    // matching setup (440 after 220), two changes of form (into and out of the other clip) and a
    // match again (880 after 660).
    clips.insert(clips.begin() + 2, fixtures::oggTone(other));
    std::vector<std::vector<float>> plain;
    VorbisStream::keepSetups(false);
    for (const auto& clip : clips) {
        std::string error;
        auto stream = open(clip, error);
        ASSERT_TRUE(stream) << error;
        plain.push_back(decodeAll(*stream));
    }
    VorbisStream::keepSetups(true);
    // The second round starts with the 220 Hz clip straight after the 880 Hz one, which has the
    // same form.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < clips.size(); ++i) {
            SCOPED_TRACE("round " + std::to_string(round) + ", clip " + std::to_string(i));
            std::string error;
            auto stream = open(clips[i], error);
            ASSERT_TRUE(stream) << error;
            const auto pcm = decodeAll(*stream);
            ASSERT_EQ(pcm.size(), plain[i].size());
            // Compares bit for bit, with no tolerance; the size check above keeps the comparison
            // within both buffers.
            EXPECT_EQ(std::memcmp(pcm.data(), plain[i].data(), pcm.size() * sizeof(float)), 0);
        }
    }
    // Two streams of one setup at once: the second decodes through the file decoder, the first is unharmed, and a
    // seek leaves the kept setup for the file decoder's own.
    std::string error;
    auto first = open(clips[0], error);
    auto second = open(clips[1], error);
    ASSERT_TRUE(first && second) << error;
    float buffer[2 * 100];
    ASSERT_EQ(first->read(buffer, 100), 100);
    // The second stream is drained between two reads of the first, so any state they shared would
    // spoil the rest of the first. That rest is compared from float 200, past the 100 frames
    // already read.
    EXPECT_EQ(decodeAll(*second), plain[1]);
    const auto rest = decodeAll(*first);
    EXPECT_TRUE(std::equal(rest.begin(), rest.end(), plain[0].begin() + 200));
    // The reference stream must be opened while the switch is off. It goes back on before the
    // assertions, so a failure there cannot leave it off.
    VorbisStream::keepSetups(false);
    auto plainSeek = open(clips[0], error);
    VorbisStream::keepSetups(true);
    ASSERT_TRUE(plainSeek) << error;
    // The first stream has been read to its end by now, so this seek also brings it back from
    // there.
    ASSERT_TRUE(first->seek(1000) && plainSeek->seek(1000));
    EXPECT_EQ(decodeAll(*first), decodeAll(*plainSeek));
}
