#include "engine/voice/SynthVoice.h"

#include "processor/TarnwickAudioProcessor.h"

#include <cmath>

SynthVoice::SynthVoice() = default;

SynthVoice::~SynthVoice() = default;

void SynthVoice::setDiverUrorPart (obfl::RdnaCoordinator& coordinator, int index) noexcept
{
    diverUrorCoordinator = &coordinator;
    diverUrorVoiceIndex = index;
}

void SynthVoice::prepareToPlay (double sampleRate, int blockSize, int numOutputChannels)
{
    preparedSampleRate = std::isfinite (sampleRate) && sampleRate > 0.0 ? sampleRate : 44100.0;
    preparedBlockSize = juce::jmax (1, blockSize);
    preparedChannels = juce::jmax (1, numOutputChannels);
}

void SynthVoice::startNote (int midiNoteNumber, float noteVelocity, juce::SynthesiserSound*, int)
{
    noteGlideSource = pendingGlideSource;
    pendingGlideSource = {};
    glideChannel = 1;

    noteNumber = midiNoteNumber;
    velocity = juce::jlimit (0.0f, 1.0f, noteVelocity);

    if (owner != nullptr)
    {
        pitchBend = juce::jlimit (-1.0f, 1.0f, 2.0f * owner->pitchWheelPosition.load() - 1.0f);
        modWheelValue = juce::jlimit (0.0f, 1.0f, owner->modWheelSourceValue.load());
    }
}

void SynthVoice::stopNote (float, bool)
{
    // A silent voice has no release to play out.
    clearCurrentNote();
    noteNumber = -1;
}
