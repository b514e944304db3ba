/*
    The processor's telemetry for the editor's displays: after the FX chain,
    the delay panel's frame; then four steps at the end of each audio block:
    the envelope levels of the voice started last, the display evaluation of
    the matrix, the oscillators' preview frames and their visual records. The
    display telemetry part holds what they publish; the processor hands it
    the block's voice, settings and LFOs. Only the displays read any of it,
    so a block publishes it only while an editor is open or another reader
    has announced itself (DisplayReader); a host's many closed instances
    spend nothing on it.

    The preview only try-locks the oscillator-table lock: the message thread
    holds it while it installs tables, and waiting for it would stall the
    audio. A skipped block leaves the previous frame, which the next block
    replaces. Nothing here allocates, and no set is copied by shared pointer,
    so the audio thread never frees a table.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "engine/fx/VavavovuzEngine.h"
#include "engine/fx/modules/Delay.h"
#include "engine/voice/SynthVoice.h"

void TarnwickAudioProcessor::publishDelayTapFrame() noexcept
{
    // The frame the panel is not reading is filled and then published, so a read never tears.
    if (const auto* delay = fxEngine->findFirstAudioModule<Delay>())
    {
        delay->fillTapFrame (engineSettings, delayTapFrames.frameToFill());
        delayTapFrames.publish();
    }
}

void TarnwickAudioProcessor::publishDisplayTelemetry() noexcept
{
    publishDelayTapFrame();
    publishEnvelopeTelemetry();

    // The editor's display evaluation: the global sources plus the velocity and
    // note of the most recently started voice.
    if (const auto* lastVoice = synth.getLastStartedVoice(); lastVoice != nullptr && lastVoice->isVoiceActive())
        publishDisplayModulation (true, lastVoice->velocity, lastVoice->noteNumber);
    else
        publishDisplayModulation (false, 0.0f, 60);

    publishOscillatorPreviews();
    publishOscillatorVisualTelemetry();
}

TarnwickAudioProcessor::DisplayReader::DisplayReader (TarnwickAudioProcessor& processorToRead) noexcept
    : processor (processorToRead)
{
    processor.displayReaders.fetch_add (1, std::memory_order_relaxed);
}

TarnwickAudioProcessor::DisplayReader::~DisplayReader()
{
    processor.displayReaders.fetch_sub (1, std::memory_order_relaxed);
}

void TarnwickAudioProcessor::publishEnvelopeTelemetry() noexcept
{
    displayTelemetry.publishEnvelopes (synth.getLastStartedVoice());
}

void TarnwickAudioProcessor::publishDisplayModulation (bool voiceActive, float velocity, int noteNumber) noexcept
{
    displayTelemetry.publishDisplayModulation (engineSettings, globalLfos,
                                               modWheelSourceValue.load (std::memory_order_relaxed), voiceActive,
                                               velocity, noteNumber);
}

void TarnwickAudioProcessor::publishOscillatorPreviews() noexcept
{
    for (int o = 0; o < DisplayTelemetry::kNumOscillators; ++o)
    {
        const juce::ScopedTryLock sl (oscillatorTables.getLock());

        if (! sl.isLocked())
            continue;

        if (const auto* table = oscillatorTables.findPreviewTable ((size_t) o))
            displayTelemetry.renderOscillatorPreview (o, *table);
    }
}

void TarnwickAudioProcessor::publishOscillatorVisualTelemetry() noexcept
{
    displayTelemetry.publishOscillatorVisuals (synth.getLastStartedVoice(), engineSettings, globalLfos);
}
