// The Diver Uror engines' audio-thread side: taking over and retiring instances,
// the block's control values with their modulation, the material runtimes'
// scheduling at hop boundaries and the sub-block bookkeeping.
#include "engine/forge/RdnaOscillatorEngines.h"

#include "engine/forge/RdnaRealtimeSection.h"

#include <cmath>
#include <limits>

namespace obfl
{
namespace
{
// Works on a copy because the caller's block is the one the voices read through out.controls. The
// mutation block and every other control pass through unchanged. The loop ends at the shorter of
// the value count and the descriptor's control list, so neither is read past its end.
obdna::RdnaControlValues withRenderTimeDefaults (const obdna::RdnaControlValues& values, const obdna::RdnaEngineDescriptor& descriptor) noexcept
{
    auto copy = values;

    for (int i = 0; i < copy.count && i < (int) descriptor.controls.size(); ++i)
        if (descriptor.controls[(size_t) i].kind == obdna::kRdnaRenderTimeControl)
            copy.values[(size_t) i] = descriptor.controls[(size_t) i].defaultValue;

    return copy;
}
} // namespace

float applyNormalisedModulation (float value, float amount) noexcept
{
    // Without modulation the value returns as it came, without the clamping to 0..1 that the path
    // below applies.
    if (amount == 0.0f)
        return value;

    const auto v = juce::jlimit (0.0f, 1.0f, value);
    const auto m = juce::jlimit (-1.0f, 1.0f, amount);
    // The amount scales the room left towards the end it points at: 0.25 moved by 0.5 gives 0.25 +
    // 0.75 × 0.5 = 0.625, and moved by -0.5 gives 0.125. A full amount therefore reaches the end
    // of the range from any starting value.
    return juce::jlimit (0.0f, 1.0f, m >= 0.0f ? v + (1.0f - v) * m : v + v * m);
}

void RdnaOscillatorEngines::processControls (int numSamples, bool, const float* modulation, int numModulationValues,
                                             bool oscillatorAVoiceModulated, bool oscillatorBVoiceModulated, bool keepSound) noexcept
{
    const obdna::ScopedRealtimeSection realtime;
    auto hopAligned = false;
    voicePositionMarkers.advanceTick();

    for (int o = 0; o < 2; ++o)
    {
        auto& slot = audio[(size_t) o];

        // Retiring comes before the takeover below, so a pending instance can be taken in the same
        // block that frees the fading place. If the message thread has not yet emptied `retired`,
        // the instance waits here for another block, because storing over that pointer would lose
        // the instance it holds.
        if (slot.fadingInstance != nullptr && slot.retireCountdown < 1 && retired[(size_t) o].load (std::memory_order_acquire) == nullptr)
            retired[(size_t) o].store (slot.fadingInstance.release(), std::memory_order_release);

        // A sound replaced under sounding voices fades them out with the engine they were started with: an
        // engine taken away or swapped under them would change their sound, and level, mid-fade.
        if (! keepSound && pending[(size_t) o].load (std::memory_order_acquire) != nullptr && slot.fadingInstance == nullptr)
        {
            // The exchange reads and clears the pointer in one atomic step, so the instance
            // changes hands without staying visible in `pending`.
            auto* taken = pending[(size_t) o].exchange (nullptr, std::memory_order_acq_rel);

            if (slot.activeInstance != nullptr)
            {
                slot.fadingInstance = std::move (slot.activeInstance);
                // The last controls are copied before publishControls overwrites slot.controls for
                // the new engine, so the fading engine goes on with the values it was playing.
                slot.fadingControls = slot.controls;
                // With blocks of 64 samples this starts at 192 and finishBlock leaves 128, 64 and
                // then 0, so the instance is retired at the start of the fourth block, counting
                // this one as the first.
                slot.retireCountdown = numSamples + kRdnaVoiceCrossfadeSamples;
            }

            // The marker is a request to remove the engine, distinct from null, which means
            // nothing is pending. It is no instance and must not be owned by the unique_ptr. The
            // move above has left activeInstance empty, so this reset deletes nothing on the audio
            // thread.
            slot.activeInstance.reset (taken != rdnaRemoveMarker() ? taken : nullptr);
        }

        publishControls (o, numSamples, modulation, numModulationValues, keepSound);
        auto& out = output[(size_t) o];
        // Set after publishControls, which starts by replacing the whole output and would wipe it.
        out.voiceModulation = out.instance != nullptr && (o == 0 ? oscillatorAVoiceModulated : oscillatorBVoiceModulated)
                              && out.instance->descriptor().perVoiceModulation;
        // One material engine on either oscillator is enough to have the block cut for both.
        hopAligned = hopAligned || (out.instance != nullptr && out.instance->runtime != nullptr);
    }

    hopAlignedRendering.store (hopAligned, std::memory_order_relaxed);
}

// Rebuilds the oscillator's output from nothing each block, from the ownership processControls has
// just settled. The output points into the slot's own controls and fadingControls, so those must
// stay untouched until the block has been rendered.
void RdnaOscillatorEngines::publishControls (int o, int numSamples, const float* modulation, int numModulationValues,
                                             bool keepControls) noexcept
{
    auto& slot = audio[(size_t) o];
    auto& out = output[(size_t) o];
    out = RdnaOscOutput();

    auto* instance = slot.activeInstance.get();

    // A replaced or removed engine stays published while it fades: the voices cross from it to what
    // replaces it, another engine or the oscillator's own Forge table.
    out.previousInstance = slot.fadingInstance.get();
    out.previousControls = out.previousInstance != nullptr ? &slot.fadingControls : nullptr;

    if (instance == nullptr)
    {
        // A count of 0 makes getLiveValue answer NaN for every index, so the old numbers still
        // lying in liveValues are not handed out.
        liveCount[(size_t) o].store (0, std::memory_order_relaxed);
        liveEngineHash[(size_t) o].store (0, std::memory_order_relaxed);
        return;
    }

    out.instance = instance;

    const auto& descriptor = instance->descriptor();
    auto& controls = slot.controls;

    // Kept: the values the instance played with in the block before.
    if (! keepControls)
    {
        // Starting from the initial values covers the controls the loop below does not reach:
        // those past the first 24 and those whose parameter is unbound.
        controls = instance->initialControls;
        controls.count = (std::int32_t) juce::jmin ((int) descriptor.controls.size(), obdna::kRdnaMaxControls);

        for (int i = 0; i < controls.count && i < kRdnaBoundControls; ++i)
        {
            const auto* bound = boundValue[(size_t) o][(size_t) i];

            if (bound == nullptr)
                continue;

            const auto& spec = descriptor.controls[(size_t) i];
            auto v = bound->load (std::memory_order_relaxed);
            // Both oscillators share one modulation array, B's values following A's: control 3 of
            // oscillator 1 reads entry 24 × 1 + 3 = 27.
            const auto d = kRdnaBoundControls * o + i;

            // Modulation acts on the normalised value, before fromNormalised maps it to the
            // control's own range. Structural controls follow their parameter alone.
            if (modulation != nullptr && d < numModulationValues && spec.kind != obdna::kRdnaStructuralControl && modulation[d] != 0.0f)
                v = applyNormalisedModulation (v, modulation[d]);

            controls.values[(size_t) i] = spec.fromNormalised (v);
        }

        controls.mutation = descriptor.supportsMutation ? mutateBlock (o) : obdna::RdnaMutationBlock();
    }

    for (int i = 0; i < controls.count; ++i)
        liveValues[(size_t) o][(size_t) i].store (controls.values[(size_t) i], std::memory_order_relaxed);

    liveEngineHash[(size_t) o].store (instance->idHash, std::memory_order_relaxed);
    // The count is stored last, with release. getLiveValue loads it with acquire before it reads a
    // value, so an index it accepts has its value already written.
    liveCount[(size_t) o].store (controls.count, std::memory_order_release);
    out.controls = &controls;

    if (instance->runtime != nullptr)
    {
        // Render-time controls reach the voices only: the materials are built with their defaults.
        instance->runtime->setTargetControls (withRenderTimeDefaults (controls, descriptor));

        if (instance->fluxRuntime != nullptr)
        {
            // The flux runtime gets the same controls as the main one but the DNA Flux block in
            // place of the Mutate block, so one instance keeps two materials that differ in their
            // mutation.
            auto fluxTarget = withRenderTimeDefaults (controls, descriptor);
            fluxTarget.mutation = dnaFluxBlock (o);
            instance->fluxRuntime->setTargetControls (fluxTarget);
        }
    }
    else if (instance->nativeEngine != nullptr)
    {
        // A native engine builds no material, so it takes the controls as they are, render-time
        // ones included.
        instance->nativeEngine->setControls (controls, sampleRate, numSamples);
    }
}

// Needs the outputs processControls published for this block, and runs before each sub-block,
// since the materials and fade positions it hands to the voices hold for that sub-block only.
void RdnaOscillatorEngines::renderEngines (int blockOffset, bool isNonRealtime) noexcept
{
    const obdna::ScopedRealtimeSection realtime;

    for (auto& out : output)
    {
        out.blockOffset = blockOffset;
        out.fluxMaterial = nullptr;
        out.fluxFadingMaterial = nullptr;
        out.fluxFadePosition = 0;
        out.fluxFadeLength = 1;

        if (out.instance == nullptr || out.instance->runtime == nullptr)
            continue;

        const auto publish = [this, isNonRealtime] (obdna::RdnaMaterialRuntime& runtime, const obdna::Material*& material,
                                                    const obdna::Material*& fading, std::int32_t& position, std::int32_t& length)
        {
            // New work is scheduled only on a hop boundary: with a hop of 512, position 1024
            // schedules and position 1100 does not. The pointers below are published either way.
            if (samplePosition % (std::uint64_t) runtime.getHopSamples() == 0)
                runtime.schedule (samplePosition, isNonRealtime);

            material = runtime.getCurrentMaterial();
            fading = runtime.getFadingMaterial();
            position = runtime.getFadePosition();
            // A runtime without a crossfade still publishes a length of 1, never 0.
            length = juce::jmax (1, runtime.getCrossfadeSamples());
        };

        publish (*out.instance->runtime, out.material, out.fadingMaterial, out.fadePosition, out.fadeLength);

        if (out.instance->fluxRuntime != nullptr)
            publish (*out.instance->fluxRuntime, out.fluxMaterial, out.fluxFadingMaterial, out.fluxFadePosition, out.fluxFadeLength);
    }
}

int RdnaOscillatorEngines::nextSubBlockLength (int remainingSamples) const noexcept
{
    auto length = (std::uint64_t) juce::jmax (0, remainingSamples);

    for (const auto& out : output)
    {
        if (out.instance == nullptr || out.instance->runtime == nullptr)
            continue;

        const auto hop = (std::uint64_t) out.instance->runtime->getHopSamples();
        // Distance to the next multiple of the hop: at position 1000 with a hop of 512 the
        // remainder is 488, so 24 samples are left. On a boundary the distance is a whole hop.
        // With two material engines the nearer boundary wins.
        length = juce::jmin (length, hop - samplePosition % hop);
    }

    // The floor also turns 0 remaining samples into 1, so a caller has to test what remains before
    // asking.
    return juce::jmax (1, (int) length);
}

void RdnaOscillatorEngines::finishSubBlock (int numSamples) noexcept
{
    const obdna::ScopedRealtimeSection realtime;

    for (auto& out : output)
    {
        if (out.instance == nullptr || out.instance->runtime == nullptr)
            continue;

        // The fade moves on only after the sub-block is rendered, because renderEngines published
        // the position at which that sub-block starts.
        out.instance->runtime->advanceRdnaCrossfade (numSamples);

        if (out.instance->fluxRuntime != nullptr)
            out.instance->fluxRuntime->advanceRdnaCrossfade (numSamples);
    }

    // Advanced once per sub-block, outside the loop, however many runtimes are running.
    samplePosition += (std::uint64_t) numSamples;
}

void RdnaOscillatorEngines::finishBlock (int numSamples) noexcept
{
    // In a hop-aligned block finishSubBlock has already added these samples. Adding them again
    // would shift the hop boundaries. The flag is the one processControls stored for this same
    // block.
    if (! isHopAlignedRendering())
        samplePosition += (std::uint64_t) numSamples;

    for (auto& slot : audio)
        if (slot.fadingInstance != nullptr)
            slot.retireCountdown -= numSamples;
}

//==============================================================================
float RdnaOscillatorEngines::getLiveValue (int oscillatorIndex, int index) const noexcept
{
    // The mask folds any index onto 0 or 1, so the array access stays in range: 2 reads oscillator
    // A.
    const auto o = (size_t) (oscillatorIndex & 1);

    if (index < 0 || index >= liveCount[o].load (std::memory_order_acquire) || index >= obdna::kRdnaMaxControls)
        return std::numeric_limits<float>::quiet_NaN();

    return liveValues[o][(size_t) index].load (std::memory_order_relaxed);
}

int RdnaOscillatorEngines::getLiveCount (int oscillatorIndex) const noexcept
{
    return liveCount[(size_t) (oscillatorIndex & 1)].load (std::memory_order_acquire);
}

std::uint64_t RdnaOscillatorEngines::getLiveEngineHash (int oscillatorIndex) const noexcept
{
    return liveEngineHash[(size_t) (oscillatorIndex & 1)].load (std::memory_order_relaxed);
}

const std::atomic<float>* RdnaOscillatorEngines::getBoundValue (int oscillatorIndex, int index) const noexcept
{
    // Unlike the live getters, this one refuses an oscillator outside 0 and 1 instead of folding
    // it. The stored pointer may also be null, as it is before bind.
    if (oscillatorIndex < 0 || oscillatorIndex > 1 || index < 0 || index >= kRdnaBoundControls)
        return nullptr;

    return boundValue[(size_t) oscillatorIndex][(size_t) index];
}
} // namespace obfl
