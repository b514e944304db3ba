// What the engine offers about particular module types: the classes it
// creates for the spectral, slicer, stereo-field and six-band EQ types, the
// EQ on a lane, the chain's latency, the telemetry readers that take
// frames from the active instance of a type only, and the sides of every
// module that works on each channel apart.
#include <gtest/gtest.h>

#include "engine/fx/FxModuleHarness.h"
#include "engine/fx/VavavovuzEngine.h"
#include "engine/fx/VavavovuzTelemetryReaders.h"
#include "engine/fx/modules/OmbrixEQ.h"
#include "engine/fx/modules/SpectralPrism.h"
#include "platform/MessageThreadTicks.h"

#include <functional>

using namespace Vavavovuz;

using namespace OMBRIX;

TEST (VavavovuzEngineModules, TheFactoryMakesEachTypesClass)
{
    EXPECT_NE (dynamic_cast<Parallax*> (VavavovuzEngine::createModule ("Parallax").get()), nullptr);
    EXPECT_NE (dynamic_cast<Fracture*> (VavavovuzEngine::createModule ("Fracture").get()), nullptr);
    EXPECT_NE (dynamic_cast<SpectralPrism*> (VavavovuzEngine::createModule ("Prism").get()), nullptr);
    EXPECT_NE (dynamic_cast<OMBRIX::DSP::OmbrixEQ*> (VavavovuzEngine::createModule ("OmbrixEQ").get()), nullptr);
    EXPECT_EQ (VavavovuzEngine::createModule ("SpectralPrism"), nullptr) << "the type name, not the class name";
}

TEST (VavavovuzEngineModules, TheEqOnALaneIsFoundByTypeNameAndLane)
{
    VavavovuzEngine engine;
    // Declared after the engine it refers to, so it is destroyed first, while the engine still
    // exists.
    OMBRIX::Platform::MessageThreadTicks ticks { engine };
    // Neither module's lane equals its position (position 0 on lane 2, position 1 on lane 5), so a
    // lookup that took one for the other would fail here.
    engine.addModuleAt (0, "EQ", 2);
    const auto id = engine.addModuleAt (1, "OmbrixEQ", 5);
    ASSERT_FALSE (id.isEmpty());

    auto* eq = engine.findOeqAtLane ("OmbrixEQ", 5);
    ASSERT_NE (eq, nullptr);
    EXPECT_EQ (eq, engine.getSlot (engine.indexOfModule (id)).module);
    EXPECT_EQ (engine.findOeqAtLane ("OmbrixEQ", 2), nullptr) << "lane 2 holds the three-band EQ";
    EXPECT_EQ (engine.findOeqAtLane ("EQ", 2), nullptr) << "not of the six-band class";
    // A lane of -1 matches no slot and gives null, so callers may pass it without a check of their
    // own.
    EXPECT_EQ (engine.findOeqAtLane ("OmbrixEQ", -1), nullptr);
}

// No block is rendered in this test, so the sum has to be right straight after each edit. A Prism
// counts 192 samples and the Delay none: 192 + 0, then 192 + 0 + 192 = 384.
TEST (VavavovuzEngineModules, TheChainsLatencyIsTheSumOverModulesThatAreNotBypassed)
{
    VavavovuzEngine engine;
    OMBRIX::Platform::MessageThreadTicks ticks { engine };
    EXPECT_EQ (engine.getLatencySamples(), 0);

    const auto first = engine.addModule (0, "Prism");
    engine.addModule (1, "Delay");
    EXPECT_EQ (engine.getLatencySamples(), 192);

    const auto second = engine.addModule (2, "Prism");
    EXPECT_EQ (engine.getLatencySamples(), 384);

    engine.setModuleBypassed (first, true);
    EXPECT_EQ (engine.getLatencySamples(), 192);

    // The first Prism is still in the chain but bypassed, so with the second one gone the sum is
    // 0.
    engine.removeModule (second);
    EXPECT_EQ (engine.getLatencySamples(), 0);
}

