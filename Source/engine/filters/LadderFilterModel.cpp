// The "LP24 Ladder" filter type around the SIMD form of JUCE's ladder.
#include "engine/filters/LadderFilterModel.h"

#include "engine/filters/FilterConstants.h"
#include "engine/filters/FilterMath.h"
#include "engine/filters/FilterResponse.h"

#include <cstring>

namespace OMBRIXFilters
{

namespace
{
// Wraps one SimdLadderFilter per model and keeps the requested settings beside it, limiting the
// cutoff to the model's sample rate on the way into the ladder. A model playing alone hands its
// block straight to its ladder; the static functions collect the ladders of several models, run
// them in one call and then clear and reset those whose blocks came out non-finite. The model's
// sample rate has to be current before a cutoff is applied, because the limit is derived from it.
constexpr float defaultCutoffHz = 20000.0f;
}

LadderFilterModel::LadderFilterModel()
{
    ladder.setCutoffFrequencyHz (cutoffHz);
    ladder.setResonance (resonance);
}

void LadderFilterModel::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    ladder.prepare (spec);
    // Needs the new sample rate, and comes before the reset so that the ladder starts at this
    // cutoff instead of gliding to it.
    applyCutoff();
    ladder.reset();
}

void LadderFilterModel::reset()
{
    ladder.reset();
}

void LadderFilterModel::process (juce::dsp::AudioBlock<float>& block)
{
    ladder.process (block);

    if (! blockIsFinite (block))
        reset();
}

void LadderFilterModel::processTogether (LadderFilterModel* const* models, juce::dsp::AudioBlock<float>* const* blocks, int count) noexcept
{
    // Works through the models in groups of at most kMaxTogether. The models and blocks advance by
    // the same offset, so each ladder keeps its own block; a count of 0 does nothing.
    for (int first = 0; first < count; first += SimdLadderFilter::kMaxTogether)
    {
        const auto chunk = juce::jmin (SimdLadderFilter::kMaxTogether, count - first);
        SimdLadderFilter* ladders[SimdLadderFilter::kMaxTogether];
        bool finite[SimdLadderFilter::kMaxTogether];

        for (int i = 0; i < chunk; ++i)
            ladders[i] = &models[first + i]->ladder;

        SimdLadderFilter::processTogether (ladders, blocks + first, chunk, finite);
        clearNonFinite (models + first, blocks + first, finite, chunk);
    }
}

// A false flag only asks for a closer look: the model is reset only when a sample really had to be
// replaced, so a block that proves finite keeps its filter memory.
void LadderFilterModel::clearNonFinite (LadderFilterModel* const* models, juce::dsp::AudioBlock<float>* const* blocks,
                                        const bool* knownFinite, int count) noexcept
{
    // A block the pass found finite as it wrote it needs no second look.
    for (int i = 0; i < count; ++i)
        if (! knownFinite[i] && replaceNonFinite (*blocks[i]))
            models[i]->reset();
}

