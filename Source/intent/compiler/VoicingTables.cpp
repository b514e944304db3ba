/*
 * Turns a sound type and its descriptor values into an ordered list of parameter writes,
 * modulation routes and report lines, then carries that list out. voicingSteps picks the table
 * function for the type, which fills a Table row by row; writeVoicing walks the result and hands
 * each step on. A row's value is a base, often bent by the descriptors, plus the offset of one of
 * four variations, held to a limit. The list is complete before anything is written, which lets a
 * table correct an earlier row.
 */
#include "intent/compiler/VoicingTables.h"

#include "engine/AudibleBand.h"

#include "intent/compiler/CompilerTexts.h"

#include <array>

namespace ombrix::intent
{
namespace
{
using Offsets = std::array<float, 4>;

// For rows that ignore the variation, so the value rests on the base alone.
constexpr Offsets kNone { 0.0f, 0.0f, 0.0f, 0.0f };

/** What a row's value is limited to after its offset. */
struct Limit
{
    // Wide enough that a row without a limit of its own passes its value on as calculated.
    float low = -1.0e9f, high = 1.0e9f;
};

constexpr Limit kFree {};
constexpr Limit kUnit { 0.0f, 1.0f };
constexpr Limit kBipolar { -1.0f, 1.0f };
constexpr Limit kAudible { OMBRIX::kLowestAudibleHz, OMBRIX::kHighestAudibleHz };

// A lower limit only, for times that descriptors and offsets can pull down together.
constexpr Limit atLeast (float low)
{
    return { low, 1.0e9f };
}

// Collects steps in call order, and each adding method returns the table so that rows can be
// chained. The order counts, because writeVoicing carries the steps out in the same sequence.
class Table
{
public:
    // The variation indexes the offsets directly, so it must be 0 to 3. voicingSteps limits it
    // before it builds the table.
    explicit Table (int variationToUse) : variation (variationToUse) {}

    /** base plus the variation's offset, limited. */
    Table& row (const char* id, float base, const Offsets& offsets = kNone, Limit limit = kFree)
    {
        // The limit is applied after the offset: a pad with sustain 0 and pluckiness 1 in
        // variation 1 gets an ATTACK of 0.62 - 0.55 - 0.2 = -0.13, which is raised to 0.002.
        steps.push_back ({ id, juce::jlimit (limit.low, limit.high, base + offsets[(size_t) variation]), std::nullopt, {} });
        return *this;
    }

    /** A row whose "base" is the four written values. */
    Table& byVariation (const char* id, const Offsets& values) { return row (id, 0.0f, values); }

    Table& route (const GenesisModRoute& modRoute)
    {
        // The id and value stay unused here, because writeVoicing tests for a route before
        // anything else.
        steps.push_back ({ {}, 0.0f, modRoute, {} });
        return *this;
    }

    Table& line (const char* text)
    {
        // The text must not be empty: it is what tells this step from a value row in writeVoicing.
        steps.push_back ({ {}, 0.0f, std::nullopt, text });
        return *this;
    }

    /** Replaces the value of an earlier row, so the parameter is written once. */
    Table& replace (const char* id, float value)
    {
        // The new value gets neither offset nor limit, and the step keeps its place in the list.
        // An id that no row has used changes nothing, so call this after the row it corrects.
        for (auto& step : steps)
            if (step.id == id)
                step.value = value;

        return *this;
    }

