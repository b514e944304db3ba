// What the editor's furniture asks the processor about MIDI learn. Message thread.
#include "processor/TarnwickAudioProcessor.h"

#include "processor/MidiLearnManager.h"

MidiLearnBindingInfo TarnwickAudioProcessor::getMidiLearnBinding (const juce::String& parameterId) const
{
    return midiLearnManager != nullptr ? midiLearnManager->getBindingInfo (parameterId) : MidiLearnBindingInfo {};
}

void TarnwickAudioProcessor::cancelMidiLearn()
{
    if (midiLearnManager != nullptr)
        midiLearnManager->cancelLearn();
}
