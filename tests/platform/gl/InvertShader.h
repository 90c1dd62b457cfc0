#pragma once

namespace platform::test {

// A fragment stage that inverts each pixel's colour and keeps its alpha: a pass whose effect a frame shows.
inline constexpr const char* INVERT = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec2 vTexCoord;
uniform sampler2D uImage0;
void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    gl_FragColor = vec4(1.0 - c.rgb, c.a);
}
)";

}  // namespace platform::test
