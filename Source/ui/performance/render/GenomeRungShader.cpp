// The rung program's fragment stage: machined hardware, glass capsules and
// plasma, and the semantic rungs that show a parameter's value and kind.
#include "ui/performance/render/GenomeShaderLibrary.h"
#include "ui/performance/render/GenomeShaderSources.h"

namespace OMBRIX::UI::Genome::Shaders
{
namespace
{
// Returns GLSL text that cannot stand alone: it uses kPi, sat, softNoise, smithSchlick,
// studioDirect, the light constants and uMacroSurfaceScale without declaring them, so it has to
// follow the pieces that do. The two semantic arrays hold 64 entries, and the slot clamp in main()
// relies on that size. finishLight() falls back to studioDirect() when k is below 0.0001, which
// leaves plain surfaces with the ordinary shading; above that it adds up the key, rim and fill
// lights through anisotropicLight().
juce::String rungLibrary()
{
    // anisotropicLight() stretches the highlight along T by splitting the squared roughness in
    // two: roughness 0.24 gives a = 0.0576, and k = 0.82 makes ax about 0.098 and ay about 0.043.
    // The small floors keep divisors away from zero at grazing angles. stableTangent() removes the
    // part of T0 along N; if almost nothing is left it builds a tangent from the Y axis, or from
    // the X axis when N itself is close to Y, since a cross product of parallel vectors cannot be
    // normalised. aaPulse() widens its edge with fwidth, so fine stripes fade instead of
    // flickering.
    return R"(
uniform int uMaterialPass;
uniform int uSemanticCount;
uniform vec4 uSemanticRungData[64];
uniform float uSemanticControlType[64];

float pulse (float x, float edge) { return smoothstep (edge, 1.0, 0.5 + 0.5 * sin (2.0 * kPi * x)); }

// An antialiased pulse whose edge widens with the screen-space rate of x.
float aaPulse (float x, float threshold, float k)
{
    float s = 0.5 + 0.5 * sin (2.0 * kPi * x);
    float w = max (k * fwidth (x), 0.004);
    return smoothstep (threshold - w, threshold + w, s);
}

float ggx (float NoH, float a)
{
    float d = NoH * NoH * (a * a - 1.0) + 1.0;
    return a * a / max (kPi * d * d, 0.00001);
}

vec3 anisotropicLight (vec3 N, vec3 T, vec3 V, vec3 L, vec3 radiance, vec3 albedo, float metallic, float roughness, float k)
{
    vec3 B = normalize (cross (N, T));
    vec3 H = normalize (V + L);
    float NoV = max (dot (N, V), 0.0001);
    float NoL = max (dot (N, L), 0.0);
    float NoH = max (dot (N, H), 0.0);
    float VoH = max (dot (V, H), 0.0);
    float a = max (roughness * roughness, 0.012);
    float ax = max (a * (1.0 + 0.85 * k), 0.012);
    float ay = max (a * (1.0 - 0.30 * k), 0.012);
    float TH = dot (T, H), BH = dot (B, H);
    float e = TH * TH / max (ax * ax, 0.00001) + BH * BH / max (ay * ay, 0.00001) + NoH * NoH;
    float D = mix (ggx (NoH, a), 1.0 / max (kPi * ax * ay * e * e, 0.00001), k);
    float r = sqrt (max (ax * ay, 0.00001));
    float G = smithSchlick (NoV, NoL, (r + 1.0) * (r + 1.0) / 8.0);
    vec3 F0 = mix (vec3 (0.04), albedo, metallic);
    vec3 F = F0 + (1.0 - F0) * pow (1.0 - VoH, 5.0);
    return ((1.0 - F) * (1.0 - metallic) * albedo / kPi + D * G * F / max (4.0 * NoV * NoL, 0.0001)) * radiance * NoL;
}

vec3 finishLight (vec3 N, vec3 T, vec3 V, vec3 albedo, float metallic, float roughness, float k)
{
    if (k < 0.0001)
        return studioDirect (N, V, albedo, metallic, roughness);
    return anisotropicLight (N, T, V, normalize (kKeyDir), kKeyRadiance, albedo, metallic, roughness, k)
         + anisotropicLight (N, T, V, normalize (kRimDir), kRimRadiance, albedo, metallic, roughness, k)
         + anisotropicLight (N, T, V, normalize (kFillDir), kFillRadiance, albedo, metallic, roughness, k);
}

vec3 stableTangent (vec3 N, vec3 T0)
{
    vec3 T = T0 - N * dot (T0, N);
    if (dot (T, T) < 0.00001)
        T = abs (N.y) < 0.92 ? cross (vec3 (0.0, 1.0, 0.0), N) : cross (vec3 (1.0, 0.0, 0.0), N);
    return normalize (T);
}

vec3 machinedNormal (vec3 N, vec3 T, vec2 uv, float gate)
{
    vec3 B = normalize (cross (N, T));
    float c = mix (1.0, 1.65, sat (uMacroSurfaceScale));
    vec2 e = vec2 (96.0 * uv.x, 74.0 * uv.y) * c;
    float eb = softNoise (e + vec2 (0.37, 0.0)) - softNoise (e - vec2 (0.37, 0.0));
    float et = softNoise (e.yx + vec2 (0.29, 0.0)) - softNoise (e.yx - vec2 (0.29, 0.0));
    return normalize (N + 0.010 * eb * gate * B + 0.006 * et * gate * T);
}
)";
}
} // namespace

