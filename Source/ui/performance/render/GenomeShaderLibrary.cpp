// The genome library and the backbone, node and background programs.
#include "ui/performance/render/GenomeShaderLibrary.h"
#include "ui/performance/render/GenomeShaderSources.h"

namespace OMBRIX::UI::Genome::Shaders
{
// Every mesh program's source has to open with this text, because GLSL wants the #version
// directive ahead of all declarations and the other pieces carry none. The two run arrays hold 24
// entries, and the loops in regionLibrary stop at a literal 24, so those numbers must change
// together.
juce::String genomeUniforms()
{
    // In uRegionRunData, x and y are the inclusive ends of a run in s01, and a z below 0.5
    // switches the run off. uRegionRunColor keeps the colour in rgb and its intensity in a. A
    // negative uFocusS01 or uSelectedS01 means no focus or no selection.
    return R"(#version 150
uniform mat4 uModelView;
uniform mat4 uModelViewProj;
uniform float uTime, uMorph, uEnergy, uTexture, uSpace, uPulse, uChaos, uShimmer, uGlintEnergy, uNoteAttack;
uniform float uActivityEnvelope, uExposure;
uniform int uRegionMassColorEnabled;
uniform int uRegionRunCount;
uniform vec4 uRegionRunData[24];
uniform vec4 uRegionRunColor[24];
uniform float uFocusS01, uSelectedS01;
uniform int uSemanticFocusSlot, uSemanticSelectedSlot;
uniform float uCameraDistance, uGenomeLod, uDetailAmount, uInspectionAmount, uMacroSurfaceScale;
uniform int uDebugMode;
uniform int uSharpSpecular;
)";
}

// Reads the run, focus and selection uniforms, so it must follow genomeUniforms. regionColour
// returns the blended colour in rgb and the intensity in a; callers scale their emphasis by that
// a, which is zero when no run matches. With runs 0.1 to 0.3 and 0.3 to 0.5, s01 = 0.3 takes the
// first run's colour, since both ends count and the first hit ends the search.
juce::String regionLibrary()
{
    // regionActive is 1 only where a single run holds both the focus and s01. Unlike regionColour
    // it tests past the first match, so where runs overlap a point can be active through a later
    // run than the one that colours it.
    return R"(
const vec3 kCyan = vec3 (0.045, 0.66, 0.82);
const vec3 kAmber = vec3 (0.84, 0.48, 0.16);
const vec3 kIce = vec3 (0.68, 0.90, 1.00);
const float kPi = 3.14159265;
float sat (float x) { return clamp (x, 0.0, 1.0); }

// The first run that covers s01 colours it; region colour off leaves the fallback.
vec4 regionColour (float s01, vec3 fallback)
{
    float hit = 0.0;
    vec3 colour = fallback;
    float intensity = 0.0;
    for (int i = 0; i < 24; ++i)
    {
        if (i >= uRegionRunCount || hit > 0.5)
            break;
        vec4 run = uRegionRunData[i];
        if (run.z >= 0.5 && s01 >= run.x && s01 <= run.y)
        {
            hit = 1.0;
            colour = uRegionRunColor[i].rgb;
            intensity = uRegionRunColor[i].a;
        }
    }
    float e = float (uRegionMassColorEnabled) * hit;
    return vec4 (mix (fallback, colour, e), intensity * e);
}

float regionActive (float s01)
{
    if (uRegionMassColorEnabled == 0 || uFocusS01 < 0.0)
        return 0.0;
    for (int i = 0; i < 24; ++i)
    {
        if (i >= uRegionRunCount)
            break;
        vec4 run = uRegionRunData[i];
        if (run.z >= 0.5 && uFocusS01 >= run.x && uFocusS01 <= run.y && s01 >= run.x && s01 <= run.y)
            return 1.0;
    }
    return 0.0;
}

float focusHalo (float s01, float width)
{
    if (uRegionMassColorEnabled == 0 || uFocusS01 < 0.0)
        return 0.0;
    return smoothstep (width, 0.0, abs (s01 - uFocusS01));
}

float selectedHalo (float s01, float width)
{
    if (uRegionMassColorEnabled == 0 || uSelectedS01 < 0.0)
        return 0.0;
    return smoothstep (width, 0.0, abs (s01 - uSelectedS01));
}

float hash21 (vec2 p)
{
    vec3 q = fract (vec3 (p.x, p.y, p.x) * 0.1031);
    q += dot (q, q.yzx + 33.33);
    return fract ((q.x + q.y) * q.z);
}
)";
}

