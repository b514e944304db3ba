// The plug-in as a VST3 host sees it: identity, buses, MIDI, programs,
// silent rendering at the common rates and block sizes, the host's own
// automation inside process calls, and a state that carries non-default
// values of every kind of parameter into a new instance.
#include <gtest/gtest.h>

#include "support/AllocationGuard.h"
#include "support/Vst3TestHost.h"

#include <cfloat>
#include <cmath>
#include <map>

namespace
{
using OMBRIX::Testing::loadOmbrixVst3;

class OmbrixVst3 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::String error;
        plugin = loadOmbrixVst3 (44100.0, 512, error);
        ASSERT_NE (plugin, nullptr) << error;
    }

    void TearDown() override
    {
        if (plugin != nullptr)
            plugin->releaseResources();
        plugin.reset();
        OMBRIX::Testing::pumpMessages (20);
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

TEST_F (OmbrixVst3, IdentifiesAsAnInstrumentWithOneStereoOutput)
{
    EXPECT_EQ (plugin->getName(), "OMBRIX");
    EXPECT_TRUE (plugin->getPluginDescription().isInstrument);
    EXPECT_EQ (plugin->getBusCount (true), 0);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getChannelCountOfBus (false, 0), 2);
    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
}

TEST_F (OmbrixVst3, RefusesMonoAndInputLayouts)
{
    juce::AudioProcessor::BusesLayout mono;
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (mono));

    juce::AudioProcessor::BusesLayout stereo;
    stereo.outputBuses.add (juce::AudioChannelSet::stereo());
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (stereo));
    EXPECT_FALSE (plugin->setBusesLayout (mono));
    EXPECT_EQ (plugin->getChannelCountOfBus (false, 0), 2);
}

TEST_F (OmbrixVst3, HasOneNamedProgram)
{
    const auto names = OMBRIX::Testing::readVst3ProgramNames (*plugin);
    ASSERT_EQ (names.size(), 1);
    EXPECT_TRUE (names[0].isNotEmpty());
}

TEST_F (OmbrixVst3, RendersSilenceAtEveryRateAndBlockSize)
{
    const double rates[] = { 44100.0, 48000.0, 96000.0 };
    const int sizes[] = { 1, 7, 64, 128, 441, 512, 1024, 4096 };

    for (const auto rate : rates)
    {
        plugin->releaseResources();
        plugin->setPlayConfigDetails (0, 2, rate, 4096);
        plugin->prepareToPlay (rate, 4096);

        juce::AudioBuffer<float> buffer (2, 4096);
        juce::MidiBuffer midi;
        for (int block = 0; block < 300; ++block)
        {
            const int size = sizes[(size_t) block % std::size (sizes)];
            buffer.setSize (2, size, false, false, true);
            buffer.clear();
            midi.clear();
            plugin->processBlock (buffer, midi);
            ASSERT_TRUE (midi.isEmpty()) << "the plug-in produced MIDI";
            for (int ch = 0; ch < 2; ++ch)
                ASSERT_EQ (buffer.getMagnitude (ch, 0, size), 0.0f) << rate << " Hz, block " << size;
        }
    }
}

// Every sample finite and none denormal: the callback flushes denormals for the whole block.
::testing::AssertionResult isCleanAudio (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const auto x = buffer.getSample (ch, i);

            if (! std::isfinite (x) || (x != 0.0f && std::abs (x) < FLT_MIN))
                return ::testing::AssertionFailure() << "sample " << i << " of channel " << ch << " is " << x;
        }
    }

    return ::testing::AssertionSuccess();
}