// Joins the shared GLSL pieces, the rung helpers and main() into one source; the order matters
// because GLSL needs names declared before use. One program serves three passes chosen by
// uMaterialPass: 0 keeps the opaque roles, 1 keeps core and glass, 2 keeps plasma, and the rest is
// discarded. On contact and hex mark parts vBaseType also carries a slot as 64 plus its index: 67
// means slot 3, active once uSemanticCount is at least 4. Smaller values clamp to slot 0, which
// keeps the array index valid while the semantic weight stays 0.
juce::String rungFragment()
{
    // A semantic value fills the rung from its start: with 0.75, fill is about 0.84 at axial 0.25
    // and 0 at axial 0.8. Types 0 to 2 get a centre mark, 2 and up get detents, and 3 and up glow
    // as a toggle from value 0.5. Roughness grows where the normal changes quickly between pixels,
    // which calms sparkling highlights; unless uSharpSpecular is 1, a floor per material is
    // applied as well, such as 0.285 for full gold. The opaque and plasma passes write alpha 1,
    // the glass pass 0.10 to 0.52, and negative colour is cut to zero.
    return genomeUniforms() + regionLibrary() + lightingLibrary() + rungLibrary() + R"(
)" + tubeVaryings ("in")
           + R"(out vec4 fragColor;

