// Writes the seed corpus of the saved-data reader harness into the folder given as the only argument.
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const char* seeds[] = {
        "oy4:besti1200g",
        "oy1:ay1:xy1:bR1g",
        "y5:A%20B",
        // A game's save: statistics, options and lists.
        "oy9:highScorei48210y5:wavesi17y6:musicty6:volumed0.75y5:namey10:Zo%C3%AB%20%2Bay5:scoresai100i200nu3i-5hg",
        // A gamepad mapping store.
        "oy14:_joyControlMapq:0y4:fire:3y4:left:-1nhy15:_joySensitivityd0.25g",
        "nztfi-2147483648d1e%2B20kmpd-1.5e-07",
        "by1:ai1i5y1:5y0:R1h",
        "Moy1:kgi1hlazhh",
        "aay1:xhr1r1h",
        "s4:AQIDs3:AQI",
        "v2020-01-02 03:04:05v1577836800000",
        "cy13:fuzz.Keepsakey5:counti3y5:labely4:goldy5:extraaoggg",
        "Ay13:fuzz.Keepsake",
        "Cy13:fuzz.Keepsakeg",
        "wy3:Fooy3:Bar:0",
        "jy3:Foo:1:0",
        "xy4:boom",
        "q:1i2:3oy1:aR0gh",
        "aaaaaaaai1hhhhhhhh",
        // References that stand for more than they take: texts, containers, and depth.
        "ay64:xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxR0R0R0R0oR0zR0zgh",
        "aaaai1hhhar1r1har2r2hh",
        "aaaai1hhhaaar1hhhh",
        "bi1zay1:kh:zoR0zgh",
    };
    int n = 0;
    for (const char* seed : seeds) {
        std::ofstream out(std::string(argv[1]) + "/seed-" + std::to_string(n++), std::ios::binary);
        out << seed;
        if (!out) return 1;
    }
    return 0;
}