// Calls hash21 and uses kPi, both defined in regionLibrary, so it has to be appended after that
// piece: GLSL needs a declaration before its first use.
juce::String lightingLibrary()
{
    // narrowPulse repeats once per unit of x and peaks at x = 0.25. hexField is 0.5 at a cell
    // centre and falls to 0 on the border, so a small value marks a lattice line. In pbrLight the
    // floors on NoV, on the squared roughness and on the denominators prevent division by zero,
    // and the closing factor NoL blacks out surfaces facing away. roleIs tolerates interpolation
    // error: role 8.3 against code 8 differs by 0.3, under 0.5, and still gives 1.
    return R"(
float softNoise (vec2 p)
{
    vec2 i = floor (p);
    vec2 f = fract (p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    float a = hash21 (i), b = hash21 (i + vec2 (1.0, 0.0));
    float c = hash21 (i + vec2 (0.0, 1.0)), d = hash21 (i + vec2 (1.0, 1.0));
    return mix (mix (a, b, u.x), mix (c, d, u.x), u.y);
}

float narrowPulse (float x, float width) { return smoothstep (1.0 - width, 1.0, 0.5 + 0.5 * sin (2.0 * kPi * x)); }

float hexField (vec2 uv)
{
    const vec2 cell = vec2 (1.0, 1.7320508);
    vec2 a = mod (uv, cell) - 0.5 * cell;
    vec2 b = mod (uv - 0.5 * cell, cell) - 0.5 * cell;
    vec2 g = dot (a, a) < dot (b, b) ? a : b;
    vec2 ag = abs (g);
    return 0.5 - max (dot (ag, vec2 (0.5, 0.8660254)), ag.x);
}

float smithSchlick (float NoV, float NoL, float k)
{
    float gv = NoV / (NoV * (1.0 - k) + k);
    float gl = NoL / (NoL * (1.0 - k) + k);
    return gv * gl;
}

vec3 pbrLight (vec3 N, vec3 V, vec3 L, vec3 radiance, vec3 albedo, float metallic, float roughness)
{
    vec3 H = normalize (V + L);
    float NoV = max (dot (N, V), 0.0001);
    float NoL = max (dot (N, L), 0.0);
    float NoH = max (dot (N, H), 0.0);
    float VoH = max (dot (V, H), 0.0);
    float a = max (roughness * roughness, 0.001);
    vec3 F0 = mix (vec3 (0.04), albedo, metallic);
    float d = NoH * NoH * (a * a - 1.0) + 1.0;
    float D = a * a / max (kPi * d * d, 0.00001);
    float k = (a + 1.0) * (a + 1.0) / 8.0;
    float G = smithSchlick (NoV, NoL, k);
    vec3 F = F0 + (1.0 - F0) * pow (1.0 - VoH, 5.0);
    return ((1.0 - F) * (1.0 - metallic) * albedo / kPi + D * G * F / max (4.0 * NoV * NoL, 0.0001)) * radiance * NoL;
}

const vec3 kKeyDir = vec3 (-0.45, 0.65, 0.62);
const vec3 kRimDir = vec3 (0.35, 0.55, -0.78);
const vec3 kFillDir = vec3 (0.55, -0.65, 0.52);
const vec3 kKeyRadiance = vec3 (0.90, 0.95, 1.00);
const vec3 kRimRadiance = 1.30 * vec3 (1.00, 0.85, 0.60);
const vec3 kFillRadiance = 0.25 * vec3 (0.50, 0.60, 0.70);

vec3 studioDirect (vec3 N, vec3 V, vec3 albedo, float metallic, float roughness)
{
    return pbrLight (N, V, normalize (kKeyDir), kKeyRadiance, albedo, metallic, roughness)
         + pbrLight (N, V, normalize (kRimDir), kRimRadiance, albedo, metallic, roughness)
         + pbrLight (N, V, normalize (kFillDir), kFillRadiance, albedo, metallic, roughness);
}

vec3 studioAmbient (vec3 N, vec3 V, vec3 albedo, float metallic, float roughness, float ao)
{
    const vec3 sky = vec3 (0.05, 0.08, 0.12);
    const vec3 ground = vec3 (0.020, 0.015, 0.010);
    vec3 irradiance = mix (ground, sky, 0.5 * N.y + 0.5);
    vec3 R = reflect (-V, N);
    vec3 environment = mix (ground, sky, 0.5 * R.y + 0.5) * (1.0 - 0.70 * roughness);
    float NoV = max (dot (N, V), 0.0001);
    vec3 F0 = mix (vec3 (0.04), albedo, metallic);
    vec3 F = F0 + (max (vec3 (1.0 - roughness), F0) - F0) * pow (1.0 - NoV, 5.0);
    return ((1.0 - F) * (1.0 - metallic) * albedo * irradiance + environment * F) * ao;
}

float roleIs (float role, float code) { return 1.0 - step (0.5, abs (role - code)); }
)";
}

