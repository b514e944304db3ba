// The classic scene's fragment stage: a glowing strand across the screen
// with filaments, particles, nodes and glints, lit by the telemetry.
#include "ui/performance/render/GenomeShaderSources.h"

namespace OMBRIX::UI::Genome::Shaders
{
// Returns the GLSL source of the classic scene. main() builds a dark ground, then adds light on
// top: the strand, an optional wavetable trace, 7 filaments, particles, nodes and 6 glints. These
// parts follow splineY(), except the ground and the trace, so a change to that curve moves them
// together. Filaments, particles, nodes and glints pass their own x with the same phase. The light
// is summed without a final clamp, so fragColor can exceed 1. The wavetable block runs when both
// uAtlasPreviewHybridEnabled and uAtlasAvailable are 1.
juce::String classicSceneFragment()
{
    // The global time is set at the start of main() because pulseAlong() reads it. That helper
    // wraps its distance: x 0.95 and pulse 0.05 are 0.1 apart, not 0.9. The floor s2 stops thin
    // glows from shrinking below about a pixel: on a 100 pixel side it is 0.000121, above the
    // middle filament's 0.000082. The particle and node loops have fixed bounds, 142 and 44, and
    // break at the quality's count, so a higher count needs a higher bound too. The names texture_
    // and distance_ keep the built-in functions callable.
    return R"(#version 150
uniform vec2 uResolution;
uniform float uTime;
uniform float uSeed;
uniform int uQuality;
uniform float uMacros[8];
uniform float uMacroVelocity[8];
uniform vec4 uAudioState0, uAudioState1, uAudioState2, uAudioState3;
uniform float uShimmer, uGlintEnergy, uPulseEnergy;
uniform float uMorph, uEnergy, uTexture, uSpace, uFlow, uChaos;
uniform sampler2D uEnergyField;
uniform sampler2D uAtlasWavetableTex;
uniform sampler2D uAtlasFrameMetricsTex;
uniform int uAtlasPreviewHybridEnabled, uAtlasAvailable, uAtlasTruthMode, uAtlasStructureClass;
uniform float uAtlasConfidence, uAtlasActiveFrame01, uAtlasRoughness, uAtlasShellWorthiness;
uniform int uAtlasActiveFrameIndex, uAtlasActiveFrameTrust;
uniform float uAtlasContinuity, uAtlasFlatness, uAtlasVolatility;
uniform vec2 uAtlasDimensions;
uniform int uAtlasCanUseShell, uAtlasCanUseDepthShowcase;
in vec2 vUv;
out vec4 fragColor;

const vec3 kCyan = vec3 (0.05, 0.78, 0.92);
const vec3 kAmber = vec3 (1.00, 0.43, 0.08);
const vec3 kSilver = vec3 (0.86, 0.92, 0.96);
const vec3 kBlueBlack = vec3 (0.012, 0.020, 0.028);
float time;

float hash11 (float p)
{
    p = fract (p * 0.1031);
    p *= p + 33.33;
    p *= p + p;
    return fract (p);
}
float hash21 (vec2 p)
{
    vec3 q = fract (vec3 (p.x, p.y, p.x) * 0.1031);
    q += dot (q, q.yzx + 33.33);
    return fract ((q.x + q.y) * q.z);
}
float noise (vec2 p)
{
    vec2 i = floor (p);
    vec2 f = fract (p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix (mix (hash21 (i), hash21 (i + vec2 (1.0, 0.0)), u.x), mix (hash21 (i + vec2 (0.0, 1.0)), hash21 (i + vec2 (1.0, 1.0)), u.x), u.y);
}
float fbm (vec2 p)
{
    float sum = 0.0, amplitude = 0.5;
    for (int i = 0; i < 5; ++i)
    {
        sum += amplitude * noise (p);
        amplitude *= 0.52;
        p = vec2 (1.6 * p.x - 1.2 * p.y, 1.2 * p.x + 1.6 * p.y) + 17.7;
    }
    return sum;
}
float splineY (float x, float phase)
{
    return 0.53 + 0.18 * sin (6.28318530 * (1.22 * x + 0.16 + 0.02 * phase)) + 0.055 * sin (6.28318530 * (2.15 * x - 0.31 + 0.01 * phase))
         + 0.065 * (x - 0.5);
}
float pulseAlong (float x, float speed, float width, float offset)
{
    float p = fract (time * speed + offset);
    float d = abs (fract (x - p + 0.5) - 0.5);
    return exp (-d * d / max (width, 0.0001));
}
float c01 (float x) { return clamp (x, 0.0, 1.0); }

void main()
{
    vec2 uv = vUv;
    time = uTime;
    vec2 resolution = uResolution;
    float px = 1.0 / max (min (resolution.x, resolution.y), 1.0);
    float s2 = (1.10 * px) * (1.10 * px);
    float aspect = resolution.x / max (resolution.y, 1.0);

    float v = smoothstep (0.94, 0.15, length ((uv - 0.5) * vec2 (1.0, 0.72)));
    float grain = 0.003 * hash21 (floor (uv * resolution + uSeed));
    float cloud = fbm (uv * vec2 (3.8, 2.2) + vec2 (0.0, 0.025 * time));
    vec3 colour = (kBlueBlack + vec3 (0.005, 0.009, 0.014) * cloud) * (0.42 + 0.55 * v) + 0.45 * grain;

    float field = c01 (texture (uEnergyField, uv).r);
    float amplitude = c01 (uAudioState0.x), cutoff = c01 (uAudioState0.y), resonance = c01 (uAudioState0.z);
    float warp = c01 (uAudioState1.x), mutate = c01 (uAudioState1.y), unisonSpread = c01 (uAudioState1.z), unisonVoices = c01 (uAudioState1.w);
    float parallaxWidth = c01 (uAudioState2.x), parallaxDepth = c01 (uAudioState2.y), fractureGate = c01 (uAudioState2.z);
    float transient = uAudioState3.x;
    float morph = c01 (uMorph), energy = c01 (uEnergy), texture_ = c01 (uTexture), space = c01 (uSpace), pulse = c01 (uFlow), chaos = c01 (uChaos);
    float shimmer = c01 (uShimmer), glintEnergy = c01 (uGlintEnergy), pulseEnergy = c01 (uPulseEnergy);

    float phase = time * (0.055 + 0.06 * pulse + 0.020 * amplitude) + 0.001 * uSeed;
    float centre = splineY (uv.x, phase);
    float dy = uv.y - centre;
    float core = exp (-dy * dy / max (0.00045 + 0.0012 * morph + 0.0007 * amplitude, s2));
    float coreLine = 1.0 - smoothstep (0.6 * px, 1.4 * px + max (fwidth (dy), 0.000001), abs (dy));
    float aura = exp (-dy * dy / (0.018 + 0.022 * space + 0.010 * parallaxDepth));
    float occlusion = 0.12 * max (0.0, exp (-dy * dy / 0.00018) - exp (-dy * dy / 0.000032));
    vec3 polarity = mix (kCyan, kAmber, smoothstep (0.40 - 0.12 * chaos, 0.62 + 0.1 * chaos, uv.x + 0.06 * (cutoff - 0.5) + 0.06 * sin (0.2 * time)));
    vec3 layer = polarity * aura * (0.024 + 0.042 * field + 0.015 * space + 0.014 * parallaxWidth)
               + kSilver * core * (0.30 + 0.46 * energy + 0.32 * field + 0.16 * transient)
               + polarity * core * (0.10 + 0.14 * energy)
               + kSilver * coreLine * (0.34 + 0.40 * energy + 0.22 * transient);
    colour += layer * (1.0 - occlusion);

    if (uAtlasPreviewHybridEnabled == 1 && uAtlasAvailable == 1)
    {
        float f = c01 (uAtlasActiveFrame01);
        float w = texture (uAtlasWavetableTex, vec2 (uv.x, f)).r;
        vec4 m = texture (uAtlasFrameMetricsTex, vec2 (f, 0.5));
        float y = 0.50 + w * (0.070 + 0.050 * c01 (uAtlasShellWorthiness));
        float distance_ = abs (uv.y - y);
        float trace = 1.0 - smoothstep (1.1 * px, 4.6 * px + fwidth (distance_), distance_);
        vec3 classColour = mix (kCyan, kAmber, clamp (float (uAtlasStructureClass) / 3.0, 0.0, 1.0));
        vec3 traceColour = mix (kSilver, classColour, uAtlasTruthMode == 1 ? 1.0 : 0.35);
        float c = c01 (uAtlasConfidence);
        float strength = (0.045 + 0.085 * m.x + 0.030 * uAtlasRoughness) * c;
        colour += traceColour * trace * strength + classColour * aura * 0.010 * c * (0.45 + 0.55 * m.y);
    }

    for (int j = 0; j < 7; ++j)
    {
        float z = (float (j) - 3.0) / 3.0;
        float offset = 0.010 * z * (1.0 + 2.0 * space);
        float swirl = sin (6.28318530 * (uv.x * (6.0 + 0.34 * float (j)) + phase * (1.1 + 0.07 * float (j))) + float (j)) * (0.010 + 0.022 * morph + 0.015 * warp);
        float d = abs (uv.y - (splineY (uv.x + offset, phase) + swirl + 0.018 * z));
        float strand = exp (-d * d / max (0.000022 + 0.00006 * (1.0 + abs (z)), s2));
        float beads = pow (0.5 + 0.5 * sin (6.28318530 * (uv.x * (72.0 + 9.0 * float (j)) - time * (1.3 + pulse) + float (j))), 32.0);
        float depthFade = 1.0 - 0.45 * abs (z);
        vec3 c = mix (polarity, kSilver, 0.20 + 0.18 * depthFade);
        colour += c * strand * (0.26 + (0.34 + 0.22 * texture_) * beads + 0.18 * field + 0.16 * shimmer + 0.10 * unisonSpread + 0.08 * unisonVoices) * depthFade;
    }

    int particles = uQuality <= 0 ? 44 : uQuality == 1 ? 74 : uQuality == 2 ? 104 : 142;
    for (int i = 0; i < 142; ++i)
    {
        if (i >= particles)
            break;
        float fi = float (i);
        float h = hash11 (17.31 * fi + uSeed);
        float x = fract (h + time * (0.010 + 0.014 * hash11 (fi + 9.0)) * (0.65 + pulse));
        float z = 2.0 * hash11 (3.93 * fi + 5.0) - 1.0;
        float local = fbm (vec2 (7.0 * x + phase, 3.0 * z + fi));
        float y = splineY (x, phase) + (local - 0.5) * (0.25 + 0.18 * chaos + 0.12 * mutate) + 0.085 * z * (0.6 + space + 0.45 * parallaxDepth);
        float r = max (mix (0.0023, 0.0105, smoothstep (0.25, 1.0, abs (z))) * (1.0 + 0.55 * field), 1.10 * px);
        vec2 delta = vec2 ((uv.x - x) * aspect, uv.y - y);
        float glow = exp (-dot (delta, delta) / (r * r));
        float streakX = (uv.x - x) * (100.0 - 55.0 * pulse);
        float streak = exp (-120.0 * abs (uv.y - y)) * exp (-streakX * streakX);
        vec3 c = mix (kCyan, kAmber, smoothstep (0.38, 0.70, x + 0.1 * z));
        colour += c * glow * (0.018 + 0.060 * (1.0 - abs (z)) + 0.018 * field + 0.016 * shimmer + 0.032 * texture_)
                + c * streak * (0.012 + 0.010 * glintEnergy) * (0.24 + 0.55 * energy);
    }

    int nodes = uQuality <= 0 ? 14 : uQuality == 1 ? 24 : uQuality == 2 ? 34 : 44;
    for (int i = 0; i < 44; ++i)
    {
        if (i >= nodes)
            break;
        float fi = float (i);
        float x = 0.22 + 0.56 * hash11 (5.11 * fi + 0.7 * uSeed);
        float y = splineY (x, phase) + (hash11 (8.91 * fi) - 0.5) * (0.22 + 0.12 * chaos);
        vec2 delta = vec2 ((uv.x - x) * aspect, uv.y - y);
        float glow = exp (-dot (delta, delta) / max (0.00010, s2));
        colour += mix (mix (kCyan, kAmber, smoothstep (0.36, 0.70, x)), kSilver, 0.45) * glow * (0.26 + 0.28 * field + 0.08 * amplitude);
    }

    float delta = (0.55 * glintEnergy) / max (resolution.x, 1.0);
    for (int k = 0; k < 6; ++k)
    {
        float x = fract (time * (0.08 + 0.03 * pulse) + 0.173 * float (k) + 0.0007 * uSeed);
        float y = splineY (x, phase);
        float gate = pulseAlong (uv.x, 0.12 + 0.11 * pulse, 0.0035, 0.13 * float (k));
        vec3 channels;
        for (int ch = 0; ch < 3; ++ch)
        {
            float shift = ch == 0 ? delta : ch == 1 ? 0.0 : -delta;
            vec2 d = vec2 ((uv.x + shift - x) * aspect, uv.y - y);
            channels[ch] = exp (-dot (d, d) / max (0.00065, s2));
        }
        colour += (kSilver * (0.8 + 1.4 * energy + 0.50 * glintEnergy) + 0.35 * polarity) * channels * gate;
    }

    float t = fbm (uv * vec2 (16.0, 7.0) + vec2 (0.08 * time, -0.04 * time));
    colour += polarity * smoothstep (0.74, 1.0, t) * aura * 0.014 * (0.35 + 0.65 * chaos + 0.18 * shimmer);

    colour += kAmber * pulseEnergy * pulseAlong (uv.x, 0.10 + 0.10 * fractureGate, 0.006, 0.25) * exp (-(uv.y - centre) * (uv.y - centre) / 0.018) * 0.55;
    colour += polarity * core * resonance * 0.18;
    colour *= 0.50 + 0.72 * smoothstep (0.98, 0.12, length ((uv - 0.5) * vec2 (1.05, 0.84)));
    fragColor = vec4 (colour, 1.0);
}
)";
}
} // namespace OMBRIX::UI::Genome::Shaders