    std::vector<VoicingStep> steps;

private:
    int variation;
};

// Aggression drives filter drive, distortion, mutate and warp together, so changing one weight
// shifts the balance between them. At aggression 0.5 in variation 0, FILTER1_DRIVE is 0.385,
// DIST_DRIVE 13 and DIST_MIX 0.35.
void bass (Table& t, const DescriptorValues& d)
{
    const auto v = d.variation;
    // A single voice and the narrower cutoff curve set this table apart from the lead. The delay
    // mix is a fixed 0.01, or 0 when the delay is suppressed; no other descriptor raises it.
    t.row ("VOICES", 1.0f)
        .row ("GLIDE_TIME", d.glideMs, { 0.0f, -35.0f, 10.0f, 80.0f })
        .row ("ATTACK", 0.003f)
        .byVariation ("DECAY", { 0.26f, 0.2f, 0.3f, 0.29f })
        .row ("SUSTAIN", 0.64f + 0.18f * d.sustain, { 0.0f, 0.08f, -0.05f, -0.1f })
        .byVariation ("RELEASE", { 0.07f, 0.05f, 0.1f, 0.07f })
        .row ("FILTER1_CUTOFF", cutoffForBrightness (d.brightness, false, v))
        .row ("FILTER1_RESONANCE", 0.2f + 0.16f * d.formant, { 0.0f, 0.04f, 0.0f, 0.09f })
        .row ("FILTER1_DRIVE", 0.16f + 0.45f * d.aggression, { 0.0f, 0.08f, -0.04f, 0.16f }, kUnit)
        .row ("DIST_DRIVE", 3.5f + 19.0f * d.aggression, { 0.0f, 2.5f, -1.5f, 7.0f })
        .row ("DIST_MIX", 0.14f + 0.42f * d.aggression, { 0.0f, 0.08f, -0.04f, 0.18f }, kUnit)
        .row ("OSC1_WT_POSITION", 0.22f + 0.28f * d.brightness + 0.18f * d.formant, kNone, kUnit)
        .row ("OSC1_MUTATE_AMOUNT", 0.34f * d.aggression + 0.1f * d.motion, { 0.04f, 0.02f, 0.0f, 0.22f }, kUnit)
        .row ("OSC1_WARP_AMOUNT", 0.22f * d.formant + 0.2f * d.aggression, { 0.04f, 0.03f, 0.0f, 0.2f }, kBipolar)
        .row ("REVERB_MIX", d.plannedReverbMix (0.01f))
        .row ("DELAY_MIX", d.suppression.delay ? 0.0f : 0.01f);

    // At a width of 0.4 or less these rows are not added at all, so this table leaves the unison
    // settings alone. A width of 0.7 gives 2 + 2.8 = 4.8, rounded to 5 voices, with detune 0.254
    // and spread 0.39.
    if (d.width > 0.4f)
        t.row ("OSC1_UNISON_VOICES", roundHalfAwayFromZero (2.0f + 4.0f * d.width))
            .row ("OSC1_UNISON_DETUNE", 0.1f + 0.22f * d.width, kNone, kUnit)
            .row ("OSC1_UNISON_SPREAD", 0.18f + 0.3f * d.width, kNone, kUnit);

    // Has to follow the rows it corrects. Both values then hold for all four variations, and
    // formant and glideMs no longer have a say in them.
    if (d.acid)
        t.replace ("FILTER1_RESONANCE", 0.42f).replace ("GLIDE_TIME", 30.0f);
}

// Pluckiness shortens the decay and lowers the sustain at once. With pluckiness 1 and sustain 0,
// variation 1 ends at DECAY 0.06 and SUSTAIN 0.15.
void lead (Table& t, const DescriptorValues& d)
{
    // As 0 or 1 the flag can take a weight in the sum. It adds 0.14 to the resonance on top of
    // formant and the variation, where the bass table sets one fixed value.
    const auto acid = d.acid ? 1.0f : 0.0f;
    // The unison count jumps at a width of 0.55 and then takes its offset: in variation 2 a width
    // of 0.6 gives 3 + 2 = 5 and a width of 0.5 gives 1 + 2 = 3.
    t.row ("VOICES", d.mono ? 1.0f : 4.0f)
        .row ("GLIDE_TIME", d.glideMs, { 0.0f, -10.0f, 10.0f, 35.0f })
        .byVariation ("ATTACK", { 0.01f, 0.006f, 0.014f, 0.01f })
        .row ("DECAY", 0.32f - 0.18f * d.pluckiness, { 0.0f, -0.08f, 0.08f, 0.04f }, atLeast (0.02f))
        .row ("SUSTAIN", 0.58f + 0.28f * d.sustain - 0.35f * d.pluckiness, { 0.0f, -0.08f, 0.06f, -0.04f })
        .row ("RELEASE", 0.26f + 0.25f * d.wetness, { 0.0f, -0.08f, 0.18f, 0.04f })
        .row ("OSC1_UNISON_VOICES", d.width > 0.55f ? 3.0f : 1.0f, { 0.0f, 0.0f, 2.0f, 1.0f })
        .row ("OSC1_UNISON_DETUNE", 0.06f + 0.08f * d.width, { 0.0f, -0.02f, 0.08f, 0.04f }, kUnit)
        .row ("OSC1_UNISON_SPREAD", 0.28f + 0.42f * d.width, { 0.0f, -0.1f, 0.18f, 0.08f }, kUnit)
        .row ("FILTER1_CUTOFF", cutoffForBrightness (d.brightness, true, d.variation))
        .row ("FILTER1_RESONANCE", 0.18f + 0.14f * acid + 0.16f * d.formant, { 0.0f, 0.04f, 0.02f, 0.08f }, kUnit)
        .row ("FILTER1_DRIVE", 0.08f + 0.28f * d.aggression, kNone, kUnit)
        .row ("OSC1_WT_POSITION", 0.24f + 0.42f * d.brightness + 0.14f * d.digital, kNone, kUnit)
        .row ("OSC1_WARP_AMOUNT", 0.04f + 0.22f * d.formant + 0.12f * d.metallic, kNone, kBipolar)
        .row ("OSC1_MUTATE_AMOUNT", 0.02f + 0.14f * d.motion + 0.18f * d.metallic, kNone, kUnit)
        .row ("DELAY_MIX", d.plannedDelayMix (0.05f), { 0.0f, -0.02f, 0.08f, 0.03f })
        .row ("REVERB_MIX", d.plannedReverbMix (0.04f), { 0.0f, -0.02f, 0.1f, 0.04f });
}

// Sustain lengthens attack, decay and release while pluckiness shortens them, so a request high in
// both lands in between. With both at 1, variation 0 gives ATTACK 0.57, DECAY 1.1 and RELEASE 1.5.
void pad (Table& t, const DescriptorValues& d)
{
    // In OSC1_WT_POSITION warmth is the only term that pulls down: brightness 0.5 and warmth 1,
    // with motion and digital at 0, give 0.28 + 0.16 - 0.12 = 0.32.
    t.row ("VOICES", 7.0f + 3.0f * d.width, { 0.0f, -2.0f, 2.0f, 0.0f })
        .row ("ATTACK", 0.62f + 0.5f * d.sustain - 0.55f * d.pluckiness, { 0.0f, -0.2f, 0.25f, 0.05f }, atLeast (0.002f))
        .row ("DECAY", 0.9f + 0.6f * d.sustain - 0.4f * d.pluckiness, { 0.0f, -0.25f, 0.35f, 0.1f }, atLeast (0.02f))
        .row ("SUSTAIN", 0.78f + 0.18f * d.sustain - 0.42f * d.pluckiness, { 0.0f, -0.08f, 0.05f, 0.0f })
        .row ("RELEASE", 1.3f + 1.1f * d.sustain - 0.9f * d.pluckiness, { 0.0f, -0.35f, 0.7f, 0.2f }, atLeast (0.01f))
        .row ("OSC1_UNISON_VOICES", 4.0f + 5.0f * d.width, { 0.0f, -2.0f, 3.0f, 1.0f })
        .row ("OSC1_UNISON_DETUNE", 0.12f + 0.12f * d.width, { 0.0f, -0.04f, 0.1f, 0.04f }, kUnit)
        .row ("OSC1_UNISON_SPREAD", 0.45f + 0.42f * d.width, { 0.0f, -0.18f, 0.12f, 0.08f }, kUnit)
        .row ("FILTER1_CUTOFF", cutoffForBrightness (d.brightness, true, d.variation))
        .row ("FILTER1_RESONANCE", 0.08f + 0.12f * d.digital + 0.1f * d.metallic, kNone, kUnit)
        .row ("FILTER1_DRIVE", 0.24f * d.aggression, kNone, kUnit)
        .row ("OSC1_WT_POSITION", 0.28f + 0.32f * d.brightness + 0.18f * d.motion + 0.12f * d.digital - 0.12f * d.warmth, kNone, kUnit)
        .row ("OSC1_WARP_AMOUNT", 0.03f + 0.1f * d.formant, { 0.01f, 0.0f, 0.03f, 0.14f }, kBipolar)
        .row ("OSC1_MUTATE_AMOUNT", 0.12f * d.metallic + 0.18f * d.motion, { 0.02f, 0.0f, 0.04f, 0.12f }, kUnit)
        .row ("REVERB_MIX", d.plannedReverbMix (0.24f), { 0.0f, -0.1f, 0.2f, 0.08f })
        .row ("REVERB_SIZE", 0.64f + 0.18f * d.wetness, { 0.0f, -0.14f, 0.18f, 0.1f })
        .row ("REVERB_WIDTH", 0.72f + 0.2f * d.width, { 0.0f, -0.18f, 0.1f, 0.08f })
        .row ("DELAY_MIX", d.plannedDelayMix (0.03f), { 0.0f, -0.03f, 0.09f, 0.03f })
        .row ("DELAY_SPREAD", 0.35f + 0.28f * d.width, { 0.0f, -0.2f, 0.35f, 0.15f });
}

// Has no VOICES row, so that parameter keeps whatever it had before this voicing. Decay and
// sustain start low and pluckiness lowers them further: at pluckiness 1, variation 1 has a DECAY
// of 0.04 and a SUSTAIN of about 0.
void pluck (Table& t, const DescriptorValues& d)
{
    // One number serves two rows of very different size: it lifts the resonance base from 0.34 to
    // 0.52 and, times 3800, the envelope amount from 2600 to 3284, both before the offset.
    const auto acidPart = d.acid ? 0.18f : 0.0f;
    t.byVariation ("ATTACK", { 0.0035f, 0.0015f, 0.003f, 0.0025f })
        .row ("DECAY", 0.12f - 0.04f * d.pluckiness, { 0.0f, -0.04f, 0.03f, 0.01f })
        .row ("SUSTAIN", 0.13f - 0.08f * d.pluckiness, { 0.03f, -0.05f, 0.02f, 0.0f })
        .byVariation ("RELEASE", { 0.14f, 0.09f, 0.23f, 0.16f })
        .row ("FILTER1_CUTOFF", cutoffForBrightness (d.brightness, true, d.variation))
        .row ("FILTER1_RESONANCE", 0.34f + acidPart, { 0.0f, 0.08f, 0.03f, 0.1f }, kUnit)
        .row ("FILTER1_ENV_AMOUNT", 2600.0f + 3800.0f * acidPart, { 100.0f, 300.0f, 800.0f, 1100.0f })
        .row ("OSC1_WT_POSITION", 0.18f + 0.42f * d.brightness + 0.12f * d.motion + 0.1f * d.digital, kNone, kUnit)
        .row ("OSC1_WARP_AMOUNT", 0.04f + 0.16f * d.formant, { 0.02f, 0.0f, 0.03f, 0.18f }, kBipolar)
        .row ("OSC1_MUTATE_AMOUNT", 0.03f + 0.15f * d.metallic, { 0.01f, 0.0f, 0.02f, 0.14f }, kUnit)
        .row ("DELAY_MIX", d.plannedDelayMix (d.acid ? 0.1f : 0.04f), { 0.0f, -0.02f, 0.08f, 0.02f })
        .row ("DELAY_FEEDBACK", d.acid ? 0.26f : 0.18f, { 0.0f, -0.05f, 0.12f, 0.04f })
        .row ("REVERB_MIX", d.plannedReverbMix (0.02f), { 0.0f, -0.02f, 0.13f, 0.04f })
        .byVariation ("REVERB_SIZE", { 0.38f, 0.3f, 0.66f, 0.48f });
}

// Pluckiness shortens attack, decay and release here, and the lower limits catch the extreme. At
// pluckiness 1 in variation 1 the attack sum comes to about 0 and is raised to 0.002.
void keys (Table& t, const DescriptorValues& d)
{
    // Unison count and detune switch together at this threshold, while the spread grows steadily
    // with the width.
    const auto wide = d.width > 0.6f;
    // The cutoff is fed a blend rather than plain brightness: brightness 0.5 and warmth 1 give
    // 0.43 + 0.08 = 0.51, so variation 0 lands at 520 + 3162 + 120 = 3802. Warmth therefore opens
    // the filter slightly.
    t.row ("VOICES", 8.0f)
        .row ("ATTACK", 0.018f - 0.012f * d.pluckiness, { 0.0f, -0.006f, 0.008f, 0.0f }, atLeast (0.002f))
        .row ("DECAY", 0.42f - 0.25f * d.pluckiness, { 0.0f, -0.12f, 0.16f, 0.04f }, atLeast (0.03f))
        .row ("SUSTAIN", 0.52f + 0.18f * d.sustain - 0.38f * d.pluckiness, { 0.0f, -0.08f, 0.06f, -0.02f })
        .row ("RELEASE", 0.36f + 0.32f * d.wetness - 0.22f * d.pluckiness, { 0.0f, -0.1f, 0.18f, 0.05f }, atLeast (0.02f))
        .row ("OSC1_UNISON_VOICES", wide ? 3.0f : 1.0f)
        .row ("OSC1_UNISON_DETUNE", wide ? 0.06f : 0.01f)
        .row ("OSC1_UNISON_SPREAD", 0.2f + 0.44f * d.width, kNone, kUnit)
        .row ("FILTER1_CUTOFF", cutoffForBrightness (0.86f * d.brightness + 0.08f * d.warmth, true, d.variation), kNone, kAudible)
        .row ("FILTER1_RESONANCE", 0.12f + (d.acid ? 0.14f : 0.0f))
        .row ("FILTER1_DRIVE", 0.04f + 0.08f * d.warmth + 0.16f * d.aggression, kNone, kUnit)
        .row ("OSC1_WT_POSITION", 0.26f + 0.28f * d.brightness + 0.1f * d.warmth, kNone, kUnit)
        .row ("OSC1_WARP_AMOUNT", 0.02f + 0.12f * d.digital + 0.1f * d.metallic, kNone, kBipolar)
        .row ("DELAY_MIX", d.plannedDelayMix (0.02f), { 0.0f, -0.01f, 0.07f, 0.02f })
        .row ("REVERB_MIX", d.plannedReverbMix (0.05f), { 0.0f, -0.02f, 0.1f, 0.02f });
}

// The prompt's keywords and the descriptors both shape the arpeggiator rows; the rows after them
// use the descriptors and the variation only.
void arp (Table& t, const DescriptorValues& d, const PromptIntent& intent)
{
    // The keyword "down" wins over motion, which matters only above 0.45.
    const auto mode = intent.hasKeyword ("down") ? 1.0f : (d.motion > 0.45f ? 2.0f : 0.0f);
    // "fast" is tested first, so a prompt with both "fast" and "slow" gets 15.
    const auto rate = intent.hasKeyword ("fast") ? 15.0f : (intent.hasKeyword ("slow") || intent.hasKeyword ("halftime") ? 9.0f : 12.0f);
    // A staccato prompt with sustain 0.5 gives 0.5 + 0.1 - 0.25 = 0.35.
    const auto gate = 0.5f + 0.2f * d.sustain - (intent.hasKeyword ("staccato") ? 0.25f : 0.0f);
    const auto wide = d.width > 0.6f;

    // The octave count is limited before it is rounded, so it is a whole number from 1 to 4: a
    // width of 0.25 gives 1.5, which rounds to 2. The report line sits behind the five ARP rows,
    // so it is added after those writes have been tried and before the other rows.
    t.row ("ARP_ON", 1.0f)
        .row ("ARP_MODE", mode)
        .row ("ARP_OCTAVES", roundHalfAwayFromZero (juce::jlimit (1.0f, 4.0f, 1.0f + 2.0f * d.width)))
        .row ("ARP_RATE_SYNC", rate)
        .row ("ARP_GATE", juce::jlimit (0.1f, 1.0f, gate))
        .line (texts::kArpContract)
        .row ("VOICES", 4.0f)
        .row ("ATTACK", 0.004f)
        .byVariation ("DECAY", { 0.14f, 0.09f, 0.18f, 0.14f })
        .byVariation ("SUSTAIN", { 0.18f, 0.11f, 0.23f, 0.15f })
        .byVariation ("RELEASE", { 0.12f, 0.08f, 0.22f, 0.14f })
        .row ("OSC1_UNISON_VOICES", wide ? 3.0f : 1.0f)
        .row ("OSC1_UNISON_DETUNE", wide ? 0.08f : 0.02f)
        .row ("OSC1_UNISON_SPREAD", 0.25f + 0.48f * d.width, kNone, kUnit)
        .row ("FILTER1_CUTOFF", cutoffForBrightness (d.brightness, true, d.variation))
        .row ("FILTER1_RESONANCE", 0.3f + (d.acid ? 0.12f : 0.0f), { 0.0f, 0.06f, 0.04f, 0.08f })
        .byVariation ("FILTER1_ENV_AMOUNT", { 1900.0f, 2250.0f, 2600.0f, 2800.0f })
        .row ("OSC1_WT_POSITION", 0.2f + 0.42f * d.brightness + 0.16f * d.motion, kNone, kUnit)
        .row ("DELAY_MIX", d.plannedDelayMix (0.1f), { 0.0f, -0.03f, 0.1f, 0.04f })
        .byVariation ("DELAY_FEEDBACK", { 0.24f, 0.19f, 0.4f, 0.32f })
        .row ("REVERB_MIX", d.plannedReverbMix (0.03f), { 0.0f, -0.02f, 0.08f, 0.04f });
}

/** Drone and texture share one table; the first of each pair of bases is the drone's. */
void droneOrTexture (Table& t, const DescriptorValues& d)
{
    const auto drone = d.type == SoundType::Drone;
    // Keeps the two sounds' bases side by side, while the offsets and descriptor weights are
    // shared. A change to an offset therefore moves both sounds.
    const auto pick = [drone] (float droneValue, float textureValue)
    { return drone ? droneValue : textureValue; };

    // In variation 2 the drone has 6 + 3 = 9 voices and the texture 5 + 3 = 8. The limit on the
    // spread is needed here: at width 1 the same variation sums to 0.48 + 0.42 + 0.12 = 1.02 and
    // is held at 1.
    t.row ("VOICES", pick (6.0f, 5.0f), { 0.0f, -2.0f, 3.0f, 1.0f })
        .row ("ATTACK", pick (1.4f, 0.9f), { 0.0f, -0.3f, 0.4f, 0.2f })
        .row ("DECAY", pick (1.8f, 1.1f), { 0.0f, -0.3f, 0.5f, 0.3f })
        .row ("SUSTAIN", pick (0.92f, 0.72f), { 0.0f, -0.12f, 0.04f, -0.04f })
        .row ("RELEASE", pick (2.7f, 1.5f), { 0.0f, -0.45f, 0.7f, 0.4f })
        .row ("OSC1_UNISON_VOICES", 3.0f + 5.0f * d.width, { 0.0f, -2.0f, 3.0f, 1.0f })
        .row ("OSC1_UNISON_DETUNE", 0.1f + 0.1f * d.width + 0.04f * d.motion, { 0.0f, -0.04f, 0.08f, 0.08f }, kUnit)
        .row ("OSC1_UNISON_SPREAD", 0.48f + 0.42f * d.width, { 0.0f, -0.18f, 0.12f, 0.08f }, kUnit)
        .row ("FILTER1_CUTOFF", cutoffForBrightness (d.brightness, true, d.variation))
        .row ("FILTER1_RESONANCE", 0.1f + 0.18f * d.metallic + 0.12f * d.formant, kNone, kUnit)
        .row ("OSC1_WT_POSITION", 0.3f + 0.26f * d.brightness + 0.26f * d.motion + 0.1f * d.digital, kNone, kUnit)
        .row ("OSC1_WARP_AMOUNT", 0.03f + 0.16f * d.formant + 0.1f * d.metallic, { 0.01f, 0.0f, 0.04f, 0.18f }, kBipolar)
        .row ("OSC1_MUTATE_AMOUNT", 0.05f + 0.22f * d.motion + 0.12f * d.noisiness, { 0.02f, 0.0f, 0.06f, 0.16f }, kUnit)
        .row ("REVERB_MIX", d.plannedReverbMix (pick (0.32f, 0.2f)), { 0.0f, -0.1f, 0.18f, 0.08f })
        .row ("REVERB_SIZE", pick (0.82f, 0.68f), { 0.0f, -0.16f, 0.14f, 0.08f })
        .row ("REVERB_WIDTH", 0.7f + 0.22f * d.width, { 0.0f, -0.16f, 0.1f, 0.08f })
        .row ("DELAY_MIX", d.plannedDelayMix (pick (0.04f, 0.06f)), { 0.0f, -0.03f, 0.08f, 0.04f })
        .row ("DELAY_SPREAD", 0.35f + 0.35f * d.width, { 0.0f, -0.2f, 0.3f, 0.14f });
}

// Two characters share this table: a hard, very short one chosen by keyword and a softer one.
void fx (Table& t, const DescriptorValues& d, const PromptIntent& intent)
{
    // Any one of the three words is enough, and the descriptors have no part in the choice.
    const auto hard = intent.hasKeyword ("laser") || intent.hasKeyword ("zap") || intent.hasKeyword ("hitech");
    const auto wide = d.width > 0.6f;
    const auto pick = [hard] (float hardValue, float softValue)
    { return hard ? hardValue : softValue; };

    // The hard cutoff starts from a fixed 7200 and ignores brightness; the soft one at brightness
    // 0.5 starts from 5200, and variation 1 lowers it to 4300. The hard sustain takes no offsets
    // because its base of 0.02 would fall below 0 with the soft set's -0.08. Hard also adds 4 to
    // DIST_DRIVE, so aggression 0.5 gives 13 instead of 9.
    t.row ("VOICES", wide ? 3.0f : 1.0f)
        .row ("ATTACK", pick (0.001f, 0.01f))
        .row ("DECAY", pick (0.09f, 0.28f), { 0.0f, -0.04f, 0.08f, 0.12f })
        .row ("SUSTAIN", pick (0.02f, 0.18f), hard ? kNone : Offsets { 0.0f, -0.08f, 0.06f, 0.02f })
        .row ("RELEASE", pick (0.16f, 0.42f), { 0.0f, -0.06f, 0.18f, 0.12f })
        .row ("OSC1_UNISON_VOICES", wide ? 3.0f : 1.0f)
        .row ("OSC1_UNISON_DETUNE", wide ? 0.14f : 0.02f)
        .row ("OSC1_UNISON_SPREAD", 0.25f + 0.52f * d.width, kNone, kUnit)
        .row ("FILTER1_CUTOFF", pick (7200.0f, 2600.0f + 5200.0f * d.brightness), { 0.0f, -900.0f, 1200.0f, 2200.0f }, kAudible)
        .row ("FILTER1_RESONANCE", pick (0.72f, 0.36f), { 0.0f, 0.06f, 0.04f, 0.12f }, kUnit)
        .row ("FILTER1_ENV_AMOUNT", pick (5200.0f, 2800.0f), { 0.0f, 500.0f, 900.0f, 1800.0f })
        .row ("FILTER1_DRIVE", 0.08f + 0.38f * d.aggression, kNone, kUnit)
        .row ("OSC1_WT_POSITION", 0.4f + 0.34f * d.brightness + 0.18f * d.digital, kNone, kUnit)
        .row ("OSC1_WARP_AMOUNT", 0.1f + 0.24f * d.motion + 0.16f * d.formant, kNone, kBipolar)
        .row ("OSC1_MUTATE_AMOUNT", 0.1f + 0.28f * d.motion + 0.2f * d.metallic, kNone, kUnit)
        .row ("DIST_DRIVE", 2.0f + 14.0f * d.aggression + pick (4.0f, 0.0f))
        .row ("DIST_MIX", 0.1f + 0.34f * d.aggression, kNone, kUnit)
        .row ("DELAY_MIX", d.plannedDelayMix (pick (0.12f, 0.06f)), { 0.0f, -0.02f, 0.08f, 0.05f })
        .row ("DELAY_FEEDBACK", pick (0.32f, 0.22f), { 0.0f, -0.04f, 0.12f, 0.08f })
        .row ("REVERB_MIX", d.plannedReverbMix (0.06f), { 0.0f, -0.03f, 0.1f, 0.06f });
}

// Builds the rise from a long attack plus LFO1 routed to cutoff and pitch. Within the rows
// themselves the variation shifts only ATTACK and RELEASE, so new differences between the
// candidates have to be added as offsets.
void riser (Table& t, const DescriptorValues& d)
{
    const auto acid = d.acid ? 1.0f : 0.0f;
    // Motion 0.5 gives a depth of 0.28. The bounds keep the pitch route between 0.1 and 0.4
    // whatever the motion value is.
    const auto pitchDepth = juce::jlimit (0.1f, 0.4f, 0.22f + 0.12f * d.motion);

    // Sustain lengthens the attack and slows the LFO together: at sustain 1, variation 0 has
    // ATTACK 3.0 and LFO1_RATE 0.25. Change the two weights as a pair to keep them in step. The
    // LFO1 rows come before the two routes, so its settings are written before a route is placed.
    // Cutoff uses its own low line, 700 to 2300 for brightness 0 to 1, instead of
    // cutoffForBrightness, which leaves the cutoff route room to climb.
    t.row ("VOICES", 1.0f)
        .row ("ATTACK", 1.8f + 1.2f * d.sustain, { 0.0f, -0.6f, 0.8f, 0.3f }, atLeast (0.05f))
        .row ("DECAY", 0.6f)
        .row ("SUSTAIN", 0.95f)
        .byVariation ("RELEASE", { 0.7f, 0.5f, 1.3f, 0.9f })
        .row ("OSC1_UNISON_VOICES", roundHalfAwayFromZero (juce::jlimit (1.0f, 7.0f, 3.0f + 4.0f * d.width)))
        .row ("OSC1_UNISON_DETUNE", 0.18f + 0.2f * d.width, kNone, kUnit)
        .row ("OSC1_UNISON_SPREAD", 0.55f + 0.35f * d.width, kNone, kUnit)
        .row ("FILTER1_CUTOFF", 700.0f + 1600.0f * d.brightness, kNone, kAudible)
        .row ("FILTER1_RESONANCE", 0.28f + 0.12f * acid, kNone, kUnit)
        .row ("NOISE_LEVEL", 0.2f + 0.45f * juce::jlimit (0.0f, 1.0f, d.noisiness), kNone, kUnit)
        .row ("OSC1_WT_POSITION", 0.3f + 0.3f * d.brightness + 0.2f * d.motion, kNone, kUnit)
        .row ("LFO1_SHAPE", 1.0f)
        .row ("LFO1_SYNC", 0.0f)
        .row ("LFO1_BIPOLAR", 0.0f)
        .row ("LFO1_ENVELOPE", 1.0f)
        .row ("LFO1_RATE", juce::jlimit (0.05f, 2.0f, 0.5f - 0.25f * d.sustain))
        .route ({ 1, 1, 8, 1.0f, 8.0f, 0.75f, "riser_lfo_to_cutoff_p0", "R3.2 P0 MOD1-8" })
        .route ({ 2, 1, 8, 1.0f, 1.0f, pitchDepth, "riser_lfo_to_pitch_p0", "R3.2 P0 MOD1-8" })
        .row ("REVERB_MIX", d.plannedReverbMix (0.28f))
        .row ("REVERB_SIZE", 0.7f)
        .row ("DELAY_MIX", d.plannedDelayMix (0.14f));
}

// Decay and sustain come straight from the variation, so no descriptor changes them; wetness
// lengthens the release.
void stab (Table& t, const DescriptorValues& d)
{
    // The threshold is 0.55, as in the lead table, not the 0.6 of keys, arp and fx.
    const auto wide = d.width > 0.55f;
    // Even a narrow stab keeps two unison voices. The acid flag adds 0.12 to the resonance, giving
    // 0.36 in every variation.
    t.row ("VOICES", 6.0f)
        .row ("ATTACK", 0.004f)
        .byVariation ("DECAY", { 0.22f, 0.15f, 0.3f, 0.25f })
        .byVariation ("SUSTAIN", { 0.25f, 0.15f, 0.29f, 0.21f })
        .row ("RELEASE", 0.24f + 0.28f * d.wetness, { 0.0f, -0.08f, 0.18f, 0.04f })
        .row ("OSC1_UNISON_VOICES", wide ? 4.0f : 2.0f)
        .row ("OSC1_UNISON_DETUNE", wide ? 0.08f : 0.03f)
        .row ("OSC1_UNISON_SPREAD", 0.28f + 0.44f * d.width, kNone, kUnit)
        .row ("FILTER1_CUTOFF", cutoffForBrightness (d.brightness, true, d.variation))
        .row ("FILTER1_RESONANCE", 0.24f + (d.acid ? 0.12f : 0.0f))
        .row ("FILTER1_ENV_AMOUNT", 1600.0f, { 0.0f, 400.0f, 600.0f, 800.0f })
        .row ("OSC1_WT_POSITION", 0.24f + 0.36f * d.brightness + 0.08f * d.warmth, kNone, kUnit)
        .row ("DELAY_MIX", d.plannedDelayMix (0.03f), { 0.0f, -0.02f, 0.08f, 0.02f })
        .row ("REVERB_MIX", d.plannedReverbMix (0.04f), { 0.0f, -0.02f, 0.12f, 0.03f });
}
} // namespace

// Maps brightness to a cutoff on one of two straight lines and then shifts it by variation. At
// brightness 0.5 in variation 2 the wide line gives 520 + 3100 + 700 = 4320 and the narrow one 180
// + 2400 + 700 = 3280.
float cutoffForBrightness (float brightness, bool wide, int variation)
{
    constexpr float kOffsets[] { 120.0f, -320.0f, 700.0f, 420.0f };
    // Brightness and variation are both limited here, so callers may pass blended or raw values.
    // The tables do pass the descriptor's own variation, not the limited copy that Table holds.
    const auto x = juce::jlimit (0.0f, 1.0f, brightness);
    return (wide ? 520.0f + 6200.0f * x : 180.0f + 4800.0f * x) + kOffsets[juce::jlimit (0, 3, variation)];
}

// Builds the list without writing anything, so it can be called just to look at what a voicing
// would do.
std::vector<VoicingStep> voicingSteps (const DescriptorValues& values, const PromptIntent& intent)
{
    // Limited once here, because each row uses the number as an array index.
    Table table (juce::jlimit (0, 3, values.variation));

    // There is no default case: a type without a case of its own yields an empty list, so a new
    // sound type needs a table function and a line here.
    switch (values.ownType)
    {
        case SoundType::Bass: bass (table, values); break;
        case SoundType::Lead: lead (table, values); break;
        case SoundType::Pad: pad (table, values); break;
        case SoundType::Pluck: pluck (table, values); break;
        case SoundType::Keys: keys (table, values); break;
        case SoundType::Arp: arp (table, values, intent); break;
        case SoundType::Drone:
        case SoundType::Texture: droneOrTexture (table, values); break;
        case SoundType::Fx: fx (table, values, intent); break;
        case SoundType::Riser: riser (table, values); break;
        case SoundType::Stab: stab (table, values); break;
    }

    // A member of a local object is not moved implicitly on return, so without std::move the whole
    // list would be copied.
    return std::move (table.steps);
}

void writeVoicing (PlanGatedWriter& writer, const DescriptorValues& values)
{
    // The loop keeps the returned list alive until it ends, so the references to its steps stay
    // valid.
    for (const auto& step : voicingSteps (values, writer.getIntent()))
    {
        // A step is exactly one of three kinds, tested in this order: a route, a report line, or
        // else a plain value. A value row therefore must carry neither a route nor a text, or its
        // value would not be written.
        if (step.route.has_value())
            placeGenesisModRoute (writer, *step.route);
        else if (step.appliedLine.isNotEmpty())
            writer.getReport().appliedActions.add (step.appliedLine);
        else
            writer.write (step.id, step.value);
    }
}
} // namespace ombrix::intent