// Each list entry holds a type and a name, so prefixing "out" yields "out vec3 vView;". A new
// entry also needs an assignment in meshVertexCommon, or the fragment stage would read an
// undefined value.
juce::String tubeVaryings (const char* storage)
{
    juce::String declarations;
    for (const auto* varying : { "vec3 vView", "vec3 vNormal", "vec3 vTangent", "vec2 vUv", "float vS01", "float vStrand",
                                 "float vBaseType", "float vRole", "float vDepth01" })
        declarations << storage << " " << varying << ";\n";
    return declarations;
}

// Builds the vertex stage for both the backbone and the rungs, so a change to attributes,
// transforms or varyings reaches both. The flag decides only whether the position is displaced
// before it is transformed.
juce::String meshVertexCommon (bool ripple)
{
    // The text stops inside an open main(), just after position is declared, so that the optional
    // ripple statement can be appended there. The closing brace comes with the last piece.
    juce::String source = genomeUniforms() + R"(
in vec3 aPosition;
in vec3 aNormal;
in vec3 aTangent;
in vec2 aUv;
in float aS01;
in float aStrand;
in float aBaseType;
in float aMaterialRole;
)" + tubeVaryings ("out") + R"(void main()
{
    vec3 position = aPosition;
)";
    // Moves the vertex along its normal by at most 0.0015 times uMorph, in 192 waves as s01 goes
    // from 0 to 1. It must come before the transforms below, which read position. The shading
    // normal keeps the undisplaced direction.
    if (ripple)
        source << "    position += normalize (aNormal) * sin (6.28318530 * (192.0 * aS01 + 0.35 * uTime)) * 0.0015 * uMorph;\n";
    // Normals and tangents are transformed with w = 0 so that translation does not affect them,
    // and the tiny offset keeps a zero tangent from being normalised at zero length. The camera
    // looks along negative z, so vDepth01 is 0 at view.z = -0.2, 0.5 at -1.8 and 1 from -3.4
    // onwards. View position and gl_Position must use the same displaced point.
    source << R"(
    vec4 view = uModelView * vec4 (position, 1.0);
    gl_Position = uModelViewProj * vec4 (position, 1.0);
    vView = view.xyz;
    vNormal = normalize ((uModelView * vec4 (aNormal, 0.0)).xyz);
    vTangent = normalize ((uModelView * vec4 (aTangent, 0.0)).xyz + vec3 (1.0e-6));
    vDepth01 = clamp ((-view.z - 0.2) / 3.2, 0.0, 1.0);
    vUv = aUv;
    vS01 = aS01;
    vStrand = aStrand;
    vBaseType = aBaseType;
    vRole = aMaterialRole;
}
)";
    return source;
}

// Asks for the rippling variant, so the tube vertices move with uTime whenever uMorph is not zero.
juce::String backboneVertex()
{
    return meshVertexCommon (true);
}

// Leaves the ripple out, so uMorph does not displace the rungs as it does the backbone.
juce::String rungVertex()
{
    return meshVertexCommon (false);
}

// One program serves several draws, chosen by uMaterialPass. Pass 0 keeps roles 0 and 8 and writes
// them with alpha 1; the other passes keep only the nerve roles 9 and 10. Pass 1 writes them as a
// translucent layer with alpha between 0.10 and 0.50, and any other non-zero value writes their
// energy light with alpha 1. Colours are floored at zero but not capped at one.
juce::String backboneFragment()
{
    // Normal and view vector are both in view space, so the studio lights stay fixed to the camera
    // as the model turns. With a focus set, emphasis is 1.46 times the intensity inside the
    // focused run and 0.62 elsewhere; without one it stays at 1. The note pulses c1 and c2 run in
    // opposite directions along s01, and their distances wrap at the ends: s01 = 0.95 and c1 =
    // 0.05 give fract (1.4) - 0.5 = -0.1, a distance of 0.1 rather than 0.9.
    return genomeUniforms() + regionLibrary() + lightingLibrary() + R"(
uniform int uFrontSide;
uniform int uMaterialPass;
)" + tubeVaryings ("in")
           + R"(out vec4 fragColor;

