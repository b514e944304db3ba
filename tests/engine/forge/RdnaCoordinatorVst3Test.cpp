// Diver Uror as a host hears it, through the VST3 test host: oscillator A in
// Forge mode, switched live by the Diver Uror state inside the plug-in's own
// blob of the host state, plays each of the 23 engines finite and audible; its
// Diver Uror parameters change the sound; a modulation route written through
// the host's parameters moves a Diver Uror control; and swapping between
// engines while a note holds crossfades instead of clicking.
//
// Every note draws its own engine seed, so a note does not repeat the one
// before it. Settings are compared across instances instead: instances that
// receive the same calls play their notes with the same seeds, so what
// differs between them is what was set differently.
#include "engine/forge/RealtimeDnaEngineCatalog.h"
#include "support/Vst3TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using OMBRIX::Testing::findParameterByName;

constexpr double kRate = 48000.0;
constexpr int kBlock = 256;

/** One instance of the bundle with oscillator A in Forge mode, and the calls a host makes to it. */
class HostedOmbrix
{
public:
    HostedOmbrix()
    {
        juce::String error;
        plugin = OMBRIX::Testing::loadOmbrixVst3 (kRate, kBlock, error);
        EXPECT_NE (plugin, nullptr) << error;

        if (plugin == nullptr)
            return;

        plugin->setNonRealtime (true); // material builds are adopted at their deadlines, as offline
        plugin->prepareToPlay (kRate, kBlock);
        buffer.setSize (2, kBlock);

        setNormalised ("Osc1 Engine", 0.5f); // Wavetable
        setNormalised ("Osc1 Forge Mode", 1.0f);
        setNormalised ("Mix", 0.0f);
        setPlain ("Osc1 Unison", 2.0f);
        setPlain ("Osc1 Level", 0.5f);
    }

    ~HostedOmbrix()
    {
        if (plugin != nullptr)
            plugin->releaseResources();

        plugin.reset();
        OMBRIX::Testing::pumpMessages (20);
    }

    bool isLoaded() const { return plugin != nullptr; }

    void setNormalised (const juce::String& name, float value)
    {
        auto* parameter = findParameterByName (*plugin, name);
        ASSERT_NE (parameter, nullptr) << name;
        parameter->setValueNotifyingHost (value);
    }

    void setPlain (const juce::String& name, float plain)
    {
        auto* parameter = findParameterByName (*plugin, name);
        ASSERT_NE (parameter, nullptr) << name;
        parameter->setValueNotifyingHost (parameter->getValueForText (juce::String (plain)));
    }

    /** Sets a choice as a host writes it: the entry's index over the last index. */
    void setChoice (const juce::String& name, int index)
    {
        auto* parameter = findParameterByName (*plugin, name);
        ASSERT_NE (parameter, nullptr) << name;
        ASSERT_LT (index, parameter->getNumSteps()) << name;
        parameter->setValueNotifyingHost ((float) index / (float) (parameter->getNumSteps() - 1));
    }

    void setAllControls (float normalised)
    {
        for (int i = 1; i <= 24; ++i)
            setNormalised ("Diver Uror A " + juce::String (i).paddedLeft ('0', 2), normalised);
    }

    /** Makes oscillator A live on the engine through the host state, as a saved project would. Every
        parameter is restored from the state too, so routes and controls are set after this. */
    void goLive (const juce::String& engineId)
    {
        juce::String error;
        const auto restored = OMBRIX::Testing::restoreEditedPluginState (
            *plugin, [&engineId] (juce::XmlElement& xml)
            {
                                                                             if (auto* old = xml.getChildByName ("OBFL_RDNA"))
                                                                                 xml.removeChildElement (old, true);

                                                                             auto* rdna = xml.createNewChildElement ("OBFL_RDNA");
                                                                             rdna->setAttribute ("schemaVersion", 1);
                                                                             auto* slot = rdna->createNewChildElement ("SLOT");
                                                                             slot->setAttribute ("index", 0);
                                                                             slot->setAttribute ("mode", "realtime_dna");
                                                                             slot->setAttribute ("engineId", engineId); },
            error);
        ASSERT_TRUE (restored) << error;
    }

    /** Renders blocks (a note-on in the first when note ≥ 0) and returns the left channel. */
    std::vector<float> play (int blocks, int note = -1)
    {
        std::vector<float> left;

        for (int b = 0; b < blocks; ++b)
        {
            juce::MidiBuffer midi;

            if (b == 0 && note >= 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);

            buffer.clear();
            plugin->processBlock (buffer, midi);
            left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + kBlock);
        }

        return left;
    }

    void releaseNotes()
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);
        plugin->processBlock (buffer, midi);
        play (60); // the release ends
    }

    /** A note held for the given blocks from its start, then released until it has ended. */
    std::vector<float> holdNote (int note, int blocks)
    {
        auto left = play (blocks, note);
        releaseNotes();
        return left;
    }

private:
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    juce::AudioBuffer<float> buffer;
};

double rms (const std::vector<float>& x, size_t from = 0)
{
    auto sum = 0.0;
    for (auto i = from; i < x.size(); ++i)
        sum += (double) x[i] * x[i];
    return std::sqrt (sum / (double) juce::jmax ((size_t) 1, x.size() - from));
}

/** The RMS of the difference of two renders. */
double difference (const std::vector<float>& a, const std::vector<float>& b)
{
    auto sum = 0.0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        sum += ((double) a[i] - b[i]) * ((double) a[i] - b[i]);
    return std::sqrt (sum / (double) juce::jmax ((size_t) 1, a.size()));
}

void expectFinite (const std::vector<float>& render, const juce::String& what)
{
    for (const auto x : render)
        ASSERT_TRUE (std::isfinite (x)) << what;
}

