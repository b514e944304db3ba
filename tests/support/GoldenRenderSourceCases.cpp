// The sound sources beyond the voice's oscillators: the sample player and its
// grains on a sample of their own, two Diver Uror engines played live, and
// frames of a Forge table render.
#include "support/GoldenRenderCase.h"

#include "processor/forge/RdnaCoordinator.h"
#include "engine/samples/SampleAsset.h"
#include "processor/samples/OscillatorSamples.h"

#include <cmath>

namespace OMBRIX::Testing
{
namespace
{
/** Two stereo seconds' worth of an inharmonic decaying tone: partials whose pans differ, at 44.1 kHz. */
std::shared_ptr<const OMBRIX::Sampling::SampleAsset> goldenSample()
{
    auto sample = std::make_shared<OMBRIX::Sampling::SampleAsset>();
    constexpr int frames = 22050;
    sample->numChannels = 2;
    sample->lengthSamples = frames;
    sample->sampleRate = 44100.0;
    sample->buffer.setSize (2, frames);

    for (int i = 0; i < frames; ++i)
    {
        const auto t = (double) i / 44100.0;
        const auto decay = std::exp (-4.0 * t);
        const auto low = std::sin (juce::MathConstants<double>::twoPi * 261.63 * t);
        const auto high = std::sin (juce::MathConstants<double>::twoPi * 261.63 * 2.76 * t);
        sample->buffer.setSample (0, i, (float) (decay * (0.6 * low + 0.3 * high)));
        sample->buffer.setSample (1, i, (float) (decay * (0.3 * low + 0.6 * high)));
    }

    sample->assetId = sample->contentHash = juce::String::repeatedString ("5a", 32);
    sample->displayName = "golden tone";
    sample->peak = sample->buffer.getMagnitude (0, frames);
    sample->rms = sample->buffer.getRMSLevel (0, 0, frames);
    return sample;
}

/** Oscillator 1 playing the sample (oscillator 2 mixed out), two notes apart from its root. */
void samplePlayer (Patch& p)
{
    p.harness.getProcessor().getOscillatorSamples().onSampleLoadFinished (1, goldenSample(), nullptr);
    p.set ("MIX", 0.0f).set ("OSC1_ENGINE_TYPE", 2.0f).set ("OSC1_SAMPLE_START_RANDOM", 0.2f);
}

/** Oscillator 1 live on a Diver Uror engine, with four unison voices. */
void diverUror (Patch& p, const char* engineId)
{
    auto& processor = p.harness.getProcessor();
    auto state = processor.parameters.state;
    p.set ("MIX", 0.0f).set ("OSC1_ENGINE_TYPE", 1.0f).set ("osc1_forge_mode", 1.0f).set ("OSC1_UNISON_VOICES", 4.0f);
    EXPECT_TRUE (processor.getDiverUrorCoordinator().selectEngine (state, 0, engineId)) << engineId;
    EXPECT_TRUE (processor.getDiverUrorCoordinator().setOscLiveEnabled (state, 0, true));
    p.score.noteOn (0, 48, 0.8f).noteOn (0, 55, 0.7f).noteOff (goldenSamples (0.2), 48).noteOff (goldenSamples (0.2), 55);
}
} // namespace

std::vector<GoldenCase> sourceGoldenCases()
{
    std::vector<GoldenCase> cases;

    cases.push_back ({ "sample_player", 0.3, [] (Patch& p)
                       {
                           samplePlayer (p);
                           p.set ("OSC1_UNISON_VOICES", 3.0f).set ("OSC1_UNISON_DETUNE", 0.3f);
                           p.score.noteOn (0, 60, 0.8f).noteOn (goldenSamples (0.05), 67, 0.6f);
                           p.score.noteOff (goldenSamples (0.2), 60).noteOff (goldenSamples (0.2), 67);
                       } });

    cases.push_back ({ "sample_grains", 0.3, [] (Patch& p)
                       {
                           samplePlayer (p);
                           p.set ("OSC1_ZEROZIZODA_ENABLE", 1.0f).set ("OSC1_GRAIN_SEED", 1234.0f);
                           p.set ("OSC1_GRAIN_SIZE_MS", 40.0f).set ("OSC1_GRAIN_SPRAY", 0.4f).set ("OSC1_GRAIN_PITCH_SPREAD", 0.3f);
                           p.score.parameter (goldenSamples (0.1), "OSC1_GRAIN_POSITION", 0.6f);
                           heldNote (p, 0.3, 57);
                       } });

    cases.push_back ({ "diver_uror_classic_saw", 0.3, [] (Patch& p)
                       { diverUror (p, "forge.classic_saw"); } });
    cases.push_back ({ "diver_uror_harmonic_manifold", 0.3, [] (Patch& p)
                       { diverUror (p, "hme"); } });

    return cases;
}
} // namespace OMBRIX::Testing