void main()
{
    vec3 N = normalize (vNormal);
    vec3 V = normalize (-vView);
    float NoV = max (dot (N, V), 0.0001);
    float edge = pow (1.0 - NoV, 3.0);
    float s01 = vS01;
    vec3 strandColour = mix (kCyan, kAmber, vStrand);
    vec3 baseAccent = vBaseType < 0.5 ? kCyan : kAmber;

    vec4 region = regionColour (s01, strandColour);
    vec3 C = region.rgb;
    float I = region.a;
    float activeRegion = regionActive (s01);
    float focusPresent = (uFocusS01 >= 0.0 && uRegionMassColorEnabled != 0) ? 1.0 : 0.0;
    float emphasis = I * mix (1.0, mix (0.62, 1.46, activeRegion), focusPresent);
    float focusLine = focusHalo (s01, 0.0048);
    float selectedLine = selectedHalo (s01, 0.0038);

    float opticalTake = sat (0.78 * I);
    baseAccent = mix (baseAccent, C, opticalTake);
    vec3 embedded = mix (strandColour, C, sat (0.16 * I));
    vec3 glowColour = mix (strandColour, C, opticalTake);
    vec3 strandRegion = mix (strandColour, C, sat (0.34 * I));

    float tube = roleIs (vRole, 0.0);
    float sheath = roleIs (vRole, 8.0);
    float cyanNerve = roleIs (vRole, 9.0);
    float amberNerve = roleIs (vRole, 10.0);
    float nerve = max (cyanNerve, amberNerve);
    if (uMaterialPass == 0 && tube + sheath < 0.5)
        discard;
    if (uMaterialPass != 0 && nerve < 0.5)
        discard;

    float activity = sat (uActivityEnvelope);
    float detail = sat (uDetailAmount + 0.45 * uInspectionAmount);
    float S = uMacroSurfaceScale;
    float u = vUv.x;
    float t = uTime;

    vec2 tissueUv = vec2 (s01 * (42.0 + 58.0 * S), u * (7.0 + 8.0 * S));
    float na = softNoise (tissueUv + vec2 (0.010 * t, 0.0));
    float nb = softNoise (2.37 * tissueUv - vec2 (0.0, 0.014 * t));
    float goldVein = narrowPulse (2.2 * u + s01 * (72.0 + 32.0 * uInspectionAmount) + 1.7 * na - 0.035 * t, 0.030 + 0.030 * detail);
    float cyanVein = narrowPulse (3.6 * u - 56.0 * s01 + 1.1 * nb + 0.025 * t, 0.034 + 0.020 * detail);

    // On strand B the light travels towards decreasing s01.
    float a = vStrand < 0.5 ? s01 : 1.0 - s01;
    float flowA = narrowPulse (5.0 * a - t * (0.105 + 0.12 * uPulse), 0.18);
    float flowB = narrowPulse (15.0 * a - t * (0.260 + 0.35 * uPulse) + 0.31 * vStrand, 0.072);
    float dataGlint = narrowPulse (23.0 * a + 0.33 * vBaseType - t * (0.36 + 0.80 * uPulse), 0.038);

    float c1 = fract (0.16 * t + 0.19);
    float c2 = fract (1.0 - 0.105 * t + 0.23 * vStrand);
    float d1 = abs (fract (s01 - c1 + 0.5) - 0.5);
    float d2 = abs (fract (s01 - c2 + 0.5) - 0.5);
    float gain = 0.48 + 0.52 * softNoise (vec2 (18.0 * s01 + 7.0 * vStrand, 4.0 * u));
    float note = (0.74 * smoothstep (0.17, 0.0, d1) + 0.26 * smoothstep (0.09, 0.0, d2)) * uNoteAttack * gain;

    vec3 hotGlint = baseAccent * dataGlint * (0.085 + 0.22 * uGlintEnergy + 0.07 * detail);
    vec3 noteLight = mix (strandRegion, kIce, 0.30) * note * (0.11 + 0.34 * edge + 0.13 * dataGlint);

    float line = smoothstep (0.060, 0.0, hexField (vec2 (s01 * (60.0 + 44.0 * S), u * (6.0 + 4.0 * S))));
    float activation = sat (0.025 + 0.68 * activity + 0.10 * uTexture + 0.12 * uInspectionAmount);
    vec3 hex = (0.74 * strandRegion + 0.26 * C) * line * (0.012 + 0.058 * detail) * activation;

    vec3 energyStream = mix (strandRegion, kIce, 0.28) * (0.6 * flowA + flowB) * (0.014 + activity * (0.18 + 0.09 * uEnergy) + 0.045 * uShimmer);

    vec3 backbone = studioDirect (N, V, vec3 (0.015, 0.020, 0.028), 0.92, 0.40)
                  + studioAmbient (N, V, vec3 (0.015, 0.020, 0.028), 0.90, 0.42, 1.0)
                  + glowColour * edge * (0.052 + 0.038 * uShimmer)
                  + embedded * emphasis * (0.010 + 0.038 * edge + 0.006 * detail)
                  + glowColour * emphasis * (0.052 * cyanVein + 0.036 * goldVein + 0.082 * dataGlint)
                  + mix (kIce, C, 0.24) * focusLine * (0.065 + 0.25 * edge)
                  + mix (vec3 (1.0, 0.82, 0.42), kIce, 0.32) * selectedLine * (0.088 + 0.29 * edge)
                  + hex + energyStream + noteLight;

    vec3 sheathColour = studioDirect (N, V, vec3 (0.014, 0.018, 0.026), 0.90, 0.38)
                      + studioAmbient (N, V, vec3 (0.014, 0.018, 0.026), 0.90, 0.38, 1.0)
                      + glowColour * edge * 0.040 + embedded * emphasis * (0.008 + 0.034 * edge);

    vec3 cyanNerveColour = studioDirect (N, V, vec3 (0.010, 0.038, 0.048), 0.08, 0.46)
                         + studioAmbient (N, V, vec3 (0.010, 0.038, 0.048), 0.08, 0.46, 0.88)
                         + kCyan * (0.16 + 0.34 * flowA + 0.18 * cyanVein + 0.10 * uEnergy) + kIce * edge * 0.18;
    vec3 amberNerveColour = studioDirect (N, V, vec3 (0.046, 0.026, 0.011), 0.15, 0.47)
                          + studioAmbient (N, V, vec3 (0.046, 0.026, 0.011), 0.15, 0.47, 0.88)
                          + kAmber * (0.11 + 0.23 * flowB + 0.16 * goldVein) + vec3 (1.0, 0.72, 0.38) * edge * 0.10;

    if (uMaterialPass == 0)
    {
        fragColor = vec4 (max (tube > 0.5 ? backbone : sheathColour, vec3 (0.0)), 1.0);
        return;
    }
    if (uMaterialPass == 1)
    {
        vec3 optic = cyanNerve > 0.5 ? cyanNerveColour : amberNerveColour;
        optic = mix (optic, glowColour * (0.20 + 0.44 * edge), sat (0.48 * I));
        optic += mix (kIce, C, 0.28) * focusLine * 0.18 + mix (vec3 (1.0, 0.82, 0.42), kIce, 0.25) * selectedLine * 0.24;
        float alpha = clamp (0.16 + 0.24 * edge + 0.08 * activity + 0.06 * uInspectionAmount + 0.045 * emphasis, 0.10, 0.50);
        fragColor = vec4 (max (0.68 * optic, vec3 (0.0)), alpha);
        return;
    }
    float gate = sat (0.18 + 1.18 * activity + 0.22 * uShimmer);
    vec3 energy = (mix (kCyan, kIce, 0.42) * flowA * cyanNerve + mix (kAmber, vec3 (1.0, 0.78, 0.45), 0.35) * flowB * amberNerve) * (0.030 + 0.38 * gate)
                + glowColour * emphasis * nerve * (0.030 + 0.086 * gate + 0.024 * edge)
                + 0.62 * noteLight + 0.42 * hotGlint
                + mix (kIce, C, 0.18) * focusLine * 0.30 * nerve
                + mix (vec3 (1.0, 0.82, 0.42), kIce, 0.25) * selectedLine * 0.40 * nerve;
    fragColor = vec4 (max (energy, vec3 (0.0)), 1.0);
}
)";
}

