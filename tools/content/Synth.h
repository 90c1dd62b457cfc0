#pragma once

// Sound made from numbers: short effects from a few synthesis parameters, and music from a text score. Both give
// mono float samples at RATE.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tindral::content {

constexpr int RATE = 22050;

// One effect. Keys (all optional): "seconds", "volume", and either the voice keys below or "layers", a list of
// voices mixed together. Voice keys: "wave" (sine, square, triangle, saw, noise), "from" and "to" (Hz, swept
// exponentially over the voice), "start" and "seconds" (s), "attack" (s), "decay" (s, the time constant of the
// exponential fall after the attack), "volume", "duty" (square), "arp" (semitone steps cycled at "arpRate" Hz),
// "vibrato" (semitones) at "vibratoRate" Hz, "noise" (0 to 1, noise mixed into the wave), "crush" (levels).
std::vector<float> synthEffect(const nlohmann::json& effect);

// A score. Lines:
//   # comment
//   tempo BPM                 beats per minute; a step is a quarter of a beat
//   voice NAME WAVE VOLUME DECAY [duty=D] [octave=N] [vibrato=S]   an instrument
//   pattern NAME              starts a pattern; its lines are: VOICE STEP STEP ... ('.' rest, '-' hold, a note
//                             like C4, D#3, Bb2, or 'x' a hit for noise voices)
//   song NAME NAME ...        the order of patterns, repeated until at least `minSeconds` of music is made;
//                             the result is a whole number of song passes, so it loops without a seam
std::vector<float> synthMusic(const std::string& score, const std::string& source, double minSeconds);

}  // namespace tindral::content
