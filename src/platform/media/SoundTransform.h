#pragma once

namespace platform {

// Volume (1 is full, 0 silent) and pan (-1 left, 0 centre, 1 right) of a playing sound. A value, handed to a
// channel as a whole.
class SoundTransform {
public:
    explicit SoundTransform(double vol = 1.0, double panning = 0.0) : volume(vol), pan(panning) {}

    double volume = 1.0;
    double pan = 0.0;
};

}  // namespace platform
