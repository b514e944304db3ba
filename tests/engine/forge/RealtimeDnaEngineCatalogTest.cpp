// The realtime engines by id: the catalogue's 23 entries in menu order, the
// id checks and display names (the excluded Harmonic Manifold donor keeps its
// display name but is not a known id), the factory's error text, the
// descriptor cache, and the plain/normalised conversion of control values.
#include "engine/forge/RealtimeDnaEngineCatalog.h"

#include "engine/generators/ForgeParentTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace obdna
{
namespace
{
TEST (RealtimeDnaEngineCatalogTest, TwentyTwoDonorsThenTheNativeEngine)
{
    const auto& catalogue = realtimeDnaEngineCatalog();
    // The loop below indexes the expected table by the catalogue's size, so a mismatch has to stop
    // the test here: a 24th entry would read past the 23 rows.
    ASSERT_EQ (catalogue.size(), 23u);

    // Rows are matched by index, so an engine inserted midway shifts every row after it. A name
    // can't be derived from its id: forge.genesis_engine shows as "Zovodev Engine".
    const char* const expected[][2] = {
        { "forge.classic_saw", "Classic Saw" },
        { "forge.digital_aggression", "Digital Aggression" },
        { "forge.gritty_pwm", "Gritty PWM" },
        { "forge.fm_growl", "FM Growl" },
        { "forge.vowel_morph", "Vowel Morph" },
        { "forge.metallic_bell", "Metallic Bell" },
        { "forge.harmonic_drone", "Harmonic Drone" },
        { "forge.pulse_width_detune", "Pulse Width Detune" },
        { "forge.glassy_pad", "Glassy Pad" },
        { "forge.dirty_sub", "Dirty Sub" },
        { "forge.buzzy_reed", "Buzzy Reed" },
        { "forge.aetheric_glass", "Aetheric Glass" },
        { "forge.crystalline_formant", "Crystalline Formant" },
        { "forge.fractal_fm", "Fractal FM" },
        { "forge.phase_scatter", "Phase Scatter" },
        { "forge.granular_hybrid", "Granular Hybrid" },
        { "forge.spectral_modal", "Spectral Modal" },
        { "forge.spectral_lattice_resonator", "Spectral Lattice Resonator" },
        { "forge.chaos_core_donor", "Chaos Core" },
        { "forge.genesis_engine", "Zovodev Engine" },
        { "forge.aion_morphogenetic_field", "AION Morphogenetic Field" },
        { "forge.bioformant_tensor_organism", "Bioformant Tensor Organism" },
        { "hme", "Harmonic Manifold" },
    };

    for (size_t i = 0; i < catalogue.size(); ++i)
    {
        EXPECT_EQ (catalogue[i].id, expected[i][0]) << i;
        EXPECT_EQ (catalogue[i].displayName, expected[i][1]) << i;
        // True for the last row alone, which pins "hme" as the one native voice and every donor as
        // not native.
        EXPECT_EQ (catalogue[i].nativeVoice, i == 22) << i;
        EXPECT_TRUE (isKnownRealtimeDnaEngineId (catalogue[i].id)) << catalogue[i].id;
    }

    EXPECT_EQ (&realtimeDnaEngineCatalog(), &catalogue); // built once
}

TEST (RealtimeDnaEngineCatalogTest, IdChecksAndDisplayNames)
{
    // The name here can differ from the catalogue's: "hme" is listed there as "Harmonic Manifold"
    // but looked up as "Harmonic Manifold Engine". Matching is exact, so neither a missing prefix
    // nor other letter case is accepted.
    const struct
    {
        const char* id;
        bool known;
        const char* displayName;
    } cases[] = {
        { "hme", true, "Harmonic Manifold Engine" },
        { "forge.classic_saw", true, "Classic Saw" },
        { "forge.genesis_engine", true, "Zovodev Engine" },
        { "forge.harmonic_manifold", false, "Harmonic Manifold Engine" }, // excluded, but named
        { "forge.Classic Saw", false, "" },                               // donor names are the keys
        { "forge.", false, "" },
        { "classic_saw", false, "" },
        { "", false, "" },
        { "HME", false, "" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (isKnownRealtimeDnaEngineId (c.id), c.known) << c.id;
        // An id without a name gives an empty string. A non-empty name does not prove that the id
        // is known, as the excluded donor shows.
        EXPECT_EQ (realtimeDnaEngineDisplayName (c.id), c.displayName) << c.id;
        // A descriptor exists exactly for the known ids, so the excluded donor gets null although
        // it has a name.
        EXPECT_EQ (getRealtimeDnaEngineDescriptor (c.id) != nullptr, c.known) << c.id;
    }
}

TEST (RealtimeDnaEngineCatalogTest, TheFactoryNamesWhatItCannotCreate)
{
    juce::String error;
    EXPECT_EQ (createRealtimeDnaEngine ("wavetable.saw", error), nullptr);
    EXPECT_EQ (error, "unknown Realtime DNA engine 'wavetable.saw'");

    error.clear();
    EXPECT_EQ (createRealtimeDnaEngine ("forge.harmonic_manifold", error), nullptr);
    // The text starts with the display name that the excluded id keeps, so changing that name
    // changes this message too.
    EXPECT_EQ (error, "Harmonic Manifold Engine: EXCLUDED_FROM_GENERIC_MATERIAL - NATIVE_VOICE_PROVEN");

    // Emptied so that the check after the successful call can't see the text of the failure before
    // it.
    error.clear();
    auto hme = createRealtimeDnaEngine ("hme", error);
    ASSERT_NE (hme, nullptr);
    EXPECT_TRUE (error.isEmpty());
    EXPECT_EQ (hme->descriptor().kind, kRdnaNativeVoiceEngine);
    // The descriptor's kind and the object's C++ type are checked separately, since one could
    // change without the other.
    EXPECT_NE (dynamic_cast<NativeVoiceEngine*> (hme.get()), nullptr);

    auto saw = createRealtimeDnaEngine ("forge.classic_saw", error);
    ASSERT_NE (saw, nullptr) << error;
    EXPECT_EQ (saw->descriptor().kind, kRdnaMaterialEngine);
    EXPECT_NE (dynamic_cast<MaterialEngine*> (saw.get()), nullptr);
}

TEST (RealtimeDnaEngineCatalogTest, DescriptorsComeFromOneCachedEnginePerId)
{
    const auto* first = getRealtimeDnaEngineDescriptor ("hme");
    ASSERT_NE (first, nullptr);
    // Compares addresses, not contents: a second lookup has to return the very same descriptor
    // object.
    EXPECT_EQ (getRealtimeDnaEngineDescriptor ("hme"), first);
    EXPECT_EQ (first->id, "hme");
    EXPECT_EQ (first->controls.size(), 15u);

    // Every catalogue engine has a descriptor of its kind whose voice state fits the arena.
    for (const auto& entry : realtimeDnaEngineCatalog())
    {
        const auto* descriptor = getRealtimeDnaEngineDescriptor (entry.id);
        ASSERT_NE (descriptor, nullptr) << entry.id;
        EXPECT_EQ (descriptor->id, entry.id);
        // The catalogue's flag and the engine's own kind state the same fact in two places and
        // must agree for each entry.
        EXPECT_EQ (descriptor->kind == kRdnaNativeVoiceEngine, entry.nativeVoice) << entry.id;
        EXPECT_TRUE (fitsVoiceArena (*descriptor)) << entry.id;
        EXPECT_LE (descriptor->controls.size(), (size_t) kRdnaMaxControls) << entry.id;
        // The search returns an index, or -1 for none, so every engine in the catalogue needs a
        // position control.
        EXPECT_GE (findPositionControl (descriptor), 0) << entry.id;
    }
}

//==============================================================================
RdnaControlSpec continuous (float minValue, float maxValue, bool integer = false)
{
    RdnaControlSpec spec;
    spec.minValue = minValue;
    spec.maxValue = maxValue;
    spec.integer = integer;
    return spec;
}

RdnaControlSpec choices (juce::StringArray labels)
{
    // The range keeps its defaults, because a choice is scaled by its label indexes: four labels
    // span 0 to 3, so index 2 normalises to 2/3.
    RdnaControlSpec spec;
    spec.choices = std::move (labels);
    return spec;
}

TEST (RdnaControlSpecTest, PlainAndNormalisedValues)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    const auto fourChoices = choices ({ "a", "b", "c", "d" });
    const auto seed = continuous (0.0f, 999.0f, true);
    const auto bipolar = continuous (-0.6f, 0.6f);

    struct Case
    {
        // A reference, so the specs are named locals that outlive the table.
        const RdnaControlSpec& spec;
        // One input feeds both directions, so a row is not a round trip. For seed, 0.5 as a plain
        // value gives 0.5/999 without rounding, while 0.5 as a normalised value gives 499.5 and
        // then 500. Infinity also differs by direction: it normalises to 1, yet converts back to
        // the minimum.
        float input, normalised, plain; // toNormalised (input), fromNormalised (input)
    };

    const Case cases[] = {
        { fourChoices, 0.5f, 1.0f / 3.0f, 2.0f }, // 0.5 and 1.5 round away from zero
        { fourChoices, 2.0f, 2.0f / 3.0f, 3.0f },
        { fourChoices, 7.0f, 1.0f, 3.0f },
        { seed, 0.5f, 0.5f / 999.0f, 500.0f }, // 499.5 rounds to 500
        { seed, 999.0f, 1.0f, 999.0f },
        { bipolar, 0.0f, 0.5f, -0.6f },
        { bipolar, 1.0f, 1.0f, 0.6f },
        { bipolar, -2.0f, 0.0f, -0.6f },
        { bipolar, nan, 0.0f, -0.6f }, // not a number reads as the minimum
        { bipolar, inf, 1.0f, -0.6f },
        { fourChoices, nan, 0.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        EXPECT_NEAR (c.spec.toNormalised (c.input), c.normalised, 1.0e-6f) << c.input;
        // Floats near 500 and 999 lie more than 1e-5 apart, so the integer rows must match
        // exactly.
        EXPECT_NEAR (c.spec.fromNormalised (c.input), c.plain, 1.0e-5f) << c.input;
    }

    // One label, or equal limits, leaves a range of zero width, where a plain division would be
    // 0/0. The result has to be 0, and any normalised value maps back to the single limit.
    EXPECT_EQ (choices ({ "only" }).toNormalised (0.0f), 0.0f);
    EXPECT_EQ (continuous (0.3f, 0.3f).toNormalised (0.3f), 0.0f);
    EXPECT_EQ (continuous (0.3f, 0.3f).fromNormalised (0.7f), 0.3f);
}

TEST (RdnaControlSpecTest, ControlsAreFoundByIdAndThePositionByItsSuffix)
{
    RdnaEngineDescriptor descriptor;
    descriptor.controls.resize (4);
    descriptor.controls[0].id = "x.position";
    descriptor.controls[0].choices = { "one", "two" }; // a choice is never the morph position
    descriptor.controls[1].id = "x.level";
    descriptor.controls[2].id = "x.position";
    descriptor.controls[3].id = "x.level";

    // Controls 1 and 3 share this id, and the first match wins.
    EXPECT_EQ (descriptor.indexOfControl ("x.level"), 1);
    EXPECT_EQ (descriptor.indexOfControl ("x.nothing"), -1);
    // Control 0 has the right suffix but is passed over for its choices, so the search goes on to
    // control 2.
    EXPECT_EQ (findPositionControl (&descriptor), 2);
    EXPECT_EQ (findPositionControl (nullptr), -1);

    // The word must end the id, not merely occur in it. Control 0 still ends in it, but its
    // choices rule it out, so nothing is left to find.
    descriptor.controls[2].id = "x.positional";
    EXPECT_EQ (findPositionControl (&descriptor), -1);
}
} // namespace
} // namespace obdna
