// Dual filter unit: parameter laws, routing and the model pool of both slots.
#include "engine/filters/DualFilterUnit.h"

#include "engine/filters/FilterCutoffLaws.h"
#include "engine/filters/FilterMath.h"
#include "engine/filters/FilterModelFactory.h"

#include <cmath>

namespace OMBRIXFilters
{

namespace
{
int validCharacter (int character) noexcept
{
    return (character >= 0 && character <= 3) ? character : 0;
}

float semitonesToRatio (float semitones) noexcept
{
    return std::exp2 (semitones / 12.0f);
}
} // namespace

DualFilterUnit::DualFilterUnit()
{
    for (int slot = 0; slot < kNumFilterSlots; ++slot)
    {
        for (int type = 0; type < kNumFilterTypes; ++type)
            modelPools[(size_t) slot][(size_t) type] = createFilterModel (type);

        slots[(size_t) slot] = modelPools[(size_t) slot][lp24Ladder].get();
    }
}

void DualFilterUnit::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;

    if (scratch.getNumChannels() != (int) spec.numChannels || scratch.getNumSamples() != (int) spec.maximumBlockSize)
        scratch.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize);

    for (auto& pool : modelPools)
        for (auto& model : pool)
            model->prepare (spec);
}

void DualFilterUnit::reset()
{
    for (auto* model : slots)
        model->reset();

    resetPending = { true, true };
}

void DualFilterUnit::setFilterType (int slot, int type)
{
    if (! isValidSlot (slot))
        return;

    if (type < 0 || type >= kNumFilterTypes)
        type = lp24Ladder;

    if (type == types[(size_t) slot])
        return;

    types[(size_t) slot] = type;
    slots[(size_t) slot] = modelPools[(size_t) slot][(size_t) type].get();
    slots[(size_t) slot]->reset();
    resetPending[(size_t) slot] = true;
}

void DualFilterUnit::updateParameters (float cutoff1Hz, float resonance1, float drive1, int character1,
                                       float cutoff2Hz, float resonance2, float drive2, int character2,
                                       float newBalance, bool link, float noteNumber, float keytrack,
                                       float envelopeValue, float envelopeAmount1, float envelopeAmount2,
                                       float phaseFilterOffset1Hz, float phaseFilterOffset2Hz,
                                       bool useLinearEnvelopeLaw)
{
    // 1. Sanitise.
    std::array<float, 2> cutoffs { clampedOr (cutoff1Hz, kMinCutoffHz, kMaxCutoffHz, kMaxCutoffHz),
                                   clampedOr (cutoff2Hz, kMinCutoffHz, kMaxCutoffHz, kMaxCutoffHz) };
    std::array<float, 2> resonances { clampedOr (resonance1, 0.0f, 1.0f, 0.0f), clampedOr (resonance2, 0.0f, 1.0f, 0.0f) };
    const std::array<float, 2> drives { clampedOr (drive1, 0.0f, 1.0f, 0.0f), clampedOr (drive2, 0.0f, 1.0f, 0.0f) };
    const std::array<int, 2> characters { validCharacter (character1), validCharacter (character2) };
    balance = clampedOr (newBalance, 0.0f, 1.0f, 0.5f);
    const auto note = clampedOr (noteNumber, 0.0f, 127.0f, 60.0f);
    const auto tracking = clampedOr (keytrack, 0.0f, 2.0f, 1.0f);
    const auto envelope = finiteOr (envelopeValue, 0.0f);
    const std::array<float, 2> amounts { finiteOr (envelopeAmount1, 0.0f), finiteOr (envelopeAmount2, 0.0f) };
    const std::array<float, 2> phaseOffsets { finiteOr (phaseFilterOffset1Hz, 0.0f), finiteOr (phaseFilterOffset2Hz, 0.0f) };

    // 2. Key tracking.
    const auto k = keyTrackFactor (note, tracking);

    if (link)
    {
        // 3. Filter 2's cutoff becomes a link control n: 0 at 20 Hz, 1 at 20 kHz.
        const auto base = juce::jmax (applyCutoffEnvelope (cutoffs[0], envelope, amounts[0], useLinearEnvelopeLaw) * k,
                                      kMinCutoffHz);
        const auto n = std::log10 (cutoffs[1] / kMinCutoffHz) / 3.0f;
        const auto lowPassFirst = types[0] == lp24Ladder || types[0] == lp12;

        if (lowPassFirst && types[1] == hp12)
        {
            // Band window: the pass band opens symmetrically around the base.
            const auto spread = 60.0f * n;
            cutoffs[0] = base * semitonesToRatio (spread);
            cutoffs[1] = base * semitonesToRatio (-spread);
            resonances[1] = resonances[0];
        }
        else
        {
            // Colour offset: Filter 2 sits -48..+48 semitones from the base.
            cutoffs[0] = base;
            cutoffs[1] = base * semitonesToRatio (96.0f * n - 48.0f);
        }
    }
    else
    {
        // 4. Each slot on its own; a Phase Filter takes its sweep offset instead of the envelope.
        for (size_t slot = 0; slot < 2; ++slot)
        {
            const auto moved = types[slot] == phaseFilter
                                   ? cutoffs[slot] + phaseOffsets[slot]
                                   : applyCutoffEnvelope (cutoffs[slot], envelope, amounts[slot], useLinearEnvelopeLaw);
            cutoffs[slot] = moved * k;
        }
    }

    // 5. Store.
    for (size_t slot = 0; slot < 2; ++slot)
    {
        values[slot].cutoffHz = clampedOr (cutoffs[slot], kMinCutoffHz, kMaxCutoffHz, kMaxCutoffHz);
        values[slot].resonance = clampedOr (resonances[slot], 0.0f, 1.0f, 0.0f);
        values[slot].drive = drives[slot];
        values[slot].character = characters[slot];
    }
}

