#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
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
//
// A looping stream goes on from its loop frame at every end of the source: the worker decodes across the seam
// ahead of the reader, and a read stops short exactly at each end, so the reader knows where a pass ends.
class BufferedStream : public PcmStream {
public:
    // `lengthFrames` is the source's length in output frames: a seek past it fails at once. `loopFrame` -1: no
    // loop, the stream ends with its source.
    BufferedStream(std::unique_ptr<PcmStream> source, int64_t lengthFrames, bool waitWhenDry,
                   int capacityFrames = 44100, int64_t loopFrame = -1);
    ~BufferedStream() override;
    BufferedStream(const BufferedStream&) = delete;
    BufferedStream& operator=(const BufferedStream&) = delete;

    int read(float* stereo, int frames) override;
    bool seek(int64_t frame) override;
    bool loopsByItself() const override { return loopFrame_ >= 0; }
    // Waits until `frames` frames are buffered or the source has ended (a start with no gap).
    void prime(int frames);

private:
    void work();
    // At the source's end of a looping stream: notes where the pass ends and moves the source to the loop frame.
    void turn(std::unique_lock<std::mutex>& guard);
    size_t bufferedFrames() const { return (write_ - read_) / 2; }

    std::unique_ptr<PcmStream> source_;  // the worker's only
    int64_t lengthFrames_;
    bool waitWhenDry_;
    size_t capacity_;  // in floats
    int64_t loopFrame_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<float> ring_;
    size_t read_ = 0, write_ = 0;  // in floats, growing; positions in ring_ are modulo its size
    bool ended_ = false;           // the source has no more after what is buffered
    std::deque<size_t> ends_;      // where in the buffer (as read_ and write_ count) each pass of a loop ends
    bool looped_ = false;          // the worker went round since the last seek: an empty pass now would spin
    bool passHasFrames_ = false;   // the source gave frames since the last seek or turn
    bool seekPending_ = false;
    int64_t seekTarget_ = 0;
    uint64_t generation_ = 0;  // a seek drops decoding that was under way
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace platform