void LadderFilterModel::processTogether (LadderFilterModel* const* models, juce::dsp::AudioBlock<float>* const* blocks, int count,
                                         const LadderSegments& segments) noexcept
{
    // A single segment without input gains plays what the models already hold, so the segment
    // values are not read.
    if (segments.count <= 1 && ! segments.scalesInput)
    {
        processTogether (models, blocks, count);
        return;
    }

    // What each ladder takes at a segment start, as setParameters hands it over.
    jassert (count <= LadderSegments::kMaxFilters);
    // Keeps the fixed-size arrays below within bounds in builds where the assertion is compiled
    // out.
    count = juce::jmin (count, LadderSegments::kMaxFilters);
    LadderSegments ladderSegments;
    ladderSegments.count = juce::jlimit (1, LadderSegments::kMaxSegments, segments.count);
    ladderSegments.scalesInput = segments.scalesInput;
    SimdLadderFilter* ladders[LadderSegments::kMaxFilters] {};

    for (int j = 0; j < ladderSegments.count; ++j)
        ladderSegments.start[j] = segments.start[j];

    // Covers just the segments in use, so the unused tail of a row is neither compared nor copied.
    const auto rowBytes = (size_t) ladderSegments.count * sizeof (float);
    // Compares bytes, not numbers. Identical NaNs count as equal, while 0 and -0 count as
    // different, which merely costs working out the same row again.
    const auto sameRows = [&] (int a, int b)
    {
        return std::memcmp (segments.cutoffHz[a], segments.cutoffHz[b], rowBytes) == 0
               && std::memcmp (segments.resonance[a], segments.resonance[b], rowBytes) == 0
               && (! segments.scalesInput || std::memcmp (segments.inputGain[a], segments.inputGain[b], rowBytes) == 0);
    };

    for (int i = 0; i < count; ++i)
    {
        auto& model = *models[i];
        ladders[i] = &model.ladder;

        // Voices that one modulation moves alike hand their ladders the same segments: the ladder
        // before at the same rate sanitised them already.
        if (i > 0 && models[i - 1]->sampleRate == model.sampleRate && sameRows (i, i - 1))
        {
            // Looking only at the neighbour is enough for a run of alike models: the second copies
            // the first, the third copies the second. The rates must match too, because the copied
            // cutoffs are already limited for a rate.
            std::memcpy (ladderSegments.cutoffHz[i], ladderSegments.cutoffHz[i - 1], rowBytes);
            std::memcpy (ladderSegments.resonance[i], ladderSegments.resonance[i - 1], rowBytes);
            std::memcpy (ladderSegments.inputGain[i], ladderSegments.inputGain[i - 1], rowBytes);
            model.cutoffHz = models[i - 1]->cutoffHz;
            model.resonance = models[i - 1]->resonance;
            continue;
        }

        // limitCutoffHz with its bound for the model's rate worked out once.
        const auto highest = juce::jmax (kMinCutoffHz, maxCutoffHzFor (model.sampleRate));

        for (int j = 0; j < ladderSegments.count; ++j)
        {
            // At 44100 Hz the bound is 19845 Hz, so a request for 20000 Hz plays at 19845 Hz.
            ladderSegments.cutoffHz[i][j] = juce::jlimit (kMinCutoffHz, highest, sanitisedCutoffHz (segments.cutoffHz[i][j]));
            ladderSegments.resonance[i][j] = sanitisedResonance (segments.resonance[i][j]);
            // A gain of 1 fills the row when the input is not scaled, so the copy for a following
            // model reads set values.
            ladderSegments.inputGain[i][j] = segments.scalesInput ? segments.inputGain[i][j] : 1.0f;
        }

        const auto last = ladderSegments.count - 1;
        // Stores the cutoff without the sample rate's bound, as setParameters does, so that a
        // later prepare at a higher rate can open the filter further.
        model.cutoffHz = sanitisedCutoffHz (segments.cutoffHz[i][last]);
        model.resonance = ladderSegments.resonance[i][last];
    }

    bool finite[LadderSegments::kMaxFilters];
    SimdLadderFilter::processTogether (ladders, blocks, count, ladderSegments, finite);
    clearNonFinite (models, blocks, finite, count);
}

float LadderFilterModel::sanitisedCutoffHz (float newCutoffHz) noexcept
{
    return sanitiseCutoffHz (newCutoffHz, defaultCutoffHz);
}

float LadderFilterModel::sanitisedResonance (float newResonance) noexcept
{
    // The finite check comes first, because clamping does not reliably remove a NaN. A NaN becomes
    // 0, and 1.3 becomes 1.
    return juce::jlimit (0.0f, 1.0f, finiteOr (newResonance, 0.0f));
}

void LadderFilterModel::setParameters (float newCutoffHz, float newResonance, float newDrive, int newCharacter, float)
{
    cutoffHz = sanitisedCutoffHz (newCutoffHz);
    resonance = sanitisedResonance (newResonance);
    drive = finiteOr (newDrive, 0.0f);
    character = newCharacter;

    applyCutoff();
    ladder.setResonance (resonance);
}

void LadderFilterModel::settleAfterReset()
{
    reset();
}

double LadderFilterModel::magnitudeAt (double frequencyHz, double rate) const
{
    if (! isValidMagnitudeQuery (frequencyHz, rate))
        return 1.0;

    return finiteMagnitude (ladder.smallSignalResponseAt (frequencyHz, rate));
}

void LadderFilterModel::applyCutoff() noexcept
{
    // The limit is applied here and not to the stored value: 20000 Hz stays stored while the
    // ladder gets 19845 Hz at 44100, and the full 20000 Hz once prepared at 48000.
    ladder.setCutoffFrequencyHz (limitCutoffHz (cutoffHz, sampleRate));
}

} // namespace OMBRIXFilters
