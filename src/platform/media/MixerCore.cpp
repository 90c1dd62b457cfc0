#include "platform/media/MixerCore.h"

#include <algorithm>
#include <cmath>

namespace platform {

void gainsFor(double volume, double pan, float& left, float& right) {
    const double v = std::isnan(volume) ? 0.0 : std::max(0.0, volume);
    const double p = std::isnan(pan) ? 0.0 : std::clamp(pan, -1.0, 1.0);
    left = static_cast<float>(v * (p > 0 ? 1.0 - p : 1.0));
    right = static_cast<float>(v * (p < 0 ? 1.0 + p : 1.0));
}

namespace {

// Begins the next pass, or finishes the voice. A pass that would be empty finishes it too, so a huge loop count
// over nothing cannot spin; a looping voice stops on an empty pass from its loop frame for the same reason (an
// empty first pass, from a start at the end, still goes on to the loop).
void endPass(Voice& voice, bool passWasEmpty) {
    if (voice.loopFrame >= 0 && !(passWasEmpty && voice.cursor == voice.loopFrame)) {
        ++voice.passEnds;
        if (voice.stream && !voice.stream->loopsByItself() && !voice.stream->seek(voice.loopFrame)) {
            voice.finished = true;
            return;
        }
        voice.cursor = voice.loopFrame;
        return;
    }
    if (voice.loopFrame < 0 && voice.passesLeft > 1 && !passWasEmpty) {
        --voice.passesLeft;
        if (voice.stream && !voice.stream->seek(voice.startFrame)) {
            voice.finished = true;
            return;
        }
        voice.cursor = voice.startFrame;
        return;
    }
    voice.passesLeft = 0;
    voice.finished = true;
}

void add(float* out, const float* in, int frames, float left, float right) {
    for (int i = 0; i < frames; ++i) {
        out[2 * i] += in[2 * i] * left;
        out[2 * i + 1] += in[2 * i + 1] * right;
    }
}

void mixClip(Voice& voice, float* out, int frames) {
    const int64_t end = voice.clipFrames();
    int done = 0;
    bool passEmpty = voice.cursor >= end;
    while (done < frames && !voice.finished) {
        if (voice.cursor >= end) {
            endPass(voice, passEmpty);
            passEmpty = voice.cursor >= end;
            continue;
        }
        const int n = static_cast<int>(std::min<int64_t>(frames - done, end - voice.cursor));
        add(out + 2 * done, voice.clip->data() + 2 * voice.cursor, n, voice.leftGain, voice.rightGain);
        voice.cursor += n;
        done += n;
        passEmpty = false;
    }
    // A last pass that ended with the buffer finishes now, so its completion is not a buffer late; a looping
    // voice turns round now, so its end is reported with the buffer that reached it.
    if (!voice.finished && voice.cursor >= end && (voice.passesLeft <= 1 || voice.loopFrame >= 0))
        endPass(voice, passEmpty);
}

void mixStream(Voice& voice, float* out, int frames) {
    float scratch[2 * 512];
    int done = 0;
    bool passEmpty = false;
    while (done < frames && !voice.finished) {
        const int wanted = std::min(frames - done, 512);
        const int got = voice.stream->read(scratch, wanted);
        if (got > 0) {
            add(out + 2 * done, scratch, got, voice.leftGain, voice.rightGain);
            voice.cursor += got;
            done += got;
            passEmpty = false;
        }
        if (got < wanted) {
            endPass(voice, passEmpty);
            passEmpty = true;
        }
    }
}

}  // namespace

void mixVoices(Voice* const* voices, size_t count, float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    for (size_t v = 0; v < count; ++v) {
        Voice& voice = *voices[v];
        if (voice.finished) continue;
        if (voice.clip) {
            mixClip(voice, out, frames);
        } else if (voice.stream) {
            mixStream(voice, out, frames);
        } else {
            voice.finished = true;
        }
    }
}

}  // namespace platform
