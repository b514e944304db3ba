// Each FX module type alone on lane 0 of the chain, wet, on one fixed input:
// short bright stabs, whose end leaves room for the tails of the delay, the
// reverb and the dynamics. The input itself is a golden of its own
// ("fx_input_chord"), so a case that fails names the module that changed.
#include "support/GoldenRenderCase.h"

#include "engine/fx/FxLaneParamMaps.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/fx/FxRack.h"

namespace OMBRIX::Testing
{
namespace
{
constexpr double kFxSeconds = 0.4;
constexpr double kSettle = 0.5;

/** The fixed input: six short virtual-analog stabs 62.5 ms apart, the first a fifth. Onsets matter: the
    slicer cuts only where the level rises, and the dynamics act on the attacks. */
void fixedInput (Patch& p)
{
    p.set ("OSC1_ENGINE_TYPE", 0.0f).set ("OSC2_ENGINE_TYPE", 0.0f).set ("FILTER1_CUTOFF", 8000.0f);

    // Silence first, so every smoothed setting (the module's too) has reached its value when the input starts.
    p.harness.render ({}, goldenSamples (kSettle));
    const int notes[] = { 50, 57, 62, 55, 60, 53 };

    for (int stab = 0; stab < 6; ++stab)
    {
        const auto start = goldenSamples (0.0625 * stab), end = start + goldenSamples (0.03125);
        p.score.noteOn (start, notes[stab], 0.9f).noteOff (end, notes[stab]);

        if (stab == 0)
            p.score.noteOn (start, 43, 0.8f).noteOff (end, 43);
    }
}

struct FxSetting
{
    const char* suffix;
    float plainValue;
};

/** The module added on lane 0 with its lane settings, playing the fixed input. */
void module (Patch& p, const char* typeName, std::initializer_list<FxSetting> settings)
{
    for (const auto& setting : settings)
        p.set (Vavavovuz::makeLaneParamId (0, typeName, setting.suffix), setting.plainValue);

    auto& rack = p.harness.getProcessor().getFxRack();
    EXPECT_TRUE (rack.getFxEngine()->addModuleAt (0, typeName, 0).isNotEmpty()) << "no " << typeName << " in the chain";

    // An EQ module plays the settings of the instance registered on its lane.
    if (juce::String (typeName) == "OmbrixEQ")
    {
        EXPECT_TRUE (rack.insertOeqInstance (0, 0).isNotEmpty());
    }

    fixedInput (p);
}
} // namespace

std::vector<GoldenCase> fxGoldenCases()
{
    std::vector<GoldenCase> cases;

    cases.push_back ({ "fx_input_chord", kFxSeconds, fixedInput });

    cases.push_back ({ "fx_distortion", kFxSeconds, [] (Patch& p)
                       { module (p, "Distortion", { { "drive", 18.0f }, { "tone", 0.35f }, { "mix", 0.8f }, { "bitdepth", 10.0f } }); } });
    cases.push_back ({ "fx_eq", kFxSeconds, [] (Patch& p)
                       { module (p, "EQ", { { "low_gain", 6.0f }, { "mid_freq", 1200.0f }, { "mid_gain", -8.0f }, { "high_gain", 5.0f } }); } });
    cases.push_back ({ "fx_delay", kFxSeconds, [] (Patch& p)
                       { module (p, "Delay", { { "time", 60.0f }, { "feedback", 0.5f }, { "mix", 0.5f }, { "mod_depth", 0.3f } }); } });
    cases.push_back ({ "fx_reverb", kFxSeconds, [] (Patch& p)
                       { module (p, "Reverb", { { "size", 0.6f }, { "mix", 0.5f }, { "pre_delay", 10.0f } }); } });
    cases.push_back ({ "fx_chorus", kFxSeconds, [] (Patch& p)
                       { module (p, "Chorus", { { "rate", 3.0f }, { "depth", 0.7f }, { "feedback", 0.3f }, { "mix", 0.6f } }); } });
    cases.push_back ({ "fx_phaser", kFxSeconds, [] (Patch& p)
                       { module (p, "Phaser", { { "rate", 4.0f }, { "depth", 0.8f }, { "feedback", 0.5f }, { "mix", 0.7f } }); } });
    cases.push_back ({ "fx_parallax", kFxSeconds, [] (Patch& p)
                       { module (p, "Parallax", { { "width", 1.8f }, { "depth", 0.6f }, { "bloom", 0.5f }, { "mix", 1.0f } }); } });
    // The slicer draws its chance, reversal, jitter and spread from a random
    // source the processor's seed does not reach yet: at chance 1 and the
    // other three at 0 no draw changes the sound.
    cases.push_back ({ "fx_fracture", kFxSeconds, [] (Patch& p)
                       { module (p, "Fracture", { { "sync", 0.0f }, { "rate", 1.0f }, { "chance", 1.0f }, { "reverse", 0.0f }, { "jitter", 0.0f }, { "spread", 0.0f }, { "repeat", 1.0f }, { "mix", 1.0f } }); } });
    // The spectral module's FFT takes FFTW's vector code (see the README), whose
    // rounding may differ from one processor to the next.
    cases.push_back ({ "fx_prism", kFxSeconds, [] (Patch& p)
                       { module (p, "Prism", { { "focus", 1500.0f }, { "span", 3.0f }, { "warp", 0.4f }, { "mix", 0.8f } }); },
                       -100.0 });
    cases.push_back ({ "fx_dynamics", kFxSeconds, [] (Patch& p)
                       { module (p, "Dynamics", { { "threshold", -30.0f }, { "ratio", 6.0f }, { "attack", 2.0f }, { "mix", 1.0f } }); } });
    cases.push_back ({ "fx_ombrix_eq", kFxSeconds, [] (Patch& p)
                       { module (p, "OmbrixEQ", { { "b2_gain", 9.0f }, { "b2_freq", 900.0f }, { "b2_on", 1.0f } }); } });

    return cases;
}
} // namespace OMBRIX::Testing