void main()
{
    float t = uTime;
    float u = vUv.x;
    float S = uMacroSurfaceScale;
    float s01 = vS01;
    float axial = clamp (vUv.y, 0.0, 1.0);
    vec3 V = normalize (-vView);
    vec3 N0 = normalize (vNormal);

    float legacy = roleIs (vRole, 1.0), core = roleIs (vRole, 2.0), glass = roleIs (vRole, 3.0), dark = roleIs (vRole, 4.0);
    float band = roleIs (vRole, 5.0), socket = roleIs (vRole, 6.0), rail = roleIs (vRole, 7.0), rotor = roleIs (vRole, 11.0);
    float spoke = roleIs (vRole, 12.0), contact = roleIs (vRole, 13.0), coil = roleIs (vRole, 14.0), hexMark = roleIs (vRole, 15.0);
    float plasma = roleIs (vRole, 16.0);
    float glassFamily = core + glass;
    float opaqueFamily = legacy + dark + band + socket + rail + rotor + spoke + contact + coil + hexMark;
    if (uMaterialPass == 0 && opaqueFamily < 0.5)
        discard;
    if (uMaterialPass == 1 && glassFamily < 0.5)
        discard;
    if (uMaterialPass == 2 && plasma < 0.5)
        discard;

    float activity = sat (uActivityEnvelope);
    vec3 baseAccent = vBaseType < 0.5 ? kCyan : kAmber;
    vec4 region = regionColour (s01, baseAccent);
    vec3 C = region.rgb;
    float I = region.a;
    float focusPresent = (uFocusS01 >= 0.0 && uRegionMassColorEnabled != 0) ? 1.0 : 0.0;
    float emphasis = I * mix (1.0, mix (0.62, 1.58, regionActive (s01)), focusPresent);
    float focusRing = focusHalo (s01, 0.0048);
    float selectedRing = selectedHalo (s01, 0.0038);
    baseAccent = mix (baseAccent, C, sat (0.48 * I));

    // Semantic rung parts follow their own slot, not the focus position along the helix.
    float slotValue = clamp (floor (vBaseType - 64.0 + 0.5), 0.0, 63.0);
    int slot = int (slotValue);
    float semanticGeometry = (vBaseType >= 63.5 && (contact > 0.5 || hexMark > 0.5)) ? 1.0 : 0.0;
    float semanticActive = (slot + 1 <= uSemanticCount) ? semanticGeometry : 0.0;
    focusRing = max (focusRing * (1.0 - semanticGeometry), (slot == uSemanticFocusSlot) ? semanticActive : 0.0);
    selectedRing = max (selectedRing * (1.0 - semanticGeometry), (slot == uSemanticSelectedSlot) ? semanticActive : 0.0);
    vec4 payload = uSemanticRungData[slot];
    float type = uSemanticControlType[slot];
    vec3 semanticAccent = mix (baseAccent, payload.rgb, semanticActive);
    float value = sat (payload.a);
    baseAccent = mix (baseAccent, semanticAccent, semanticActive);

    float detail = sat (uDetailAmount + 0.42 * uInspectionAmount);
    vec2 materialUv = vec2 (axial * (18.0 + 38.0 * S), u * (9.0 + 11.0 * S));
    float na = softNoise (materialUv + vec2 (0.012 * t, 0.0));
    float nb = softNoise (2.3 * materialUv - vec2 (0.0, 0.018 * t));
    float cell = fract (6.0 * axial + 0.17 * vBaseType);
    float seam = 1.0 - smoothstep (0.018, 0.062, min (cell, 1.0 - cell));
    float cellCore = 1.0 - smoothstep (0.10, 0.46, abs (cell - 0.5));
    float motion = sat (0.16 + 0.84 * activity);

    float x1 = 8.0 * u + 39.0 * s01 - t * (0.030 + 0.060 * motion) + 0.8 * na;
    float x2 = 44.0 * s01 - t * (0.12 + motion * (0.40 + 0.68 * uPulse)) + 0.4 * nb;
    float circumferenceTrace = pulse (x1, 0.87) * motion;
    float dataBeat = pulse (x2, 0.962) * motion;
    float traceAA = aaPulse (x1, 0.87, 0.80) * motion;
    float beatAA = aaPulse (x2, 0.962, 1.20) * motion;

    float w1 = fract (0.19 * t + 0.11);
    float w2 = fract (1.0 - 0.13 * t + 0.21 * vBaseType);
    float d1 = abs (fract (s01 - w1 + 0.5) - 0.5);
    float d2 = abs (fract (s01 - w2 + 0.5) - 0.5);
    float wakeGain = 0.42 + 0.58 * softNoise (vec2 (21.0 * s01 + 5.3 * vBaseType, 6.0 * axial));
    float noteCluster = (0.72 * smoothstep (0.135, 0.0, d1) + 0.28 * smoothstep (0.075, 0.0, d2)) * uNoteAttack * wakeGain;
    float microLattice = smoothstep (0.55, 0.95, 0.65 * na + 0.45 * nb) * detail;

    float endTerm = sat ((1.0 - smoothstep (0.02, 0.18, axial)) + (1.0 - smoothstep (0.02, 0.18, 1.0 - axial)));
    float contactTerm = clamp (0.22 * socket + 0.16 * band + 0.20 * rotor + 0.18 * contact + 0.12 * hexMark, 0.0, 0.38);
    float cavity = sat (0.70 * endTerm + 0.26 * seam + 0.13 * microLattice + contactTerm);
    float ambientOcclusion = mix (1.0, 0.34, cavity);
    float noteCell = noteCluster * (0.55 + 0.75 * smoothstep (0.12, 0.88, axial) * (1.0 - 0.16 * endTerm));

    float contactEtch = aaPulse (14.0 * u + 3.0 * vUv.y + 61.0 * s01 - 0.025 * t, 0.935, 1.20);
    float coilPulse = aaPulse (12.0 * vUv.y + 27.0 * s01 - t * (0.10 + 0.20 * uEnergy), 0.90, 1.00);

    float fill = smoothstep (0.0, 1.0, value) * smoothstep (-0.02, 0.04, value - axial);
    float centreMark = abs (type - 1.0) < 1.5 ? (1.0 - smoothstep (0.012, 0.060, abs (axial - 0.5))) : 0.0;
    float detents = type >= 1.5 ? aaPulse (6.0 * u, 0.92, 1.00) : 0.0;
    float toggle = (type >= 2.5 && value >= 0.5) ? 1.0 : 0.0;
    float regionGlow = 0.030 + 0.026 * smoothstep (0.14, 0.86, axial) + 0.018 * traceAA;
    float valueGlow = 0.110 * value + 0.140 * centreMark + 0.080 * detents + 0.080 * toggle;

    float haloMask = smoothstep (0.06, 0.34, axial) * smoothstep (0.06, 0.34, 1.0 - axial);
    float selectedLatch = selectedRing * aaPulse (5.0 * u + 1.5 * vUv.y, 0.90, 1.00) * haloMask;

    float gold = sat (0.78 * band + 0.34 * contact + 0.70 * hexMark);
    float platinum = sat (0.88 * rail + 0.76 * spoke);
    float darkWeight = sat (legacy + dark + 0.82 * socket);
    float steel = sat (rotor + 0.24 * socket + 0.58 * contact);
    float coilWeight = coil;
    float glassWeight = sat (core + glass);
    float luminous = sat (glassWeight + plasma);
    vec3 albedo = vec3 (0.048, 0.055, 0.064);
    albedo = mix (albedo, vec3 (0.96, 0.72, 0.40), gold);
    albedo = mix (albedo, vec3 (0.82, 0.88, 0.94), platinum);
    albedo = mix (albedo, vec3 (0.38, 0.44, 0.52), steel);
    albedo = mix (albedo, vec3 (0.18, 0.31, 0.36), coilWeight);
    albedo = mix (albedo, mix (vec3 (0.010, 0.014, 0.019), 0.22 * C, 0.42),
                  clamp (I * (0.014 * darkWeight + 0.030 * platinum + 0.034 * steel + 0.044 * coilWeight + 0.018 * gold), 0.0, 0.085));
    float metal = sat (darkWeight + gold + platinum + steel + coilWeight);
    float metallic = sat (0.94 * darkWeight + 0.98 * gold + 0.98 * platinum + 0.96 * steel + 0.92 * coilWeight);
    float roughness = 0.28 * darkWeight + 0.24 * gold + 0.23 * platinum + 0.26 * steel + 0.28 * coilWeight + 0.44 * (1.0 - metal);
    albedo = mix (albedo, mix (vec3 (0.025, 0.030, 0.038), semanticAccent * (0.40 + 0.42 * fill), 0.74), 0.82 * semanticActive);
    roughness = mix (roughness, 0.24, 0.42 * semanticActive);

    float gate = smoothstep (0.52, 0.88, uGenomeLod) * smoothstep (0.08, 0.72, uInspectionAmount);
    float finishWeight = sat (gold + platinum + steel + coilWeight);
    vec3 T = stableTangent (N0, normalize (vTangent));
    vec3 N = N0;
    float f = 0.5;
    if (gate * finishWeight > 0.0001)
    {
        N = machinedNormal (N0, T, vUv + vec2 (0.071 * s01, 0.13 * vBaseType), gate);
        T = stableTangent (N, T);
        f = softNoise (vec2 (43.0 * u + 9.0 * s01, 67.0 * vUv.y + 5.0 * vBaseType));
    }
    roughness *= mix (1.0, mix (0.90, 1.10, f), gate * finishWeight);

    vec3 dnx = dFdx (N), dny = dFdy (N);
    float variance = max (dot (dnx, dnx), dot (dny, dny));
    roughness = sqrt (min (roughness * roughness + min (2.5 * variance, 0.45), 1.0));
    roughness = clamp (roughness, 0.055, 0.72);
    if (uSharpSpecular != 1)
        roughness = max (roughness, 0.32 * darkWeight + 0.285 * gold + 0.275 * platinum + 0.30 * steel + 0.31 * coilWeight + 0.40 * (1.0 - metal));

    float anisotropy = gate * (0.72 * gold + 0.60 * platinum + 0.82 * steel + 0.52 * coilWeight);
    vec3 hardware = finishLight (N, T, V, albedo, metallic, roughness, anisotropy) + studioAmbient (N, V, albedo, metallic, roughness, ambientOcclusion);

    float g = max (dot (N0, V), 0.0001);
    float fres = 0.03 + 0.97 * pow (1.0 - g, 5.0);
    vec3 polarityAccent = mix (baseAccent, semanticAccent, semanticActive);
    vec3 neutral = mix (vec3 (0.014, 0.048, 0.054), vec3 (0.026, 0.080, 0.090), 0.32 * core);
    vec3 opticalTint = mix (neutral, C * (0.18 + 0.14 * core), sat (0.32 * I));
    float take = clamp (0.070 * glass + 0.145 * core + I * (0.205 * glass + 0.360 * core), 0.0, 0.560);
    vec3 tint = mix (opticalTint, polarityAccent, take);
    vec3 body = tint * (0.022 + 0.048 * (1.0 - g)) + C * emphasis * luminous * (0.014 + 0.046 * (1.0 - g));
    float thickEdge = pow (1.0 - g, 2.55);

    float hexActivation = sat (0.025 + 0.68 * activity + 0.12 * uTexture + 0.10 * uInspectionAmount);
    float hexEtch = aaPulse (6.0 * u + 6.0 * vUv.y + 12.0 * s01 - 0.025 * t, 0.86, 1.15) * hexActivation;
    vec3 energyAccent = mix (polarityAccent, kCyan, mix (0.16, 0.035, sat (I)));

    vec3 plasmaFlow = energyAccent * (cellCore * (0.055 + activity * (0.22 + 0.34 * uEnergy)) + beatAA * (0.10 + activity * (0.25 + 0.18 * uShimmer))
                                      + traceAA * (0.020 + activity * (0.060 + 0.095 * uTexture)))
                    + mix (energyAccent, kIce, 0.42) * noteCell * (0.58 + 0.36 * plasma + 0.18 * core)
                    + 0.052 * energyAccent * microLattice
                    + C * emphasis * luminous * (0.162 * cellCore + 0.126 * beatAA + 0.074 * traceAA);
    vec3 innerLight = energyAccent * (cellCore * (0.105 + 0.38 * uEnergy) + dataBeat * (0.25 + 0.24 * uShimmer))
                    + mix (energyAccent, kIce, 0.42) * noteCell * (0.42 + 0.35 * plasma + 0.16 * core)
                    + energyAccent * (0.042 * microLattice + 0.052 * circumferenceTrace)
                    + 0.066 * mix (energyAccent, kIce, 0.34) * hexEtch
                    + C * emphasis * luminous * (0.036 + 0.192 * cellCore + 0.142 * dataBeat)
                    + 0.88 * plasmaFlow * luminous;
    vec3 plasmaColour = plasmaFlow * (1.22 + 0.40 * uEnergy) + mix (energyAccent, kIce, 0.32) * coilPulse * (0.12 + 0.26 * uEnergy)
                      + 0.31 * mix (energyAccent, kIce, 0.24) * thickEdge;

    vec3 R = reflect (-V, N0);
    vec3 env = mix (vec3 (0.010, 0.012, 0.014), vec3 (0.050, 0.064, 0.076), 0.5 * R.y + 0.5);
    env = 0.70 * mix (env, vec3 (0.006, 0.008, 0.010) + 0.030 * C, sat (0.18 * I));

    vec3 glassColour = mix (body + 0.78 * innerLight, env, 0.68 * fres)
                     + mix (polarityAccent, kIce, 0.12) * thickEdge * (0.48 + 0.18 * uEnergy)
                     + C * emphasis * (0.020 + 0.255 * thickEdge) * glass
                     + 0.26 * studioDirect (N0, V, mix (vec3 (0.020, 0.052, 0.060), 0.30 * polarityAccent, sat (0.30 * I)), 0.0, 0.075);

    vec3 colour = mix (hardware, glassColour, glassWeight);
    colour = mix (colour, plasmaColour, plasma);
    colour += kAmber * gold * (0.030 * noteCluster + 0.012 * contactEtch)
            + kCyan * platinum * (0.036 * noteCell + 0.010 * traceAA)
            + 0.052 * mix (kCyan, kIce, 0.42) * steel * noteCell
            + mix (kCyan, kIce, 0.36) * coilWeight * (coilPulse * (0.070 + 0.13 * uEnergy) + 0.120 * noteCell)
            + C * emphasis * (luminous * (0.096 + 0.210 * cellCore + 0.114 * beatAA) + sat (opaqueFamily) * (0.003 + 0.030 * thickEdge + 0.006 * contactEtch))
            + semanticAccent * semanticActive * (regionGlow + valueGlow)
            + mix (kIce, C, 0.24) * focusRing * haloMask * (0.32 + 0.20 * thickEdge + 0.30 * luminous)
            + mix (vec3 (1.0, 0.82, 0.42), kIce, 0.26) * selectedRing * haloMask * (0.44 + 0.30 * thickEdge + 0.34 * luminous)
            + 0.42 * mix (vec3 (1.0, 0.70, 0.30), kIce, 0.18) * selectedLatch
            + plasmaColour * plasma;

    if (uMaterialPass == 0)
    {
        fragColor = vec4 (max (colour, vec3 (0.0)), 1.0);
        return;
    }
    if (uMaterialPass == 1)
    {
        float alpha = clamp (0.13 + 0.28 * fres + 0.23 * thickEdge + 0.045 * uInspectionAmount + 0.035 * activity, 0.10, 0.52);
        vec3 c = max (glassColour * (0.68 + 0.30 * activity) + 0.26 * mix (polarityAccent, kIce, 0.16) * thickEdge, vec3 (0.0));
        fragColor = vec4 (c, alpha);
        return;
    }
    vec3 c = plasmaColour * (0.48 + 0.98 * activity)
           + mix (energyAccent, kIce, 0.34) * noteCell * (0.24 + 0.58 * activity)
           + mix (energyAccent, kIce, 0.40) * coilPulse * plasma * (0.065 + 0.22 * activity)
           + C * emphasis * luminous * (0.050 + 0.132 * beatAA + 0.082 * traceAA + 0.090 * cellCore)
           + 0.30 * mix (kIce, C, 0.20) * focusRing * haloMask
           + 0.42 * mix (vec3 (1.0, 0.82, 0.42), kIce, 0.25) * selectedRing * haloMask
           + 0.38 * mix (vec3 (1.0, 0.70, 0.30), kIce, 0.18) * selectedLatch;
    fragColor = vec4 (max (c, vec3 (0.0)), 1.0);
}
)";
}
} // namespace OMBRIX::UI::Genome::Shaders