TEST (RdnaCoordinatorVst3, EachEnginePlaysAndFollowsItsControls)
{
    // Two instances with every control low and one with them high.
    HostedOmbrix low, lowAgain, high;
    ASSERT_TRUE (low.isLoaded() && lowAgain.isLoaded() && high.isLoaded());

    for (const auto& entry : obdna::realtimeDnaEngineCatalog())
    {
        std::vector<float> renders[3];
        auto r = 0;

        for (auto* instance : { &low, &lowAgain, &high })
        {
            instance->goLive (entry.id);
            instance->setAllControls (instance == &high ? 0.8f : 0.2f);
            renders[r] = instance->holdNote (45, 24);
            expectFinite (renders[r++], entry.id);
        }

        const auto level = rms (renders[0], 2048);
        EXPECT_GT (level, 1.0e-3) << entry.id << " is silent";

        // Granular Hybrid scatters its grains from a freshly seeded generator in every frame, so only its
        // level can be compared: the high settings more than double it.
        if (entry.id == "forge.granular_hybrid")
        {
            EXPECT_LT (std::abs (rms (renders[1], 2048) - level), 0.35 * level) << entry.id << " does not repeat its level";
            EXPECT_GT (std::abs (rms (renders[2], 2048) - level), 0.5 * level) << entry.id << " ignores its controls";
            continue;
        }

        EXPECT_LT (difference (renders[0], renders[1]), 1.0e-4 * level) << entry.id << " does not repeat";
        EXPECT_GT (difference (renders[0], renders[2]), 0.05 * level) << entry.id << " ignores its controls";
    }
}

TEST (RdnaCoordinatorVst3, AHostSetRouteFromLfo1DrivesADiverUrorControl)
{
    HostedOmbrix plain, plainAgain, routed;
    ASSERT_TRUE (plain.isLoaded() && plainAgain.isLoaded() && routed.isLoaded());

    for (auto* instance : { &plain, &plainAgain, &routed })
    {
        instance->goLive ("hme");
        instance->setNormalised ("Diver Uror A 11", 0.5f); // odd and even partials alike
    }

    // LFO1 at full depth into Diver Uror A 11, the odd/even balance, written as a host writes a route.
    routed.setChoice ("Mod 1 Source", 1);
    routed.setChoice ("Mod 1 Diver Uror Destination", 11);
    routed.setNormalised ("Mod 1 Depth", 1.0f);

    const auto unmodulated = plain.holdNote (57, 40);
    const auto again = plainAgain.holdNote (57, 40);
    const auto modulated = routed.holdNote (57, 40);
    expectFinite (modulated, "routed");

    const auto level = rms (unmodulated, 2048);
    ASSERT_GT (level, 1.0e-3);
    EXPECT_LT (difference (unmodulated, again), 1.0e-4 * level);
    EXPECT_GT (difference (unmodulated, modulated), 0.05 * level) << "the route leaves the sound unchanged";
}

TEST (RdnaCoordinatorVst3, SwappingEnginesUnderAHeldNoteCrossfadesWithoutAClick)
{
    // One instance swaps engines under the note; another plays the same note on the first engine throughout.
    HostedOmbrix host, unswapped;
    ASSERT_TRUE (host.isLoaded() && unswapped.isLoaded());

    // Two engines with smooth waveforms: a hard switch between them would step by about their level.
    const char* const engines[] = { "hme", "forge.glassy_pad", "hme" };
    host.goLive (engines[0]);
    unswapped.goLive (engines[0]);
    auto signal = host.play (40, 52);
    auto reference = unswapped.play (40, 52);
    std::vector<size_t> swaps;

    for (int s = 1; s < 3; ++s)
    {
        host.goLive (engines[s]);
        unswapped.goLive (engines[0]);
        swaps.push_back (signal.size());
        const auto more = host.play (40);
        const auto same = unswapped.play (40);
        signal.insert (signal.end(), more.begin(), more.end());
        reference.insert (reference.end(), same.begin(), same.end());
    }

    expectFinite (signal, "swaps");

    const auto largestStep = [&signal] (size_t from, size_t to)
    {
        auto largest = 0.0f;
        for (auto i = juce::jmax ((size_t) 1, from); i < to && i < signal.size(); ++i)
            largest = std::fmax (largest, std::abs (signal[i] - signal[i - 1]));
        return largest;
    };

    // The steady steps of each engine, away from the swaps.
    const auto steady = std::fmax (largestStep (4096, swaps[0]), largestStep (swaps[0] + 4096, swaps[1]));
    ASSERT_GT (steady, 0.0f);

    for (const auto at : swaps)
        EXPECT_LT (largestStep (at, at + 1024), 2.0f * steady) << "a click at sample " << at;

    EXPECT_GT (rms (signal, swaps[0]), 1.0e-3);

    // The swap took place: until it the two play alike, after it the second engine sounds apart.
    const std::vector<float> before (signal.begin(), signal.begin() + (std::ptrdiff_t) swaps[0]);
    const std::vector<float> referenceBefore (reference.begin(), reference.begin() + (std::ptrdiff_t) swaps[0]);
    const std::vector<float> during (signal.begin() + (std::ptrdiff_t) swaps[0] + 4096, signal.begin() + (std::ptrdiff_t) swaps[1]);
    const std::vector<float> referenceDuring (reference.begin() + (std::ptrdiff_t) swaps[0] + 4096,
                                              reference.begin() + (std::ptrdiff_t) swaps[1]);
    EXPECT_LT (difference (before, referenceBefore), 1.0e-4 * rms (before));
    EXPECT_GT (difference (during, referenceDuring), 0.2 * rms (referenceDuring));
}
} // namespace
