#pragma once

// What every full-screen pass agrees on: the vertex stage's attributes, the texture coordinate it hands on, the
// sampler the frame is bound to, and the opening of each stage. They are literals so that a stage's
// source can be put together at compile time: PLATFORM_GL_FRAGMENT_PRELUDE R"glsl(void main() {...})glsl".

// clang-format off
#define PLATFORM_GL_VERTEX_ATTRIBUTE "aVertex"
#define PLATFORM_GL_TEX_COORD_ATTRIBUTE "aTexCoord"
#define PLATFORM_GL_TEX_COORD "vTexCoord"
#define PLATFORM_GL_IMAGE_SAMPLER "uImage0"

// Desktop GL has no precision qualifiers; an ES context needs one for floats in the fragment stage.
#define PLATFORM_GL_PRECISION "#ifdef GL_ES\nprecision mediump float;\n#endif\n"

// The vertex stage takes the quad's position and texture coordinate and hands the latter on.
#define PLATFORM_GL_VERTEX_PRELUDE                                                  \
    PLATFORM_GL_PRECISION "attribute vec4 " PLATFORM_GL_VERTEX_ATTRIBUTE ";\n"      \
                          "attribute vec2 " PLATFORM_GL_TEX_COORD_ATTRIBUTE ";\n"   \
                          "varying vec2 " PLATFORM_GL_TEX_COORD ";\n"

// A fragment stage reads the frame through the sampler at the coordinate the vertex stage handed on.
#define PLATFORM_GL_FRAGMENT_PRELUDE                                                \
    PLATFORM_GL_PRECISION "varying vec2 " PLATFORM_GL_TEX_COORD ";\n"               \
                          "uniform sampler2D " PLATFORM_GL_IMAGE_SAMPLER ";\n"
// clang-format on

namespace platform::gl {

inline constexpr const char* VERTEX_ATTRIBUTE = PLATFORM_GL_VERTEX_ATTRIBUTE;
inline constexpr const char* TEX_COORD_ATTRIBUTE = PLATFORM_GL_TEX_COORD_ATTRIBUTE;
inline constexpr const char* IMAGE_SAMPLER = PLATFORM_GL_IMAGE_SAMPLER;

}  // namespace platform::gl
