#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/media/PcmStream.h"

namespace platform {

// Decodes another stream ahead on a worker thread into a buffer, so that reading (the audio callback, under the
// mixer's lock) only copies. A seek goes to the worker and takes effect at once for the reader: what was
// buffered is dropped and reading resumes from the new place as the worker catches up.
//
// When the buffer runs dry before the stream's end, a waiting stream (tests, a mixer on its own clock) waits for
// the worker; otherwise the missing frames are silence, as a late decoder must not stall the sound card, and
// the stream goes on where decoding stands.
class BufferedStream : public PcmStream {
public:
    // `lengthFrames` is the source's length in output frames: a seek past it fails at once.
    BufferedStream(std::unique_ptr<PcmStream> source, int64_t lengthFrames, bool waitWhenDry,
                   int capacityFrames = 44100);
    ~BufferedStream() override;
    BufferedStream(const BufferedStream&) = delete;
    BufferedStream& operator=(const BufferedStream&) = delete;

    int read(float* stereo, int frames) override;
    bool seek(int64_t frame) override;
    // Waits until `frames` frames are buffered or the source has ended (a start with no gap).
    void prime(int frames);

private:
    void work();
    size_t bufferedFrames() const { return (write_ - read_) / 2; }

    std::unique_ptr<PcmStream> source_;  // the worker's only
    int64_t lengthFrames_;
    bool waitWhenDry_;
    size_t capacity_;  // in floats

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<float> ring_;
    size_t read_ = 0, write_ = 0;  // in floats, growing; positions in ring_ are modulo its size
    bool ended_ = false;           // the source has no more after what is buffered
    bool seekPending_ = false;
    int64_t seekTarget_ = 0;
    uint64_t generation_ = 0;  // a seek drops decoding that was under way
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace platform
