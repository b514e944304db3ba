// The full-screen vertex stage and the bright, blur and composite programs.
#include "ui/performance/render/GenomeShaderSources.h"

namespace OMBRIX::UI::Genome::Shaders
{
// Builds one oversized triangle from gl_VertexID alone, so no vertex buffer is read and the draw
// has to supply exactly vertices 0, 1 and 2. They give p = (0,0), (2,0), (0,2), which land at clip
// positions (-1,-1), (3,-1), (-1,3). The part that survives clipping is the whole viewport, with
// vUv running from 0 to 1 across it. The fragment stages below take that vUv as input, so its name
// and type must match theirs.
juce::String fullScreenVertex()
{
    // The literal opens directly with the version line because GLSL accepts nothing but white
    // space and comments ahead of it.
    return R"(#version 150
out vec2 vUv;
void main()
{
    vec2 p = vec2 (float ((gl_VertexID * 2) & 2), float (gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4 (2.0 * p - 1.0, 0.0, 1.0);
}
)";
}

// Keeps the part of the scene bright enough to glow. The whole colour is scaled by one factor
// taken from its luminance, so the ratio between channels survives. With uThreshold 1.0 and
// uSoftKnee 0.5, luminance 0.5 gives 0, 1.0 gives half and 1.5 or more passes unchanged. Nothing
// is clamped, so values above 1 reach the output as they are.
juce::String brightFragment()
{
    // uSoftKnee has to be above zero: at zero both smoothstep edges coincide and GLSL leaves the
    // result undefined.
    return R"(#version 150
uniform sampler2D uScene;
uniform float uThreshold;
uniform float uSoftKnee;
in vec2 vUv;
out vec4 fragColor;
void main()
{
    vec3 c = texture (uScene, vUv).rgb;
    float l = dot (c, vec3 (0.2126, 0.7152, 0.0722));
    float knee = smoothstep (uThreshold - uSoftKnee, uThreshold + uSoftKnee, l);
    fragColor = vec4 (c * knee, 1.0);
}
)";
}

// Blurs along one axis per run, so a full blur takes two runs, with uDirection (1,0) and (0,1).
// Five fetches do the work of nine: the offsets 1.384615 and 3.230769 fall between texels 1 and 2
// and between 3 and 4, and linear filtering blends each pair. This needs uInput filtered linearly
// and uTexel equal to one of its texels. The weights add up to 1 (0.227027 + 2 x 0.316216 + 2 x
// 0.070270), so brightness is kept; changing one means rebalancing the others.
juce::String blurFragment()
{
    // Sample positions are not clamped here, so the wrap mode of uInput decides what bleeds in at
    // the borders. The target being drawn must be a different texture from uInput, since reading
    // and writing the same one is undefined.
    return R"(#version 150
uniform sampler2D uInput;
uniform vec2 uTexel;
uniform vec2 uDirection;
in vec2 vUv;
out vec4 fragColor;
void main()
{
    vec2 step1 = uDirection * uTexel * 1.384615;
    vec2 step2 = uDirection * uTexel * 3.230769;
    vec3 c = texture (uInput, vUv).rgb * 0.227027
           + (texture (uInput, vUv + step1).rgb + texture (uInput, vUv - step1).rgb) * 0.316216
           + (texture (uInput, vUv + step2).rgb + texture (uInput, vUv - step2).rgb) * 0.070270;
    fragColor = vec4 (c, 1.0);
}
)";
}

