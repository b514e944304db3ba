// The display publication of one block and the reader count; see the header for threads.
#include "processor/telemetry/DisplayPublisher.h"
#include "engine/OscillatorNumbering.h"

#include "engine/fx/VavavovuzEngine.h"
#include "engine/fx/modules/Delay.h"
#include "engine/voice/Synth.h"
#include "engine/voice/SynthVoice.h"

namespace OMBRIX::Processor
{
using namespace Vavavovuz;

using namespace OMBRIX;

using OMBRIX::indexOfOscillator;

DisplayPublisher::DisplayPublisher (juce::CriticalSection& oscillatorTableLockToUse,
                                    const PreviewTables& tables) noexcept
    : oscillatorTableLock (oscillatorTableLockToUse), previewTables (tables)
{
}

void DisplayPublisher::publishBlock (const BlockSources& sources) noexcept
{
    publishDelayTapFrame (sources.fxEngine, sources.settings);
    telemetry.publishEnvelopes (sources.synth.getLastStartedVoice());

    // The editor's display evaluation: the global sources plus the velocity and
    // note of the most recently started voice.
    const auto* const voice = sources.synth.getLastStartedVoice();

    if (voice != nullptr && voice->isVoiceActive())
        telemetry.publishDisplayModulation (sources.settings, sources.lfos,
                                            sources.modWheelSource.load (std::memory_order_relaxed), true,
                                            voice->velocity, voice->noteNumber);
    else
        telemetry.publishDisplayModulation (sources.settings, sources.lfos,
                                            sources.modWheelSource.load (std::memory_order_relaxed), false, 0.0f, 60);

    publishOscillatorPreviews();
    telemetry.publishOscillatorVisuals (sources.synth.getLastStartedVoice(), sources.settings, sources.lfos);
}

void DisplayPublisher::publishDelayTapFrame (const VavavovuzEngine& fxEngine, const EngineSettings& settings) noexcept
{
    // The frame the panel is not reading is filled and then published, so a read never tears.
    if (const auto* delay = fxEngine.findFirstAudioModule<Delay>())
    {
        delay->fillTapFrame (settings, delayTapFrames.frameToFill());
        delayTapFrames.publish();
    }
}

void DisplayPublisher::publishOscillatorPreviews() noexcept
{
    for (int o = 0; o < DisplayTelemetry::kNumOscillators; ++o)
    {
        const juce::ScopedTryLock sl (oscillatorTableLock);

        if (! sl.isLocked())
            continue;

        if (const auto* table = previewTables.findPreviewTable ((size_t) o))
            telemetry.renderOscillatorPreview (o, *table);
    }
}

//==============================================================================
DisplayReader::DisplayReader (DisplayPublisher& publisherToRead) noexcept
    : publisher (publisherToRead)
{
    publisher.readers.fetch_add (1, std::memory_order_relaxed);
}

DisplayReader::~DisplayReader()
{
    publisher.readers.fetch_sub (1, std::memory_order_relaxed);
}

void DisplayPublisher::copyForgePreviewTable (int oscillator, juce::AudioBuffer<float>& out) const
{
    if (oscillator != 1 && oscillator != 2)
    {
        out.clear();
        return;
    }

    const juce::ScopedLock sl (oscillatorTableLock);
    out.makeCopyOf (telemetry.getOscillatorPreviewFrame (indexOfOscillator (oscillator)), true); // a caller polling every tick keeps its storage
}
} // namespace OMBRIX::Processor