TEST (VavavovuzEngineModules, TelemetryComesFromTheActiveInstanceOnly)
{
    VavavovuzEngine engine;
    OMBRIX::Platform::MessageThreadTicks ticks { engine };
    // Prepared before the modules are added, so that each is created with this spec and can render
    // at once.
    engine.prepareToPlay (FxTest::specFor());
    engine.addModule (0, "Fracture");
    const auto second = engine.addModule (1, "Fracture");
    engine.addModule (2, "Parallax");

    FxTest::Controls controls;
    auto signal = FxTest::noise (2, 512, 0.25f);
    // The waiting inserts are applied at the start of this call, so all three modules already run
    // in this one block.
    engine.renderChain (*controls.settings, controls.modulation, juce::dsp::AudioBlock<float> (signal));

    // One block: one frame in each Fracture's ring; Parallax publishes per 512 samples.
    FractureTelemetryFrame fracture;
    EXPECT_TRUE (readFractureTelemetry (&engine, fracture));
    EXPECT_FALSE (readFractureTelemetry (&engine, fracture)) << "the first, active, Fracture is drained";

    // Nothing is rendered after the switch: the frame read next has waited in the second
    // Fracture's own ring since that block, untouched by the reads from the first.
    engine.setActiveModule ("Fracture", second);
    EXPECT_TRUE (readFractureTelemetry (&engine, fracture)) << "the other's frame";
    EXPECT_FALSE (readFractureTelemetry (&engine, fracture));

    ParallaxTelemetryFrame parallax;
    EXPECT_TRUE (readParallaxTelemetry (&engine, parallax));
    EXPECT_FALSE (readParallaxTelemetry (nullptr, parallax));

    engine.removeModule (engine.getSlot (2).id);
    EXPECT_FALSE (readParallaxTelemetry (&engine, parallax)) << "no Parallax left";
}

TEST (VavavovuzEngineModules, AModuleThatWorksOnEachSideApartKeepsAToneOnTheSideItCameIn)
{
    // Each module set so that it audibly acts; the tone lies far from the Prism's focus, whose band
    // trades between mid and side by design.
    struct Case
    {
        const char* type;
        // Writes entry 0 of the per-lane arrays, the lane the module is run on.
        std::function<void (EngineSettings&)> set;
    };
    const Case cases[] = {
        { "EQ", [] (EngineSettings& s)
          { s.laneEqLowGain[0] = 0.9f; s.laneEqMidGain[0] = 0.1f; } },
        { "Distortion", [] (EngineSettings& s)
          { s.laneDistDrive[0] = 24.0f; s.laneDistMix[0] = 1.0f; } },
        { "Dynamics", [] (EngineSettings& s)
          { s.laneDynThreshold[0] = -30.0f; s.laneDynMix[0] = 1.0f; } },
        { "Phaser", [] (EngineSettings& s)
          { s.lanePhaserDepth[0] = 1.0f; s.lanePhaserFeedback[0] = 0.6f; s.lanePhaserMix[0] = 1.0f; } },
        { "Fracture", [] (EngineSettings& s)
          { s.laneFractureChance[0] = 1.0f; s.laneFractureMix[0] = 1.0f; } },
        { "Prism", [] (EngineSettings& s)
          { s.lanePrismMix[0] = 1.0f; } },
    };
    // Two seconds at 48 kHz. The tone's own side is measured over the second half only, which
    // leaves the module's start-up out.
    constexpr int kSamples = 96000;
    for (const auto& c : cases)
    {
        for (const auto side : { 0, 1 })
        {
            SCOPED_TRACE (juce::String (c.type) + (side == 0 ? ", a tone on the left" : ", a tone on the right"));
            // A new module for each side, so that nothing left from the tone on the left can show
            // up in the run on the right.
            auto module = VavavovuzEngine::createModule (c.type);
            ASSERT_NE (module, nullptr);
            module->prepare (FxTest::specFor());
            FxTest::Controls controls;
            c.set (*controls.settings);

            auto signal = FxTest::sine (2, kSamples, 220.0, 0.5f);
            // The sine fills both channels; clearing channel 1 - side leaves it on one: side 0
            // clears channel 1.
            signal.clear (1 - side, 0, kSamples);
            // Copied before the run, which overwrites the signal in place.
            const auto input = signal;
            FxTest::run (*module, controls, signal);

            const auto in = FxTest::rms (input, side, kSamples / 2, kSamples / 2);
            const auto near = FxTest::rms (signal, side, kSamples / 2, kSamples / 2);
            // Taken over the whole run, unlike the other two levels, so that a leak during
            // start-up counts too.
            const auto far = FxTest::rms (signal, 1 - side, 0, kSamples);
            auto change = 0.0;
            // Sums the squared difference sample by sample, so a shift in phase counts as a change
            // just as a different level does. For a sine of amplitude 0.5 the input's RMS is about
            // 0.354, and the difference must exceed about 0.018.
            for (int i = kSamples / 2; i < kSamples; ++i)
                change += juce::square ((double) signal.getSample (side, i) - input.getSample (side, i));
            EXPECT_GT (std::sqrt (change / (kSamples / 2)), 0.05 * in) << "the module acts on the tone";
            EXPECT_GT (near, 0.3 * in) << "the tone's own side carries it";
            // 1.0e-4 is 80 dB below the tone's own side. The bound scales with that side's output,
            // so the check above, that the output is well over zero, has to hold for this one to
            // mean anything.
            EXPECT_LT (far, 1.0e-4 * near) << "the tone is heard on the other side";
        }
    }
}