TEST_F (OmbrixVst3, RendersEveryBlockSizeAndARateChangeWithNotes)
{
    struct Pass
    {
        double rate;
        int preparedSize;
        int step; // block sizes 1, 1 + step, ... up to the prepared size
    };

    // Every size at the first rate, then changes of rate and of the prepared size. (A VST3 host
    // never passes more samples than it prepared; longer blocks are covered in-process.)
    const Pass passes[] = { { 44100.0, 4096, 1 }, { 96000.0, 4096, 37 }, { 48000.0, 256, 1 } };

    for (const auto& pass : passes)
    {
        plugin->releaseResources();
        plugin->setPlayConfigDetails (0, 2, pass.rate, pass.preparedSize);
        plugin->prepareToPlay (pass.rate, pass.preparedSize);

        juce::AudioBuffer<float> buffer (2, 4096);
        juce::MidiBuffer midi;

        for (int size = 1; size <= pass.preparedSize; size += pass.step)
        {
            buffer.setSize (2, size, false, false, true);
            buffer.clear();
            midi.clear();

            // A short note every seven blocks, released three blocks later, so
            // voices start, end and overlap across block sizes without all 16
            // sounding for the whole run.
            if (size % 7 == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 36 + size % 60, (juce::uint8) 100), size / 2);

            if (size % 7 == 3 && size > 3)
                midi.addEvent (juce::MidiMessage::noteOff (1, 36 + (size - 3) % 60), size - 1);

            plugin->processBlock (buffer, midi);
            ASSERT_TRUE (isCleanAudio (buffer, size)) << pass.rate << " Hz, block " << size;
        }
    }
}

TEST_F (OmbrixVst3, StateCanBeSavedAndGivenBack)
{
    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    EXPECT_GT (state.getSize(), 0u);
    plugin->setStateInformation (state.getData(), (int) state.getSize());

    juce::MemoryBlock again;
    plugin->getStateInformation (again);
    EXPECT_EQ (state, again);
}

TEST_F (OmbrixVst3, HostAutomationInsideProcessCallsReachesTheEngineWithoutAllocating)
{
    plugin->releaseResources();
    plugin->setPlayConfigDetails (0, 2, 48000.0, 512);
    plugin->prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    for (const auto note : { 48, 55, 64 })
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);

    // No message loop runs below: a change can reach the plug-in only inside a process call.
    const auto process = [&]
    {
        buffer.clear();
        plugin->processBlock (buffer, midi);
        midi.clear();
        return buffer.getRMSLevel (0, 0, buffer.getNumSamples());
    };

    float held = 0.0f;

    for (int block = 0; block < 20; ++block)
        held = process();

    ASSERT_GT (held, 1.0e-3f) << "the chord sounds";

    auto* master = OMBRIX::Testing::findParameterByName (*plugin, "Master Level");
    ASSERT_NE (master, nullptr);
    master->setValue (0.0f); // -48 dB, from -6

    float lowered = 0.0f;

    for (int block = 0; block < 20; ++block)
        lowered = process();

    EXPECT_LT (lowered, held * 0.03f) << "the master level fell by more than 30 dB";

    // Then every parameter, an eighth of them per block, while the plug-in renders.
    auto& parameters = plugin->getParameters();
    juce::Random random (3);
    int allocations = 0, releases = 0;

    for (int block = 0; block < 400; ++block)
    {
        for (int i = block % 8; i < parameters.size(); i += 8)
            parameters[i]->setValue (random.nextFloat());

        if (block % 10 == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 40 + block % 40, (juce::uint8) 90), 17);

        const OMBRIX::Testing::ScopedAllocationCounter counter;
        buffer.clear();
        plugin->processBlock (buffer, midi);
        midi.clear();
        allocations += counter.count();
        releases += counter.releases();
    }

    EXPECT_EQ (allocations, 0) << "in the host's process call, the plug-in's and JUCE's on both sides";
    EXPECT_EQ (releases, 0);
}

namespace
{
/** The plug-in's own parameters, without the MIDI controller stand-ins JUCE adds for VST3 hosts. */
juce::Array<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& plugin)
{
    juce::Array<juce::AudioProcessorParameter*> own;

    for (auto* parameter : plugin.getParameters())
        if (! parameter->getName (64).startsWith ("MIDI CC "))
            own.add (parameter);

    return own;
}

enum class Kind
{
    switchParameter,
    steppedParameter,
    continuousParameter
};