// Order matters here: depth of field and the glass panels work on the HDR scene, bloom is added
// and exposed, and filmic() then compresses the sum. Sharpening, colour grading, fog, ground
// stage, vignette and grain follow on the compressed colour, where their thresholds between 0 and
// 1 make sense. L is measured again after the saturation steps because the next masks depend on
// it. Fog is multiplied by a geometry mask that reaches 0 at depth 1, while the ground stage shows
// only from depth 0.9975 up, so empty background gets the stage and no fog.
juce::String compositeFragment()
{
    // focusDepth is a global that coc() reads, so main() must set it before the first coc() call.
    // A surface at the screen centre pulls the focus 38% towards itself: uDoFFocusDepth 0.90 with
    // a probe of 0.80 gives 0.862. At uDoFStrength 1, a depth 0.18 behind focus gives 0.90, and
    // one 0.11 in front gives 1.05, clamped to 1. The gather starts from the sharp pixel with
    // weight 1, so the total cannot be zero even if all eight taps are rejected. With
    // uBloomEnabled 0 the bloom textures are still sampled, then multiplied by 0.
    return R"(#version 150
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform sampler2D uBloomWide;
uniform sampler2D uSceneDepth;
uniform sampler2D uMacroBackdropBlur;
uniform float uExposure, uBloomStrength, uBloomWideStrength, uDoFStrength, uDoFFocusDepth, uCameraDistance;
uniform float uDepthFogAmount, uGroundStageOpacity, uTime;
uniform int uBloomEnabled, uGroundStageEnabled, uSemanticColorGradeEnabled, uMacroBackdropGlassEnabled;
uniform vec2 uTexel;
in vec2 vUv;
out vec4 fragColor;

float luma (vec3 c) { return dot (c, vec3 (0.2126, 0.7152, 0.0722)); }
float focusDepth;
float coc (float d)
{
    return clamp (max (1.05 * smoothstep (0.01, 0.11, focusDepth - d), 0.90 * smoothstep (0.015, 0.18, d - focusDepth)) * uDoFStrength, 0.0, 1.0);
}
vec3 filmic (vec3 x)
{
    vec3 y = max (vec3 (0.0), x - 0.004);
    return y * (6.2 * y + 0.5) / (y * (6.2 * y + 1.7) + 0.06);
}

void main()
{
    vec2 uv = vUv;
    float centerDepth = texture (uSceneDepth, uv).r;
    float probe = texture (uSceneDepth, vec2 (0.5)).r;
    focusDepth = probe <= 0.999 ? mix (uDoFFocusDepth, probe, 0.38) : uDoFFocusDepth;

    vec3 sharp = texture (uScene, uv).rgb;
    float c0 = coc (centerDepth);
    vec3 blurred = sharp;
    if (c0 >= 0.015)
    {
        vec2 radius = uTexel * mix (2.4, 7.8, c0) * mix (0.92, 1.18, smoothstep (3.6, 1.8, uCameraDistance));
        vec2 offsets[8] = vec2[8] (vec2 (1.0, 0.0), vec2 (-1.0, 0.0), vec2 (0.0, 1.0), vec2 (0.0, -1.0),
                                   vec2 (0.72, 0.72), vec2 (-0.72, 0.72), vec2 (0.72, -0.72), vec2 (-0.72, -0.72));
        vec3 sum = sharp;
        float total = 1.0;
        for (int i = 0; i < 8; ++i)
        {
            vec2 p = clamp (uv + offsets[i] * radius, 0.0, 1.0);
            float s = texture (uSceneDepth, p).r;
            // Nearer geometry does not bleed over farther.
            float w = mix (0.18, 1.0, coc (s)) * (1.0 - smoothstep (0.0, 0.022, centerDepth - s));
            sum += texture (uScene, p).rgb * w;
            total += w;
        }
        blurred = sum / max (total, 0.0001);
    }
    vec3 scene = mix (sharp, blurred, smoothstep (0.02, 0.88, c0));

    if (uMacroBackdropGlassEnabled != 0)
    {
        float side = max (1.0 - smoothstep (0.185, 0.295, uv.x), smoothstep (0.705, 0.815, uv.x));
        float core = max (1.0 - smoothstep (0.080, 0.210, uv.x), smoothstep (0.790, 0.920, uv.x));
        float vertical = smoothstep (0.215, 0.300, uv.y) * (1.0 - smoothstep (0.790, 0.900, uv.y));
        float m = clamp (max (0.56 * side, 0.92 * core) * vertical, 0.0, 1.0);
        float well = smoothstep (0.015, 0.72, m);
        vec3 b = texture (uMacroBackdropBlur, uv).rgb;
        vec3 calm = max (mix (vec3 (luma (b)), b, 0.38) - vec3 (0.014, 0.016, 0.018), vec3 (0.0)) * 0.60 + vec3 (0.004, 0.012, 0.017) * well;
        scene = mix (scene * mix (1.0, 0.55, well), calm, 0.20 * well);
    }

    vec3 avg = (texture (uScene, uv - vec2 (uTexel.x, 0.0)).rgb + texture (uScene, uv + vec2 (uTexel.x, 0.0)).rgb
                + texture (uScene, uv - vec2 (0.0, uTexel.y)).rgb + texture (uScene, uv + vec2 (0.0, uTexel.y)).rgb) * 0.25;
    vec3 detail = sharp - avg;

    float on = uBloomEnabled != 0 ? 1.0 : 0.0;
    vec3 medium = texture (uBloom, uv).rgb * uBloomStrength * on;
    vec3 wide = texture (uBloomWide, uv).rgb;
    vec3 wideTint = mix (wide, luma (wide) * vec3 (0.70, 0.92, 1.12), 0.28);
    vec3 wideBloom = wideTint * uBloomStrength * uBloomWideStrength * 0.92 * on;

    vec3 mapped = filmic ((scene + medium + wideBloom) * uExposure);
    float bl = luma (medium + wideBloom);
    mapped += 0.30 * detail * (1.0 - smoothstep (0.30, 0.85, bl)) * (1.0 - 0.88 * c0);
    float h = smoothstep (0.18, 0.95, bl);
    mapped = mix (mapped, mix (vec3 (luma (mapped)), mapped, 1.26), 0.24 * h);

    mapped = clamp (max (mapped - 0.018, vec3 (0.0)) / 0.982, 0.0, 1.0);
    mapped = mix (mapped, mapped * mapped * (3.0 - 2.0 * mapped), 0.40);

    float L = luma (mapped);
    mapped = mix (vec3 (L), mapped, 1.018);
    float cyan = smoothstep (0.015, 0.22, min (mapped.g, mapped.b) - mapped.r);
    float gold = smoothstep (0.025, 0.28, mapped.r - mapped.b) * smoothstep (-0.04, 0.18, mapped.g - mapped.b);
    float protect = 1.0 - smoothstep (0.78, 0.98, L);
    mapped = mix (vec3 (L), mapped, 1.0 + (0.12 * cyan + 0.075 * gold) * protect);
    L = luma (mapped);

    if (uSemanticColorGradeEnabled != 0)
    {
        float chroma = max (mapped.r, max (mapped.g, mapped.b)) - min (mapped.r, min (mapped.g, mapped.b));
        float colour = smoothstep (0.030, 0.210, chroma);
        float gate = colour * smoothstep (0.075, 0.240, L) * (1.0 - smoothstep (0.74, 0.96, L));
        float violet = smoothstep (0.030, 0.220, mapped.b - mapped.g) * smoothstep (0.010, 0.190, mapped.r - mapped.g);
        float green = smoothstep (0.025, 0.230, mapped.g - 0.82 * max (mapped.r, mapped.b));
        float orange = smoothstep (0.030, 0.250, mapped.r - mapped.b) * smoothstep (0.000, 0.180, mapped.g - 0.58 * mapped.b);
        float teal = smoothstep (0.020, 0.210, min (mapped.g, mapped.b) - 0.70 * mapped.r);
        mapped = mix (vec3 (L), mapped, 1.0 + (0.34 + 0.095 * violet + 0.105 * green + 0.095 * orange + 0.080 * teal) * gate);
        L = luma (mapped);
        float pastel = colour * smoothstep (0.20, 0.58, L) * (1.0 - smoothstep (0.76, 0.94, L));
        mapped = mix (mapped, 0.9 * mapped, 0.62 * pastel);
        L = luma (mapped);
        float jewel = colour * smoothstep (0.16, 0.62, L) * (1.0 - smoothstep (0.74, 0.96, L));
        mapped = mix (mapped, 1.12 * mapped * mapped, 0.34 * jewel);
        L = luma (mapped);
    }

    float shadow = 1.0 - smoothstep (0.16, 0.46, L);
    float highlight = smoothstep (0.54, 0.92, L);
    vec3 grade = mix (mix (vec3 (0.985, 1.005, 1.025), vec3 (0.82, 0.94, 1.06), 0.62 * shadow), vec3 (1.045, 1.000, 0.930), 0.32 * highlight);
    mapped *= grade;

    float geometry = 1.0 - smoothstep (0.9986, 1.0, centerDepth);
    float fog = smoothstep (0.52, 0.985, centerDepth) * geometry * uDepthFogAmount * mix (0.82, 1.10, smoothstep (0.0, 0.75, c0));
    vec3 fogColour = mix (vec3 (0.010, 0.016, 0.024), vec3 (0.030, 0.052, 0.070), 0.58) + 0.1 * vec3 (0.010, 0.014, 0.018) + 0.014 * wideTint;
    mapped = mix (mapped, mix (mapped, fogColour, 0.5), 0.5 * clamp (fog, 0.0, 0.68));
    mapped *= 1.0 - 0.035 * fog;

    if (uGroundStageEnabled != 0)
    {
        float empty = smoothstep (0.9975, 1.0, centerDepth);
        vec2 p = 2.0 * uv - 1.0;
        float D = uCameraDistance;
        float zoom = clamp (D / 3.15, 0.58, 2.45);
        float anchor = mix (0.72, 0.52, smoothstep (1.25, 6.8, D));
        vec2 q = vec2 (1.10 * p.x, p.y + anchor) * zoom;
        float disc = exp (-(4.2 * q.x * q.x + 30.0 * q.y * q.y));
        float rim = 1.0 - smoothstep (0.020, 0.090, abs (length (vec2 (0.78 * q.x, 2.10 * q.y)) - 0.34));
        float sweep = exp (-(2.4 * q.x * q.x + 16.0 * q.y * q.y)) * smoothstep (0.34, -0.18, q.y);
        float far = mix (1.0, 0.54, smoothstep (5.2, 8.0, D));
        vec3 stage = (vec3 (0.010, 0.052, 0.076) * (0.62 * disc + 0.42 * sweep) + vec3 (0.052, 0.102, 0.130) * 0.22 * rim
                      + vec3 (0.052, 0.036, 0.018) * 0.045 * rim) * empty * far;
        mapped += stage * uGroundStageOpacity;
    }

    vec2 c = 2.0 * uv - 1.0;
    mapped *= mix (0.88, 1.012, smoothstep (1.52, 0.08, dot (c, c)));

    vec2 P = gl_FragCoord.xy + floor (uTime * 60.0) * 1.7;
    float n = fract (sin (dot (P, vec2 (127.1, 311.7))) * 43758.5453);
    mapped += (n - 0.5) * 0.0035 * (1.0 - smoothstep (0.48, 0.90, L));

    fragColor = vec4 (pow (clamp (mapped, 0.0, 1.0), vec3 (1.0 / 2.2)), 1.0);
}
)";
}
} // namespace OMBRIX::UI::Genome::Shaders