// Emits one point per vertex, so the animation is worked out once here and handed to nodeFragment
// as intensity and heat. A base type above 4.5 marks a mote, which drifts and is sized by its own
// rule. Desktop OpenGL honours gl_PointSize only while program point size is enabled.
juce::String nodeVertex()
{
    // Motes are sized by their own clip w: radius 0.01 at w = 3 gives 900 * 0.01 / 3 = 3 pixels.
    // Beads use the shared uCameraDistance instead, so their depth within the helix does not alter
    // their size; radius 0.01 at distance 2.2, with no inspection or intensity, gives 11.9 * 0.86
    // * 0.70, about 7.2 pixels. Only beads whose seed and s01 hash to 0.68 or more can turn hot,
    // and that choice does not vary with time.
    return genomeUniforms() + R"(
in vec3 aPosition;
in float aRadius;
in float aS01;
in float aStrand;
in float aBaseType;
in float aSeed;
out float vS01;
out float vBaseType;
out float vSeed;
out float vIntensity;
out float vHot;
out float vInspect;
void main()
{
    float t = uTime;
    vec3 position = aPosition;
    bool mote = aBaseType > 4.5;
    if (mote)
        position += 0.012 * vec3 (sin (0.40 * t + 41.0 * aSeed), cos (0.33 * t + 29.0 * aSeed), sin (0.37 * t + 53.0 * aSeed));
    gl_Position = uModelViewProj * vec4 (position, 1.0);
    float a = aStrand < 0.5 ? aS01 : 1.0 - aS01;
    float wave = 0.5 + 0.5 * sin (6.28318530 * (18.0 * a + 9.7 * aSeed - t * (0.50 + 0.85 * uPulse)));
    float travelling = smoothstep (0.82, 1.0, wave);
    float rare = fract (37.173 * aSeed + 11.0 * aS01) >= 0.68 ? 1.0 : 0.0;
    float flare = 0.5 + 0.5 * sin (6.28318530 * (8.0 * aS01 + 23.0 * aSeed - t * (0.42 + 1.10 * uPulse)));
    float activity = clamp (uActivityEnvelope, 0.0, 1.0);
    float hot = rare * smoothstep (0.958, 1.0, flare) * (0.16 + 0.74 * activity) * (0.30 + 0.70 * uGlintEnergy);
    float intensity = travelling * (0.045 + activity * (0.46 + 0.52 * uGlintEnergy) + 0.08 * uEnergy) + hot * (0.46 + activity * (0.64 + 0.38 * uPulse));
    float D = uCameraDistance;
    if (mote)
        gl_PointSize = clamp (900.0 * aRadius / max (gl_Position.w, 0.05), 1.5, 9.0);
    else
        gl_PointSize = clamp (1190.0 * aRadius * mix (0.86, 1.00, smoothstep (2.2, 4.2, D)) * (1.0 - 0.38 * uInspectionAmount)
                                  * mix (1.0, 0.58, smoothstep (3.6, 7.4, D)) * clamp (2.95 / max (D, 0.001), 0.28, 1.0) * (0.70 + 0.46 * intensity),
                              1.6, 20.0);
    vS01 = aS01;
    vBaseType = aBaseType;
    vSeed = aSeed;
    vIntensity = intensity;
    vHot = hot;
    vInspect = uInspectionAmount;
}
)";
}

