#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/media/PcmStream.h"

namespace platform {

// One playing sound as the mixer sees it. Frames are the mixer's (44.1 kHz stereo); a pass runs from startFrame
// to the end of the audio, and the voice plays passesLeft passes before it finishes. A voice with a loopFrame
// instead goes on from that frame after every end, until it is taken out or its loopFrame is cleared.
struct Voice {
    // Decoded audio, interleaved stereo; or, when null, `stream` decodes as it plays.
    std::shared_ptr<const std::vector<float>> clip;
    std::unique_ptr<PcmStream> stream;
    int64_t startFrame = 0;
    int64_t cursor = 0;
    int passesLeft = 1;
    // 0 or more: where every pass after the first begins; passesLeft is then not counted down. The seam is mixed
    // within one buffer, so it is as exact as the audio itself.
    int64_t loopFrame = -1;
    // Ends a looping voice went past since the mixer last reported them.
    int passEnds = 0;
    float leftGain = 1.0f;
    float rightGain = 1.0f;
    bool finished = false;
    // Run on the main thread once the last pass has ended.
    std::function<void()> onComplete;
    // Run on the main thread after a looping voice went past one or more of its ends.
    std::function<void()> onPassEnd;

    int64_t clipFrames() const { return clip ? static_cast<int64_t>(clip->size() / 2) : 0; }
};

// The gains of a volume (0 and up) and a pan (-1 left to 1 right): the far side fades out linearly.
// NaN counts as silence for the volume and as the centre for the pan.
void gainsFor(double volume, double pan, float& left, float& right);

// Mixes `frames` frames of every unfinished voice into `out` (interleaved stereo, overwritten), advancing each
// voice, looping, counting the ends of looping voices and marking voices finished. The sum is left as it is,
// beyond full scale too: the mixer's limiter brings it down.
void mixVoices(Voice* const* voices, size_t count, float* out, int frames);

}  // namespace platform
