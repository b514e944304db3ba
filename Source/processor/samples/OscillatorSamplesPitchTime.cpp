/*
    The sample oscillators' pitch/time (OscillatorSamples): the setters
    the editor's Playback, Tempo and A/B controls call, the timer step that
    feeds the pitch/time preparation service, and the status the editor
    polls. Message thread throughout.

    The settings live in each oscillator's sample record, so they are saved,
    restored and replaced with it; the setters keep the rule that Fit to
    Project implies Keep Length and a source tempo. The service's mutex is
    held while an oscillator's inputs are written and re-evaluated, and a
    publication's mutex is taken only inside it.
*/
#include "processor/samples/OscillatorSamples.h"
#include "engine/OscillatorNumbering.h"

namespace OMBRIX::Processor
{
using OMBRIX::indexOfOscillator;
using OMBRIX::isMainOscillator;

namespace
{

// The engine-type value of the Sample engine.
constexpr int kSampleEngineType = 2;
} // namespace

class OscillatorSamples::PitchTimeEdit
{
public:
    PitchTimeEdit (const Hooks& hooksToUse, const juce::String& name) : hooks (hooksToUse)
    {
        if (hooks.beginUndoStep)
            hooks.beginUndoStep (name);
    }

    ~PitchTimeEdit()
    {
        if (hooks.endUndoStep)
            hooks.endUndoStep();
    }

private:
    const Hooks& hooks;

    JUCE_DECLARE_NON_COPYABLE (PitchTimeEdit)
};

bool OscillatorSamples::changesPitchTimeSettings (int oscillator, const OMBRIX::Sampling::SampleTempoSettings& settings) const
{
    return isMainOscillator (oscillator) && sampleRecordPresent[oscillator] && ! (sampleRecord[oscillator].tempo == settings);
}

void OscillatorSamples::setSamplePitchTimeSettings (int oscillator, const OMBRIX::Sampling::SampleTempoSettings& settings)
{
    // Only a change is an edit: the same settings again open no undo step and write nothing.
    if (! changesPitchTimeSettings (oscillator, settings))
        return;

    const PitchTimeEdit edit (hooks, "Sample Pitch/Time");
    applyPitchTimeSettings (oscillator, settings);
}

void OscillatorSamples::applyPitchTimeSettings (int oscillator, const OMBRIX::Sampling::SampleTempoSettings& settings)
{
    if (! changesPitchTimeSettings (oscillator, settings))
        return;

    sampleRecord[oscillator].tempo = settings;
    ++sampleStateGeneration;
    writeOscSampleState();
    syncOscillatorEngines();
    changes.sendChangeMessage();
}

void OscillatorSamples::setSampleKeepLength (int oscillator, bool keepLength)
{
    auto settings = isMainOscillator (oscillator) && sampleRecordPresent[oscillator]
                        ? sampleRecord[oscillator].tempo
                        : OMBRIX::Sampling::SampleTempoSettings();
    settings.keepLength = keepLength ? 1 : 0;
    settings.fitToProject = keepLength ? settings.fitToProject : 0; // Repitch also ends Fit to Project

    if (! changesPitchTimeSettings (oscillator, settings))
        return;

    const PitchTimeEdit edit (hooks, keepLength ? "Sample Keep Length" : "Sample Repitch");
    applyPitchTimeSettings (oscillator, settings);
}

bool OscillatorSamples::setSampleFitToProject (int oscillator, int fit)
{
    auto settings = isMainOscillator (oscillator) && sampleRecordPresent[oscillator]
                        ? sampleRecord[oscillator].tempo
                        : OMBRIX::Sampling::SampleTempoSettings();

    if (fit == 1 && ! settings.hasSourceTempo())
        return false;

    if (fit == 1)
        settings.keepLength = 1;

    settings.fitToProject = fit;

    if (changesPitchTimeSettings (oscillator, settings))
    {
        const PitchTimeEdit edit (hooks, "Sample Fit to Project");
        applyPitchTimeSettings (oscillator, settings);
    }

    return true;
}

void OscillatorSamples::setSampleCompareOriginal (int oscillator, bool compare)
{
    if (! isMainOscillator (oscillator))
        return;

    const juce::ScopedLock sl (pitchTimeService.getMutex());
    pitchTimeService.getOscillator (indexOfOscillator (oscillator)).status.compareOriginal = compare;
    pitchTimeService.publishPreparedSet (indexOfOscillator (oscillator));
}

void OscillatorSamples::syncOscillatorEngines()
{
    const auto nowMs = juce::Time::getMillisecondCounterHiRes();

    const auto rawValue = [] (const std::atomic<float>* value) -> std::optional<float>
    {
        if (value != nullptr)
            return value->load();

        return std::nullopt;
    };

    for (int oscillator = 1; oscillator <= 2; ++oscillator)
    {
        const auto sample = getSamplePublication (oscillator).acquire();
        const auto& sync = engineSyncParameters[indexOfOscillator (oscillator)];
        const auto engine = rawValue (sync.engineType);
        const auto grains = rawValue (sync.grainsEnable);
        const auto root = rawValue (sync.rootNote);

        // Grain playback reads the sample itself; only the classic sample player uses prepared renders.
        const auto playsSample = engine.has_value() && juce::roundToInt (*engine) == kSampleEngineType
                                 && (! grains.has_value() || *grains < 0.5f);
        const auto settings = playsSample && sampleRecordPresent[oscillator] ? sampleRecord[oscillator].tempo
                                                                             : OMBRIX::Sampling::SampleTempoSettings();

        const juce::ScopedLock sl (pitchTimeService.getMutex());
        auto& state = pitchTimeService.getOscillator (indexOfOscillator (oscillator));
        state.sample = sample;
        state.rootNote = root.has_value() ? juce::roundToInt (*root) : 60;
        state.rootCents = settings.rootCents;
        state.tempo = settings;
        state.projectBpm = blockTempo.load (std::memory_order_relaxed);
        pitchTimeService.updateOscillator (indexOfOscillator (oscillator), nowMs, false);
    }

    const juce::ScopedLock sl (pitchTimeService.getMutex());
    pitchTimeService.refitAfterQuietPeriod (nowMs);
}

SamplePlaybackInfo OscillatorSamples::getSamplePlaybackInfo (int oscillator) const
{
    if (! isMainOscillator (oscillator))
        return {};

    return pitchTimeService.getStatus (indexOfOscillator (oscillator));
}

std::optional<SampleTempoSettings> OscillatorSamples::getSampleTempoSettings (int oscillator) const
{
    if (! isMainOscillator (oscillator) || ! sampleRecordPresent[oscillator])
        return std::nullopt;

    const auto& tempo = sampleRecord[oscillator].tempo;
    return SampleTempoSettings { tempo.keepLength, tempo.fitToProject };
}
} // namespace OMBRIX::Processor