// Shades each point as a small sphere. The point coordinate 0.75, 0.5 becomes p = (0.5, 0), so d =
// 0.25 and the normal is (0.5, 0, 0.87); y is flipped because gl_PointCoord runs downwards by
// default. The light direction repeats the numbers of kKeyDir, since lightingLibrary is not
// included here.
juce::String nodeFragment()
{
    // Motes return before any region work, so focus and selection do not affect them. For beads, d
    // is already a squared radius, which makes each exp a Gaussian: at d = 0.25 without
    // inspection, halo is about 0.64, core 0.15 and shard near zero. The heat tint is mixed in
    // after the region colour, so a hot value of about 0.74 or more replaces that colour in the
    // accent entirely.
    return genomeUniforms() + regionLibrary() + R"(
in float vS01;
in float vBaseType;
in float vSeed;
in float vIntensity;
in float vHot;
in float vInspect;
out vec4 fragColor;
void main()
{
    vec2 p = 2.0 * gl_PointCoord - 1.0;
    float d = dot (p, p);
    if (d > 1.0)
        discard;
    if (vBaseType > 4.5)
    {
        float m = exp (-3.0 * d);
        vec3 colour = mix (vec3 (0.55, 0.85, 1.00), vec3 (0.96, 0.90, 0.80), hash21 (vec2 (vSeed, 0.37))) * m * 0.55;
        fragColor = vec4 (colour, 0.16 * m);
        return;
    }
    float inspect = vInspect;
    float intensity = vIntensity;
    float hot = vHot;
    vec3 N = normalize (vec3 (p.x, -p.y, sqrt (max (0.0, 1.0 - d))));
    vec3 V = vec3 (0.0, 0.0, 1.0);
    vec3 L = normalize (vec3 (-0.45, 0.65, 0.62));
    vec3 H = normalize (V + L);
    float NoV = max (dot (N, V), 0.0);
    float NoL = max (dot (N, L), 0.0);
    float NoH = max (dot (N, H), 0.0);
    float fres = 0.04 + 0.96 * pow (1.0 - NoV, 5.0);
    float gloss = pow (NoH, mix (72.0, 132.0, inspect)) * NoL;
    float core = exp (-d * mix (7.5, 11.5, inspect));
    float shard = exp (-32.0 * d) * (0.8 + 0.2 * hash21 (vec2 (vSeed, vS01)));
    float ring = pow (1.0 - NoV, 2.4);
    float halo = exp (-d * mix (1.8, 3.4, inspect));
    float facet = pow (2.0 * abs (N.x * N.y), 3.0);
    const vec3 beadCyan = vec3 (0.10, 0.84, 1.00);
    const vec3 beadAmber = vec3 (1.00, 0.58, 0.18);
    vec3 accent = vBaseType < 0.5 ? beadCyan : beadAmber;
    vec4 region = regionColour (vS01, accent);
    vec3 C = region.rgb;
    float I = region.a;
    float focusPresent = (uFocusS01 >= 0.0 && uRegionMassColorEnabled != 0) ? 1.0 : 0.0;
    float emphasis = I * mix (1.0, mix (0.62, 1.58, regionActive (vS01)), focusPresent);
    float focusBead = focusHalo (vS01, 0.0046);
    float selectedBead = selectedHalo (vS01, 0.0036);
    accent = mix (accent, C, sat (0.52 * I));
    accent = mix (accent, beadAmber, sat (1.35 * hot));

    vec3 body = accent * (0.022 + 0.105 * (1.0 - NoV));
    vec3 reflection = mix (vec3 (0.045, 0.075, 0.110), vec3 (0.70, 0.92, 1.00), fres);
    reflection = mix (reflection, mix (reflection, 0.26 * C, 0.18), sat (0.50 * I));
    vec3 colour = mix (body + accent * core * (0.16 + 0.70 * intensity), reflection, 0.94 * fres)
                + vec3 (1.0, 0.96, 0.84) * gloss * (0.58 + 0.38 * intensity)
                + accent * ring * (0.18 + 0.34 * intensity)
                + accent * halo * mix (0.14, 0.060, inspect) * (0.20 + intensity)
                + vec3 (0.78, 0.95, 1.00) * shard * (0.10 + 0.26 * intensity)
                + accent * facet * 0.060 * (1.0 + intensity)
                + beadAmber * shard * hot * mix (1.45, 0.92, inspect)
                + C * emphasis * (0.42 * core + 0.18 * halo + 0.26 * ring + 0.20 * shard)
                + mix (vec3 (1.0), C, 0.18) * focusBead * (0.44 * core + 0.32 * halo + 0.16 * fres)
                + mix (vec3 (1.0, 0.80, 0.38), vec3 (1.0), 0.34) * selectedBead * (0.56 * core + 0.40 * halo + 0.20 * fres);
    float alpha = sat (0.16 + 0.44 * fres + 0.30 * core + 0.12 * halo + 0.24 * hot + 0.070 * emphasis + 0.16 * focusBead + 0.22 * selectedBead);
    fragColor = vec4 (colour, alpha);
}
)";
}

