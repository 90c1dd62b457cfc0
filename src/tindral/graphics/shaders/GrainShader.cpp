/*
 * Adds moving noise to the picture, in grey or with partly independent green and blue. The
 * fragment source computes its noise from sines of position and time, so no noise texture is
 * needed. The constructor compiles it and sets five uniforms, which the registered setters change
 * while the effect runs.
 */
#include "tindral/graphics/shaders/GrainShader.h"

#include <cmath>

#include "platform/gl/ShaderPrelude.h"
#include "runtime/ClassBuilder.h"

namespace tindral::graphics::shaders {

// pnoise3D blends eight corner gradients along x, then y, then z, using fade, which runs from 0 to
// 1 with flat ends (0.5 stays 0.5) and so hides the cell borders. Its callers pass whole numbers
// for z, so z only picks a different pattern for each channel. coordRot turns the coordinates
// about the centre, scaling x by the aspect first and undoing it after, so the turn does not skew.
// A grainsize of 1.6 on a width of 1280 gives 800 noise cells across; a larger size gives fewer,
// coarser ones.
const char* const GrainShader::SOURCE = PLATFORM_GL_FRAGMENT_PRELUDE R"glsl(uniform vec2 uResolution;
uniform float uTime;
uniform float grainamount;
uniform float coloramount;
uniform float grainsize;
uniform float lumamount;
uniform float colored;
const float permTexUnit = 1.0 / 256.0;
const float permTexUnitHalf = 0.5 / 256.0;
vec4 rnm(vec2 tc) {
    float noise = sin((tc.x + uTime) * 12.9898 + (tc.y + uTime) * 78.233) * 43758.5453;
    return vec4(fract(noise) * 2.0 - 1.0, fract(noise * 1.2154) * 2.0 - 1.0, fract(noise * 1.3453) * 2.0 - 1.0,
                fract(noise * 1.3647) * 2.0 - 1.0);
}
float fade(float t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}
float pnoise3D(vec3 p) {
    vec3 pi = permTexUnit * floor(p) + permTexUnitHalf;
    vec3 pf = fract(p);
    float perm00 = rnm(pi.xy).a;
    vec3 grad000 = rnm(vec2(perm00, pi.z)).rgb * 4.0 - 1.0;
    float n000 = dot(grad000, pf);
    vec3 grad001 = rnm(vec2(perm00, pi.z + permTexUnit)).rgb * 4.0 - 1.0;
    float n001 = dot(grad001, pf - vec3(0.0, 0.0, 1.0));
    float perm01 = rnm(pi.xy + vec2(0.0, permTexUnit)).a;
    vec3 grad010 = rnm(vec2(perm01, pi.z)).rgb * 4.0 - 1.0;
    float n010 = dot(grad010, pf - vec3(0.0, 1.0, 0.0));
    vec3 grad011 = rnm(vec2(perm01, pi.z + permTexUnit)).rgb * 4.0 - 1.0;
    float n011 = dot(grad011, pf - vec3(0.0, 1.0, 1.0));
    float perm10 = rnm(pi.xy + vec2(permTexUnit, 0.0)).a;
    vec3 grad100 = rnm(vec2(perm10, pi.z)).rgb * 4.0 - 1.0;
    float n100 = dot(grad100, pf - vec3(1.0, 0.0, 0.0));
    vec3 grad101 = rnm(vec2(perm10, pi.z + permTexUnit)).rgb * 4.0 - 1.0;
    float n101 = dot(grad101, pf - vec3(1.0, 0.0, 1.0));
    float perm11 = rnm(pi.xy + vec2(permTexUnit, permTexUnit)).a;
    vec3 grad110 = rnm(vec2(perm11, pi.z)).rgb * 4.0 - 1.0;
    float n110 = dot(grad110, pf - vec3(1.0, 1.0, 0.0));
    vec3 grad111 = rnm(vec2(perm11, pi.z + permTexUnit)).rgb * 4.0 - 1.0;
    float n111 = dot(grad111, pf - vec3(1.0, 1.0, 1.0));
    vec4 n_x = mix(vec4(n000, n001, n010, n011), vec4(n100, n101, n110, n111), fade(pf.x));
    vec2 n_xy = mix(n_x.xy, n_x.zw, fade(pf.y));
    return mix(n_xy.x, n_xy.y, fade(pf.z));
}
vec2 coordRot(vec2 tc, float angle) {
    float aspect = uResolution.x / uResolution.y;
    float rotX = ((tc.x * 2.0 - 1.0) * aspect * cos(angle)) - ((tc.y * 2.0 - 1.0) * sin(angle));
    float rotY = ((tc.y * 2.0 - 1.0) * cos(angle)) + ((tc.x * 2.0 - 1.0) * aspect * sin(angle));
    return vec2((rotX / aspect) * 0.5 + 0.5, rotY * 0.5 + 0.5);
}
void main() {
    vec2 s = vec2(uResolution.x / grainsize, uResolution.y / grainsize);
    vec3 noise = vec3(pnoise3D(vec3(coordRot(vTexCoord, uTime + 1.425) * s, 0.0)));
    if (colored == 1.0) {
        noise.g = mix(noise.r, pnoise3D(vec3(coordRot(vTexCoord, uTime + 3.892) * s, 1.0)), coloramount);
        noise.b = mix(noise.r, pnoise3D(vec3(coordRot(vTexCoord, uTime + 5.835) * s, 2.0)), coloramount);
    }
    vec3 col = texture2D(uImage0, vTexCoord).rgb;
    float luminance = lumamount * dot(col, vec3(0.299, 0.587, 0.114));
    float l = smoothstep(0.2, 0.0, luminance) + luminance;
    noise = mix(noise, vec3(0.0), pow(l, 4.0));
    gl_FragColor = vec4(col + noise * grainamount, 1.0);
}
)glsl";

GrainShader::GrainShader(rt::Float grainAmount, bool colored, rt::Float colorAmount, rt::Float grainSize, rt::Float luminance) {
    makeModel(SOURCE, true);
    setUniform(GRAIN_AMOUNT, grainAmount);
    // Has an effect only while the colored uniform is 1: green and blue then move from the red
    // channel's noise towards their own by this share, and 0 leaves the grain grey.
    setUniform(COLOR_AMOUNT, colorAmount);
    setUniform(GRAIN_SIZE, grainSize);
    setUniform(LUMINANCE, luminance);
    // The shader compares this float with exactly 1.0, so the flag must arrive as 1 or 0; a value
    // between them would count as off.
    setUniform(COLORED, colored ? 1 : 0);
}

}  // namespace tindral::graphics::shaders

RT_CLASS_BEGIN(tindral::graphics::shaders::GrainShader)
    RT_PARENT(tindral::graphics::shaders::BasicShader);
    RT_METHOD(enableColor);
    RT_METHOD(disableColor);
    RT_METHOD(setGrainAmount);
    RT_METHOD(setColorAmount);
    RT_METHOD(setGrainSize);
    RT_METHOD(setLuminance);
    // The start value of COLORED is a number, while the constructor takes a bool, hence the
    // comparison with 0.
    RT_CONSTRUCTOR_DEFAULTS(Self::GRAIN_AMOUNT.start, Self::COLORED.start != 0, Self::COLOR_AMOUNT.start,
                            Self::GRAIN_SIZE.start, Self::LUMINANCE.start);
RT_CLASS_END()
