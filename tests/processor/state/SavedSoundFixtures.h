/*
    Sounds saved by an earlier build, kept as files beside the tests, and
    what a fresh instance makes of each: the parameters away from their
    defaults, the FX chain, the MIDI bindings, the tables the oscillators
    play and a short note's level. A later build must load them the same.

    A fixture that names a file of the user library holds the token
    @CATALOGUE_ROOT@ in place of the folder that held it when it was saved.
*/
#pragma once

#include "engine/fx/VavavovuzEngine.h"
#include "engine/wavetable/WavetableSet.h"
#include "processor/ProcessorTimer.h"
#include "processor/midilearn/MidiLearnManager.h"
#include "processor/wavetables/OscillatorTables.h"
#include "processor/state/StateTestHelpers.h"
#include "support/RenderHarness.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace OMBRIX::Testing
{
/** The folder of the fixture files. */
inline juce::File savedSoundFixtureFolder() { return juce::File (OMBRIX_STATE_FIXTURE_DIR); }

/** The token standing for the catalogue root in a fixture's text. */
inline const char* catalogueRootToken() { return "@CATALOGUE_ROOT@"; }

/** Runs the message loop and the processor's timer for a while, so the jobs a restore started land. */
inline void settleProcessor (OMBRIX::Processor::TarnwickAudioProcessor& processor, int rounds = 40)
{
    for (int i = 0; i < rounds; ++i)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        processor.getProcessorTimer().tick();
    }
}

/** What a fresh instance makes of a saved sound, as JSON. */
inline juce::var measureRestoredSound (const juce::String& fixtureText, const juce::File& catalogueRoot)
{
    const auto xml = juce::parseXML (fixtureText.replace (catalogueRootToken(), catalogueRoot.getFullPathName()));

    if (xml == nullptr)
        return {};

    RenderHarness harness;
    auto& processor = harness.getProcessor();
    const auto blob = blobOf (*xml);
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
    settleProcessor (processor);

    auto* result = new juce::DynamicObject();
    auto* values = new juce::DynamicObject();

    for (auto* base : processor.getParameters())
        if (auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (base))
            if (const auto plain = plainValue (processor, parameter->paramID);
                plain != parameter->convertFrom0to1 (parameter->getDefaultValue()))
                values->setProperty (parameter->paramID, plain);

    result->setProperty ("values", values);

    juce::Array<juce::var> chain;
    auto& engine = *processor.getFxRack().getFxEngine();

    for (int i = 0; i < engine.getNumModules(); ++i)
        chain.add (engine.getSlot (i).type + "@" + juce::String (engine.getSlot (i).lane) + (engine.getSlot (i).bypassed ? " bypassed" : ""));

    result->setProperty ("chain", chain);

    juce::ValueTree mapHolder ("Holder");
    processor.getMidiLearnManager().writeToTree (mapHolder);
    juce::Array<juce::var> bindings;

    for (const auto& binding : mapHolder.getChildWithName ("MidiLearnMap"))
        bindings.add (binding.getProperty ("parameterId").toString() + " ch" + binding.getProperty ("channel").toString() + " cc"
                      + binding.getProperty ("cc").toString());

    result->setProperty ("midi", bindings);

    juce::Array<juce::var> tables;

    for (int oscillator = 1; oscillator <= 2; ++oscillator)
    {
        const auto table = processor.getOscillatorTables().getCurrentOscillatorTable (oscillator);
        tables.add (table != nullptr ? juce::String (table->name) + " x" + juce::String ((int) table->frames.size()) : juce::String ("none"));
    }

    result->setProperty ("tables", tables);

    const auto rendered = harness.render (RenderScore().noteOn (0, 60, 0.8f).noteOff (14400, 60), 24000);
    auto sum = 0.0;

    for (int channel = 0; channel < rendered.getNumChannels(); ++channel)
        for (int i = 0; i < rendered.getNumSamples(); ++i)
            sum += (double) rendered.getSample (channel, i) * rendered.getSample (channel, i);

    result->setProperty ("rms", std::sqrt (sum / (double) (rendered.getNumChannels() * rendered.getNumSamples())));
    result->setProperty ("peak", (double) rendered.getMagnitude (0, rendered.getNumSamples()));
    return juce::var (result);
}
} // namespace OMBRIX::Testing