// A complete program text with its own #version, uniforms, sat and hash21. Prepending
// genomeUniforms or regionLibrary would declare these names twice, and an edit to hash21 there
// does not carry over to this copy.
juce::String backgroundFragment()
{
    // Centring uv and scaling x by the aspect ratio keeps shapes in proportion: at 1920 by 1080,
    // q.x spans about -0.89 to 0.89 and q.y -0.5 to 0.5. The gain g never drops below 0.18, so
    // rings, dome and stars stay faintly present; an atmosphere of 0.5 without activity gives 0.18
    // + 0.625 = 0.805. Star positions hash the loop index alone and so hold still, while time
    // drives only the twinkle. The last factor dims the borders to 0.88 and must follow every
    // addition to base.
    return R"(#version 150
uniform vec2 uResolution;
uniform float uTime, uSpace, uBackgroundAtmosphere, uActivityEnvelope, uEnergy, uGenomeLod, uDetailAmount;
uniform int uDebugMode;
in vec2 vUv;
out vec4 fragColor;
float sat (float x) { return clamp (x, 0.0, 1.0); }
float hash21 (vec2 p)
{
    vec3 q = fract (vec3 (p.x, p.y, p.x) * 0.1031);
    q += dot (q, q.yzx + 33.33);
    return fract ((q.x + q.y) * q.z);
}
float line (float d, float w) { return 1.0 - smoothstep (w, 2.2 * w, abs (d)); }
float sq (vec2 v) { return dot (v, v); }
void main()
{
    vec2 uv = vUv;
    float t = uTime;
    float A = uResolution.x / max (1.0, uResolution.y);
    vec2 q = (uv - 0.5) * vec2 (A, 1.0);
    float x = sat (uBackgroundAtmosphere);
    float e = x * x * (3.0 - 2.0 * x);
    float activity = sat (uActivityEnvelope);

    vec3 base = vec3 (0.0012, 0.0016, 0.0023) + vec3 (0.0009, 0.0013, 0.0020) * smoothstep (1.28, 0.12, length ((uv - 0.5) * vec2 (1.08, 0.78)));

    float slow = 0.5 + 0.5 * sin (6.28318530 * (1.25 * uv.x + 0.72 * uv.y + 0.006 * t));
    float haze = exp (-2.00 * sq (q * vec2 (0.80, 1.18)));
    base += mix (vec3 (0.015, 0.019, 0.025), vec3 (0.021, 0.016, 0.012), uv.x) * slow * (0.020 + 0.008 * e) * haze;
    base += vec3 (0.0030, 0.0046, 0.0070) * exp (-3.15 * sq (q * vec2 (0.92, 1.05))) * (0.10 + 0.020 * e);

    vec2 r = q - vec2 (0.08, 0.015);
    base += mix (vec3 (0.0012, 0.0031, 0.0058), vec3 (0.0022, 0.0030, 0.0045), smoothstep (-0.85, 0.95, q.x)) * exp (-2.70 * sq (r * vec2 (0.62, 1.12)));
    base += vec3 (0.0007, 0.0018, 0.0034) * exp (-6.2 * abs (q.y + 0.035)) * exp (-1.05 * q.x * q.x);
    base += 0.18 * vec3 (0.0006, 0.0012, 0.0024) * exp (-1.72 * sq (q * vec2 (0.66, 1.36)))
          + 0.08 * vec3 (0.0003, 0.0007, 0.0015) * exp (-2.35 * abs (q.y + 0.04)) * exp (-0.82 * q.x * q.x);

    float g = sat (0.18 + 1.25 * e + 0.72 * activity);
    vec2 s = q - vec2 (0.04, -0.36);
    float R = length (s * vec2 (1.10, 2.85));
    float rings = (line (R - 0.34, 0.0026) + line (R - 0.49, 0.0022) + line (R - 0.68, 0.0018))
                * smoothstep (-0.36, 0.16, q.y) * (1.0 - smoothstep (0.42, 0.82, q.y));
    base += vec3 (0.020, 0.105, 0.145) * rings * g * 0.34 + vec3 (0.006, 0.030, 0.052) * exp (-4.6 * R * R) * g * 0.22;
    float rho = length (q * vec2 (0.70, 1.02));
    float dome = (line (rho - 0.78, 0.0016) + line (rho - 0.96, 0.0010)) * smoothstep (0.08, 0.62, uv.y) * (1.0 - smoothstep (0.88, 1.0, uv.y));
    base += vec3 (0.010, 0.052, 0.078) * dome * g * 0.16;

    for (int i = 0; i < 20; ++i)
    {
        float id = float (i) + 11.7;
        float h = hash21 (vec2 (id, 7.13 * id));
        vec2 position = vec2 (hash21 (vec2 (id, 19.7)), mix (0.12, 0.88, hash21 (vec2 (id, 42.1))));
        float twinkle = 0.55 + 0.45 * sin (t * (0.10 + 0.08 * h) + 19.0 * h);
        float star = exp (-sq ((uv - position) * vec2 (A, 1.0)) / mix (0.000005, 0.000020, h)) * twinkle;
        base += vec3 (0.030, 0.145, 0.205) * star * g * 0.035;
    }

    base *= mix (0.88, 1.0, smoothstep (0.0, 0.34, uv.y) * smoothstep (0.0, 0.32, 1.0 - uv.y) * smoothstep (0.0, 0.30, uv.x) * smoothstep (0.0, 0.30, 1.0 - uv.x));
    fragColor = vec4 (base, 1.0);
}
)";
}
} // namespace OMBRIX::UI::Genome::Shaders
