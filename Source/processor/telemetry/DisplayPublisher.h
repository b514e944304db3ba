/*
    DisplayPublisher: what the editor's displays read of the audio thread,
    and when it is worth publishing. It owns the display telemetry (envelope
    levels, the display evaluation, the oscillators' previews and visual
    records), the delay panel's frame, and the count of those who read them:
    an open editor with its views awake, as the processor's timer last saw
    it, and any DisplayReader. A host's many closed instances, and an open
    editor whose views have settled, spend nothing on it, as the audio
    callback publishes only while isWanted().

    Threads. publishBlock runs on the audio thread at the end of a block; it
    allocates nothing, copies no set by shared pointer (so the audio thread
    never frees a table) and only try-locks the oscillator-table lock for the
    previews: the message thread holds it while it installs tables, and a
    skipped block leaves the previous frame, which the next block replaces.
    setEditorShown is the timer's (message thread); readDelayTapFrame is the
    delay panel's (message thread); the rest may be called from any thread.
*/
#pragma once

#include "engine/EngineSettings.h"
#include "engine/fx/modules/DelayTapFrame.h"
#include "processor/telemetry/DisplayTelemetry.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstddef>

namespace OMBRIX::Modulation
{
class GlobalLfoBank;
}
namespace OMBRIX::Wavetable
{
class WavetableSet;
}
namespace OMBRIX::Voice
{
class Synth;
}
namespace Vavavovuz
{
class VavavovuzEngine;
}

namespace OMBRIX::Processor
{
class DisplayPublisher
{
public:
    /** Where the oscillators' preview tables come from. */
    class PreviewTables
    {
    public:
        virtual ~PreviewTables() = default;

        /** The table oscillator index 0 or 1 previews, null when there is none. Allocation-free; called
            only while the oscillator-table lock is held, which keeps the set alive while it is read. */
        virtual const OMBRIX::Wavetable::WavetableSet* findPreviewTable (size_t oscillatorIndex) const noexcept = 0;
    };

    /** What one block's publication reads: the processor's synthesiser, settings, LFOs, mod wheel source
        (0..1) and FX engine. */
    struct BlockSources
    {
        const OMBRIX::Voice::Synth& synth;
        const OMBRIX::EngineSettings& settings;
        const OMBRIX::Modulation::GlobalLfoBank& lfos;
        const std::atomic<float>& modWheelSource;
        const Vavavovuz::VavavovuzEngine& fxEngine;
    };

    /** Publishes previews from tables only under oscillatorTableLock, which both must outlive this. */
    DisplayPublisher (juce::CriticalSection& oscillatorTableLock, const PreviewTables& tables) noexcept;

    //==============================================================================
    /** Audio thread, at the end of a block: the delay panel's frame from the first Delay of the chain,
        the envelope levels of the voice started last, the display evaluation of the matrix, the
        oscillators' preview frames and their visual records. */
    void publishBlock (const BlockSources& sources) noexcept;

    /** Audio thread, every block: whether the sound moves (a voice sounds or rings out, the arpeggiator
        plays held keys, a preview plays). */
    void publishSoundActivity (bool active) noexcept { soundActive.store (active, std::memory_order_relaxed); }

    /** Whether the last block's sound moved, as publishSoundActivity said; any thread. What the editor's
        activity clock reads, beside the output meter, to wake its animations. */
    bool isSoundActive() const noexcept { return soundActive.load (std::memory_order_relaxed); }

    /** Records whether an open editor's views are awake; the processor's timer, message thread. */
    void setEditorShown (bool shown) noexcept { editorShown.store (shown, std::memory_order_relaxed); }

    /** True while an open editor's views are awake or a DisplayReader is announced; any thread. */
    bool isWanted() const noexcept
    {
        return editorShown.load (std::memory_order_relaxed) || readers.load (std::memory_order_relaxed) > 0;
    }

    /** What the displays read: envelope levels, display cutoffs and table positions, the filter frame,
        the oscillator previews (under the oscillator-table lock) and visual records; any thread. */
    const DisplayTelemetry& getTelemetry() const noexcept { return telemetry; }

    /** Copies the delay panel's latest frame; false (frame untouched) until a Delay has run. Message
        thread: the delay panel's timer. */
    bool readDelayTapFrame (Vavavovuz::DelayTapFrame& frame) noexcept { return delayTapFrames.read (frame); }

    /** Copies oscillator 1 or 2's preview frame (its table at its current position, 256 samples) into out,
        under the oscillator-table lock; clears out for other numbers. Message thread. */
    void copyForgePreviewTable (int oscillator, juce::AudioBuffer<float>& out) const;

private:
    friend class DisplayReader;

    void publishDelayTapFrame (const Vavavovuz::VavavovuzEngine& fxEngine, const OMBRIX::EngineSettings& settings) noexcept;
    void publishOscillatorPreviews() noexcept;

    DisplayTelemetry telemetry;
    Vavavovuz::DelayTapExchange delayTapFrames;
    std::atomic<int> readers { 0 };
    std::atomic<bool> editorShown { false };
    std::atomic<bool> soundActive { false };
    juce::CriticalSection& oscillatorTableLock;
    const PreviewTables& previewTables;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DisplayPublisher)
};

/** Announces, for its lifetime, a reader of the displays' telemetry other than an open editor (a page
    shown elsewhere, a test in the editor's place). With no reader and no editor, the audio callback
    leaves what only the displays read as it is: the envelope display levels, the display cutoffs, table
    positions and filter frame, the oscillator previews and visuals, the LFO display rings and the delay
    panel's frame. Any thread. */
class DisplayReader
{
public:
    /** Counts this reader until it is destroyed; publisher must outlive it. */
    explicit DisplayReader (DisplayPublisher& publisherToRead) noexcept;
    ~DisplayReader();

private:
    DisplayPublisher& publisher;

    JUCE_DECLARE_NON_COPYABLE (DisplayReader)
};
} // namespace OMBRIX::Processor
