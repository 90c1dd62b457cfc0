#pragma once

#include <cstdint>
#include <cstdio>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/PcmStream.h"
#include "runtime/Object.h"

namespace platform {

class Mixer;
class SoundChannel;
class SoundTransform;

// A piece of audio: decoded whole into memory (sound effects) or decoded from its file as it plays (music).
// Loading throws rt::TextError with the reason for data that is not Ogg Vorbis or is cut short.
class Sound : public rt::Object {
public:
    static std::shared_ptr<Sound> fromBytes(const std::vector<uint8_t>& bytes);
    static std::shared_ptr<Sound> fromFile(const std::string& path);
    // Checks the file now; each play opens it again and decodes while it plays. Each play also opens the file
    // for the next play from the same place, which a worker reads, positions and primes, so that the next play
    // (a loop of music starting over) reads nothing on the caller's thread.
    static std::shared_ptr<Sound> streamFromFile(const std::string& path);
    // Interleaved float samples of 1 or 2 channels at any rate.
    static std::shared_ptr<Sound> fromSamples(const std::vector<float>& interleaved, int channels, int rate);

    ~Sound() override;

    // Another sound of the same audio (the decoded samples are shared), which closes on its own.
    std::shared_ptr<Sound> share() const;

    // Plays from startTime ms, `loops` times in all (0 and 1 play once), each loop from startTime again. Null
    // after close, or when a streamed file cannot be opened again.
    std::shared_ptr<SoundChannel> play(double startTime = 0, int loops = 0, const SoundTransform* transform = nullptr);
    // Plays from startTime ms to the end, then from the start, over and over until the channel is stopped or let
    // go. The mixer turns round within the buffer, so there is no gap; each end dispatches "soundComplete" on
    // the main thread while the sound plays on. Null as for play.
    std::shared_ptr<SoundChannel> playLooping(double startTime = 0, const SoundTransform* transform = nullptr);
    // Milliseconds.
    double length() const { return lengthMs_; }
    // Lets go of the audio; channels playing it play on, later plays give null.
    void close();
    bool streaming() const { return !path_.empty(); }

    // Plays on this mixer rather than Mixer::shared().
    void setMixer(std::shared_ptr<Mixer> mixer) { output_ = std::move(mixer); }

private:
    Sound() = default;

    // A stream of a streamed sound, positioned and primed.
    struct Opened {
        std::unique_ptr<PcmStream> stream;  // null when the file cannot be opened
        bool finished = false;              // the start lies at or past the end: nothing to play
    };
    // Takes over `file` (null: nothing to open). With a loop frame (0 or more) the stream loops by itself, and a
    // start past the end begins at the loop frame with its first pass already over (`finished`).
    static Opened openStream(std::FILE* file, int64_t startFrame, bool waitWhenDry, int64_t loopFrame);
    std::shared_ptr<SoundChannel> start(double startTime, int loops, int64_t loopFrame,
                                        const SoundTransform* transform);

    std::shared_ptr<const std::vector<float>> clip_;
    std::string path_;
    double lengthMs_ = 0;
    bool closed_ = false;
    std::shared_ptr<Mixer> output_;
    // The stream opened ahead, for a play from nextStart_ on a mixer that waits (or not) as nextWaits_ says,
    // looping from nextLoop_ (-1: not looping).
    std::future<Opened> next_;
    int64_t nextStart_ = -1;
    bool nextWaits_ = false;
    int64_t nextLoop_ = -1;
};

}  // namespace platform