void DualFilterUnit::process (juce::AudioBuffer<float>& buffer, float keyFrequencyHz)
{
    const auto numChannels = buffer.getNumChannels();
    const auto numSamples = buffer.getNumSamples();

    if (numChannels == 0 || numSamples == 0)
        return;

    // The models have no state to run on before the unit is prepared.
    if (spec.sampleRate <= 0.0)
        return;

    juce::ScopedNoDenormals noDenormals;

    // A slot whose output is weighted by exactly 0 is not run: Filter 2 at
    // balance 0, and Filter 1 at balance 1 in parallel (in series it still
    // feeds Filter 2). It keeps its memories while it rests and is reset
    // before its weight rises again, so it starts from silence then.
    const std::array<bool, kNumFilterSlots> heard { routing != 1 || balance != 1.0f, balance != 0.0f };

    for (size_t slot = 0; slot < heard.size(); ++slot)
    {
        if (heard[slot] && resting[slot])
        {
            slots[slot]->reset();
            resetPending[slot] = true;
        }

        resting[slot] = ! heard[slot];
    }

    const auto pending = resetPending;

    // The scratch is the second signal path: the dry input (parallel) or
    // Filter 1's output (serial).
    scratch.setSize (numChannels, numSamples, false, false, true);
    const auto copyIntoScratch = [&]
    {
        for (int channel = 0; channel < numChannels; ++channel)
            scratch.copyFrom (channel, 0, buffer, channel, 0, numSamples);
    };

    if (! heard[1])
    {
        // Filter 1 alone: (1 - 0) × Filter 1 + 0 × Filter 2.
        runSlot (0, buffer, keyFrequencyHz, pending[0]);
    }
    else if (routing == 1)
    {
        if (heard[0])
        {
            copyIntoScratch();
            runSlot (0, buffer, keyFrequencyHz, pending[0]);
            runSlot (1, scratch, keyFrequencyHz, pending[1]);

            for (int channel = 0; channel < numChannels; ++channel)
            {
                auto* out = buffer.getWritePointer (channel);
                const auto* second = scratch.getReadPointer (channel);

                for (int i = 0; i < numSamples; ++i)
                    out[i] = (1.0f - balance) * out[i] + balance * second[i];
            }
        }
        else
        {
            // Filter 2 alone on the dry input: 0 × Filter 1 + 1 × Filter 2.
            runSlot (1, buffer, keyFrequencyHz, pending[1]);
        }
    }
    else
    {
        runSlot (0, buffer, keyFrequencyHz, pending[0]);
        copyIntoScratch();
        runSlot (1, buffer, keyFrequencyHz, pending[1]);

        for (int channel = 0; channel < numChannels; ++channel)
        {
            auto* out = buffer.getWritePointer (channel);
            const auto* first = scratch.getReadPointer (channel);

            for (int i = 0; i < numSamples; ++i)
                out[i] = balance * out[i] + (1.0f - balance) * first[i];
        }
    }

    juce::dsp::AudioBlock<float> whole (buffer);
    replaceNonFinite (whole);

    for (size_t slot = 0; slot < heard.size(); ++slot)
        if (heard[slot])
            resetPending[slot] = false;
}

void DualFilterUnit::runSlot (int slot, juce::AudioBuffer<float>& target, float keyFrequencyHz, bool settle)
{
    const auto& v = values[(size_t) slot];
    auto* model = slots[(size_t) slot];

    // Channels beyond the prepared count are left as they came in.
    const auto modelChannels = juce::jmin ((size_t) target.getNumChannels(), (size_t) spec.numChannels);
    auto block = juce::dsp::AudioBlock<float> (target).getSubsetChannelBlock (0, modelChannels);

    if (types[(size_t) slot] == lp24Ladder)
        applyLadderDrive (block, v.drive, v.cutoffHz, v.character);

    model->setParameters (v.cutoffHz, v.resonance, v.drive, v.character, keyFrequencyHz);

    if (settle)
        model->settleAfterReset();

    model->process (block);
    replaceNonFinite (block);
}

void DualFilterUnit::applyLadderDrive (juce::dsp::AudioBlock<float>& block, float drive, float cutoffHz, int character) noexcept
{
    const auto logMin = std::log10 (kMinCutoffHz);
    const auto position = (std::log10 (cutoffHz) - logMin) / (std::log10 (kMaxCutoffHz) - logMin);
    const auto g = (1.0f + 0.5f * position) * (1.0f + 7.0f * drive);
    constexpr auto halfPi = juce::MathConstants<float>::halfPi;

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* samples = block.getChannelPointer (channel);

        for (size_t i = 0; i < block.getNumSamples(); ++i)
        {
            const auto y = g * samples[i];

            switch (character)
            {
                case 1: samples[i] = std::tanh (0.8f * y); break;
                case 2: samples[i] = y > 0.0f ? std::tanh (y) : 0.4f * std::tanh (y); break;
                case 3: samples[i] = std::sin (y * halfPi); break;
                default: samples[i] = y; break;
            }
        }
    }
}

int DualFilterUnit::getFilterType (int slot) const noexcept
{
    return isValidSlot (slot) ? types[(size_t) slot] : lp24Ladder;
}

float DualFilterUnit::getCutoffHz (int slot) const noexcept
{
    return isValidSlot (slot) ? values[(size_t) slot].cutoffHz : kMaxCutoffHz;
}

float DualFilterUnit::getResonance (int slot) const noexcept
{
    return isValidSlot (slot) ? values[(size_t) slot].resonance : 0.0f;
}

} // namespace OMBRIXFilters
