// Writes the seed corpus of the bitmap-font harness into the folder given as the only argument: descriptions of
// the forms fonts are written in, with the cases the reader treats specially (a space, a glyph wider than its
// advance, a repeated character, hexadecimal and signed numbers, missing parts).
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const char* seeds[] = {
        R"(<?xml version="1.0"?>
<font>
  <info face="Pixel" size="8" bold="0" italic="0" charset="" unicode="1" stretchH="100" smooth="0" aa="1" padding="0,0,0,0" spacing="1,1" lspace="1"/>
  <common lineHeight="9" base="7" scaleW="32" scaleH="24" pages="1" packed="0"/>
  <pages><page id="0" file="font-7.png"/></pages>
  <chars count="4">
    <char id="65" x="0" y="0" width="5" height="7" xoffset="0" yoffset="1" xadvance="6" page="0" chnl="15"/>
    <char id="66" x="6" y="0" width="5" height="7" xoffset="1" yoffset="-1" xadvance="3" page="0" chnl="15"/>
    <char id="32" x="12" y="0" width="0" height="0" xoffset="0" yoffset="5" xadvance="3" page="0" chnl="15"/>
    <char id="0x41" x="20" y="8" width="4" height="9" xoffset="-2" yoffset="0" xadvance="5" page="0" chnl="15"/>
  </chars>
</font>)",
        R"(<font><common lineHeight="12"/><chars><char id="233" x="2.5" y="+3" width="40" height="30" xadvance="2"/></chars><chars><char id="97" x="-4" y="-4" width="8" height="8" xadvance="9"/></chars></font>)",
        R"(<font><info face="x"/><chars><char id="-1"/><char id="1114112" width="0x7fffffff" height="2147483647"/><char/></chars></font><font><common lineHeight="-7"/></font>)",
        R"(<font><common/></font>)",
        R"(<?xml version="1.0" encoding="utf-8"?><!-- a comment --><font><chars><char id="126" x="31" y="23" width="1" height="1" xadvance="1"/><char id="120" x="0" y="0" width="32" height="24" xoffset="100" yoffset="100" xadvance="-5"/></chars></font>)",
    };
    int n = 0;
    for (const char* seed : seeds) {
        std::ofstream out(std::string(argv[1]) + "/seed-" + std::to_string(n++), std::ios::binary);
        out << seed;
        if (!out) return 1;
    }
    return 0;
}
