/*
 * Takes a value copy of a scene's drives, intake and envelopes, then answers lookups on that copy
 * by row label. Once readingsOf has returned, sceneReadingFor needs no access to the scene itself.
 * The labels often differ from the field names, so the table in the lookup is where the two are
 * tied together.
 */
#include "ui/performance/genome/GenomeSceneReadings.h"

namespace OMBRIX::UI::Genome
{
// A new reading needs a field in the struct, a copy here and a row in sceneReadingFor.
GenomeSceneReadings readingsOf (const GenomeSceneState& s) noexcept
{
    GenomeSceneReadings r;
    r.morph = s.morph;
    r.energy = s.energy;
    r.texture = s.texture;
    r.space = s.space;
    r.pulse = s.pulse;
    r.chaos = s.chaos;
    // exposure and bloomStrength are the final limited values from applyTelemetry, not
    // exposureBase and bloomBase.
    r.exposure = s.exposure;
    r.bloomStrength = s.bloomStrength;
    r.shimmer = s.shimmer;
    r.glintEnergy = s.glintEnergy;
    r.pulseEnergy = s.pulseEnergy;
    r.stereoActivity = s.stereoActivity;
    r.depth = s.depth;
    r.level = s.level;
    r.brightness = s.brightness;
    r.voiceA = s.voiceA;
    r.voiceC = s.voiceC;
    r.reservedLevel = s.reservedLevel;
    r.unisonSpread = s.unisonSpread;
    r.width = s.width;
    r.modWheel = s.modWheel;
    r.transient = s.transient;
    r.voiceB = s.voiceB;
    r.voiceCMotion = s.voiceCMotion;
    r.mutateMotion = s.mutateMotion;
    r.fractureLevel = s.fractureLevel;
    r.capturePulse = s.capturePulse;
    r.attack = s.attack;
    r.activity = s.activity;
    return r;
}

// The table is rebuilt from the readings on each call and searched in order. Similar labels can
// lead to different fields: "flow01" gives pulse, while "flowDrive" gives activity.
float sceneReadingFor (const GenomeSceneReadings& r, const juce::String& label) noexcept
{
    // The scene's own names for what each row shows: the flow drive is the shaders' "uFlow" (pulse), the
    // telemetry's voice values are resonance (A), FM (B) and warp (C), the note burst is the onset envelope.
    const std::pair<const char*, float> rows[] = {
        { "morph01", r.morph },
        { "energy01", r.energy },
        { "texture01", r.texture },
        { "space01", r.space },
        { "flow01", r.pulse },
        { "chaos01", r.chaos },
        { "exposure01", r.exposure },
        { "bloom01", r.bloomStrength },
        { "shimmer01", r.shimmer },
        { "glintEnergy01", r.glintEnergy },
        { "pulseEnergy01", r.pulseEnergy },
        { "stereoWidth01", r.stereoActivity },
        { "depth01", r.depth },
        { "amplitude", r.level },
        { "cutoff", r.brightness },
        { "resonance", r.voiceA },
        { "warp", r.voiceC },
        { "mutate", r.reservedLevel },
        { "unisonSpread", r.unisonSpread },
        { "parallaxWidth", r.width },
        { "modWheel", r.modWheel },
        { "transient", r.transient },
        { "fmActivity", r.voiceB },
        { "warpActivity", r.voiceCMotion },
        { "mutateActivity", r.mutateMotion },
        { "fractureGate", r.fractureLevel },
        { "fractureEvent", r.capturePulse },
        { "noteAttackBurst", r.attack },
        { "flowDrive", r.activity },
    };
    // The comparison is exact and case-sensitive, so "Morph01" finds nothing.
    for (const auto& [name, value] : rows)
        if (label == name)
            return value;
    // A caller cannot tell this from a known reading that happens to be 0.
    return 0.0f;
}
} // namespace OMBRIX::UI::Genome
