// Writes the seed corpus of the sound decoder harness into the folder given as the only argument: short clips of
// the shapes the game and the tests use (mono and stereo, several rates, silence and tones, one packet and many).
#include <cstdio>
#include <string>
#include <vector>

#include "support/media/OggFixture.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const fixtures::Tone tones[] = {
        {0.05, 44100, 2, 440.0, 0.5},  {0.02, 22050, 1, 880.0, 0.9},  {0.1, 8000, 1, 200.0, 0.0},
        {0.01, 48000, 2, 1000.0, 1.0}, {0.001, 11025, 1, 300.0, 0.3},
    };
    int n = 0;
    try {
        for (const fixtures::Tone& tone : tones)
            fixtures::writeFile(std::string(argv[1]) + "/seed-" + std::to_string(n++), fixtures::oggTone(tone));
        // Three channels, of which the mixer keeps the front two.
        std::vector<float> three(3 * 441, 0.25f);
        fixtures::writeFile(std::string(argv[1]) + "/seed-" + std::to_string(n++),
                            fixtures::encodeOgg(three, 3, 44100, 0.1f));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
