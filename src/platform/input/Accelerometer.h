#pragma once

namespace platform {

// Tilt sensor. Desktops have none: it reports itself unsupported and reads 0.
class Accelerometer {
public:
    static bool isSupported() { return supported; }
    static double x() { return readingX; }
    static double y() { return readingY; }
    static double z() { return readingZ; }

    // For tests of code that uses a tilt sensor.
    static void simulate(bool isSupported, double x, double y, double z) {
        supported = isSupported;
        readingX = x;
        readingY = y;
        readingZ = z;
    }

private:
    static inline bool supported = false;
    static inline double readingX = 0, readingY = 0, readingZ = 0;
};

}  // namespace platform