/** What a VST3 host can tell of a parameter: two steps (a switch), more steps (a choice or
    an integer), or none (a float). */
Kind kindOf (const juce::AudioProcessorParameter& parameter)
{
    if (! parameter.isDiscrete())
        return Kind::continuousParameter;

    return parameter.getNumSteps() == 2 ? Kind::switchParameter : Kind::steppedParameter;
}

/** A value away from the parameter's default: the next step of a stepped one (the other
    state of a switch), a third of the way round for a continuous one. */
float nonDefaultValue (const juce::AudioProcessorParameter& parameter)
{
    const auto initial = parameter.getDefaultValue();

    if (kindOf (parameter) == Kind::continuousParameter)
        return std::fmod (initial + 0.3333f, 1.0f);

    const auto steps = parameter.getNumSteps();
    const auto step = (int) std::lround (initial * (float) (steps - 1));
    return (float) ((step + 1) % steps) / (float) (steps - 1);
}

/** The host's copies of the plug-in's values, refreshed from the plug-in: a state given back
    makes the plug-in report every value again. */
void refreshHostValues (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    plugin.setStateInformation (state.getData(), (int) state.getSize());
    OMBRIX::Testing::pumpMessages (200);
}
} // namespace

TEST_F (OmbrixVst3, AStateCarriesNonDefaultValuesOfEveryKindIntoANewInstance)
{
    plugin->releaseResources();
    plugin->setPlayConfigDetails (0, 2, 48000.0, 512);
    plugin->prepareToPlay (48000.0, 512);

    // Every parameter away from its default, delivered as a host does, inside a process call.
    const auto parameters = ownParameters (*plugin);
    std::map<Kind, int> changedOfKind;

    for (auto* parameter : parameters)
    {
        parameter->setValue (nonDefaultValue (*parameter));
        ++changedOfKind[kindOf (*parameter)];
    }

    EXPECT_GT (changedOfKind[Kind::switchParameter], 0);
    EXPECT_GT (changedOfKind[Kind::steppedParameter], 0);
    EXPECT_GT (changedOfKind[Kind::continuousParameter], 0);

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    plugin->processBlock (buffer, midi);
    OMBRIX::Testing::pumpMessages (200); // the plug-in's own reactions to the new values settle
    plugin->processBlock (buffer, midi);
    refreshHostValues (*plugin);

    juce::MemoryBlock state;
    plugin->getStateInformation (state);

    juce::String error;
    auto restored = OMBRIX::Testing::loadOmbrixVst3 (48000.0, 512, error);
    ASSERT_NE (restored, nullptr) << error;
    restored->setStateInformation (state.getData(), (int) state.getSize());
    OMBRIX::Testing::pumpMessages (200);

    const auto restoredParameters = ownParameters (*restored);
    ASSERT_EQ (restoredParameters.size(), parameters.size());
    std::map<Kind, int> nonDefaultOfKind;
    int differing = 0;
    juce::String firstDiffering;

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto saved = parameters[i]->getValue();
        const auto actual = restoredParameters[i]->getValue();

        if (std::abs (saved - actual) > 1.0e-6f && differing++ == 0)
            firstDiffering = parameters[i]->getName (64) + ": " + juce::String (saved) + " saved, " + juce::String (actual) + " restored";

        if (std::abs (actual - restoredParameters[i]->getDefaultValue()) > 1.0e-6f)
            ++nonDefaultOfKind[kindOf (*restoredParameters[i])];
    }

    EXPECT_EQ (differing, 0) << firstDiffering;

    // The restored values are the saved ones, not the defaults a new instance starts with.
    for (const auto kind : { Kind::switchParameter, Kind::steppedParameter, Kind::continuousParameter })
        EXPECT_GT (nonDefaultOfKind[kind], changedOfKind[kind] * 9 / 10) << "kind " << (int) kind;

    juce::MemoryBlock again;
    restored->getStateInformation (again);
    EXPECT_EQ (state, again) << "the new instance saves what it was given";

    restored->releaseResources();
    restored.reset();
}
} // namespace
