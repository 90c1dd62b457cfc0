#pragma once

#include <cstdint>

namespace platform {

// Audio at the mixer's rate (44.1 kHz), two interleaved float channels, read in order.
class PcmStream {
public:
    virtual ~PcmStream() = default;
    // Fills up to `frames` frames; fewer only at the end of the stream.
    virtual int read(float* stereo, int frames) = 0;
    // Moves to a frame from the start; false when the stream cannot go there.
    virtual bool seek(int64_t frame) = 0;
    // True when, after the short read at its end, the stream reads on from its loop start by itself, with no seek
    // (and so with no wait for one).
    virtual bool loopsByItself() const { return false; }
};

}  // namespace platform
