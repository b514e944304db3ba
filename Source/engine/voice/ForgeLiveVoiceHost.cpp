/*
 * Plays installed engines into a voice's stereo buffers, one unison voice at a time, and manages
 * two kinds of fade. A swap of one engine for another fades inside renderUnisonVoice, per slot; an
 * engine that comes or goes against the Forge table fades over the whole sum, by shares that
 * beginRender computes and render applies. For each call beginRender therefore has to run before
 * render, with the same sample count. The engine renders into renderOutput, which addUnisonVoice
 * must add to the outputs before the next unison voice overwrites it.
 */
#include "engine/voice/ForgeLiveVoiceHost.h"

#include "engine/forge/RdnaRealtimeSection.h"
#include "platform/ResidentPages.h"

#include <algorithm>
#include <new>
#include <utility>
#include <xmmintrin.h>

namespace OMBRIX::Voice
{
namespace
{
// The step is odd, so its products with different unison numbers stay different even after
// wrapping to 32 bits.
constexpr std::uint32_t kUnisonSeedStep = 0x9E3779B9u;

// Unison voice 0 gets the note's seed unchanged, which is why noteStart may pass noteSeed itself.
// For voice 2 the product wraps to 0x3C6EF372, and that is mixed in by exclusive or.
std::uint32_t unisonSeed (std::uint32_t noteSeed, int unisonVoice) noexcept
{
    return noteSeed ^ ((std::uint32_t) unisonVoice * kUnisonSeedStep);
}
} // namespace

ForgeLiveVoiceHost::ForgeLiveVoiceHost()
{
    // Fresh zero pages, where new[] would write every byte of the arenas now and calloc clears
    // whatever part of the heap it reuses. An arena is plain bytes, so the page-aligned block is
    // the arenas, zero as before every initVoice; the voice's work area (plain arrays, all zero)
    // follows them, untouched until the voice first plays an engine.
    constexpr auto arenasPerOscillator = (size_t) (2 * kForgeLiveUnisonVoices);
    // Two arenas for each of 16 unison voices make 32 per oscillator and 64 in all, which at 4096
    // bytes each is 256 KiB. The assertion below makes the address just after them aligned for the
    // work area, so no padding is needed.
    const auto arenaBytes = oscillators.size() * arenasPerOscillator * sizeof (obdna::RdnaVoiceArena);
    static_assert (sizeof (obdna::RdnaVoiceArena) % alignof (ForgeLiveWorkArea) == 0);
    arenaBlock = ZeroPageBlock (arenaBytes + sizeof (ForgeLiveWorkArea));

    const auto address = reinterpret_cast<std::uintptr_t> (arenaBlock.data());
    auto* first = std::launder (reinterpret_cast<obdna::RdnaVoiceArena*> (address));

    for (size_t o = 0; o < oscillators.size(); ++o)
        oscillators[o].arenas = first + o * arenasPerOscillator;

    workArea = std::launder (reinterpret_cast<ForgeLiveWorkArea*> (address + arenaBytes));
}

ForgeLiveVoiceHost::~ForgeLiveVoiceHost() = default;

void ForgeLiveVoiceHost::setCoordinator (obfl::RdnaOscillatorEngines* newCoordinator, int index) noexcept
{
    coordinator = newCoordinator;
    voiceIndex = index;
}

bool ForgeLiveVoiceHost::hasEngine (int oscillator) const noexcept
{
    return coordinator != nullptr && coordinator->getOutput (oscillator).instance != nullptr;
}

// Wider than hasEngine: an engine that was taken away still counts while the coordinator publishes
// it as the previous one, because beginRender may yet start or continue a crossing from it.
bool ForgeLiveVoiceHost::mayRenderEngine (int oscillator) const noexcept
{
    if (coordinator == nullptr)
        return false;

    const auto& out = coordinator->getOutput (oscillator);
    return out.instance != nullptr || out.previousInstance != nullptr;
}

bool ForgeLiveVoiceHost::isCrossing (int oscillator) const noexcept
{
    return oscillators[(size_t) (oscillator & 1)].crossRemaining > 0;
}

// Compares what the note played last with what the coordinator publishes now, and starts,
// continues or ends a crossing accordingly. It advances the crossing by numSamples, so calling it
// twice for one render would shorten the fade. The returned share pointer refers to this
// oscillator's own buffer and holds good until the next call for that oscillator overwrites it.
ForgeLiveCall ForgeLiveVoiceHost::beginRender (int oscillator, bool forgeMode, int numSamples, int oversampling) noexcept
{
    if (coordinator == nullptr || (oscillator != 0 && oscillator != 1))
        return {};

    auto& own = oscillators[(size_t) oscillator];
    own.crossesThisCall = false;

    if (! forgeMode || numSamples < 1 || numSamples > kForgeLiveMaxSamples)
    {
        // Another kind of oscillator plays nothing of the host's; a call too long for the engines plays the
        // Forge table.
        own.playedEngine = 0;
        // Remembering the Forge table here lets an installed engine cross in smoothly once calls
        // fit the limit again. An oscillator outside Forge mode leaves both marks clear, so an
        // engine starts there without a crossing.
        own.playedForgeTable = forgeMode;
        own.crossRemaining = 0;
        return {};
    }

    const auto& out = coordinator->getOutput (oscillator);
    const auto installed = out.instance != nullptr ? out.instance->serial : 0;
    const auto fading = out.previousInstance != nullptr ? out.previousInstance->serial : 0;

    // A crossing whose engine has gone ends at once, as a swap's crossfade does.
    if (own.crossRemaining > 0 && (own.enteringEngine ? installed == 0 : installed != 0 || fading != own.leavingEngine))
        own.crossRemaining = 0;

    // Also reached when the check above has just ended a crossing, so the opposite crossing can
    // begin within the same call. At a note's first call neither kind starts, as noteStart cleared
    // both marks, and an installed engine sounds at full level at once.
    if (own.crossRemaining == 0)
    {
        // An engine taken away under the note hands its sound to the Forge table, and one that arrives takes it
        // from the Forge table, over the crossfade of an engine swap: either switch at once would step.
        own.leavingEngine = installed == 0 && own.playedEngine != 0 && fading == own.playedEngine ? own.playedEngine : 0;
        own.enteringEngine = installed != 0 && own.playedForgeTable;

        if (own.leavingEngine == 0 && ! own.enteringEngine)
        {
            own.playedEngine = installed;
            own.playedForgeTable = installed == 0;
            return { installed != 0, nullptr };
        }

        // With an oversampling of 2 the crossing takes 256 internal samples, the same time as 128
        // at the host rate, and so spans several calls.
        own.crossRemaining = own.crossLength = obfl::kRdnaVoiceCrossfadeSamples * juce::jmax (1, oversampling);
    }

    // The engine's weight runs as a swapped-out engine's does, remaining / length before each sample: from 1
    // down when it leaves, from 0 up when it arrives.
    for (int m = 0; m < numSamples; ++m)
    {
        // The count drops after each use. Over 128 samples v runs from 128/128 down to 1/128, so
        // an arriving engine begins with the Forge table at full share, and a leaving one begins
        // with the table at 0. If the crossing ends within the call, v stays 0 for the samples
        // after it.
        const auto v = (float) own.crossRemaining / (float) own.crossLength;
        own.forgeShare[(size_t) m] = own.enteringEngine ? v : 1.0f - v;
        own.crossRemaining = juce::jmax (0, own.crossRemaining - 1);
    }

    const auto done = own.crossRemaining == 0;
    own.crossesThisCall = true;
    // While an engine leaves, its serial stays on record until the last crossing sample, so later
    // calls still recognise it. An arriving engine is recorded at once, and the Forge table's mark
    // is cleared only when the crossing is done.
    own.playedEngine = own.enteringEngine ? installed : (done ? 0 : own.leavingEngine);
    own.playedForgeTable = ! own.enteringEngine || ! done;
    return { true, own.forgeShare.data() };
}

// A unison voice's two arenas are neighbours, so the first voices' arenas form one run from the
// start of the oscillator's block. With a count of 0 the work area is not touched either.
void ForgeLiveVoiceHost::makeResident (int oscillator, int unisonVoices) const noexcept
{
    const auto count = (size_t) juce::jlimit (0, kForgeLiveUnisonVoices, unisonVoices);

    if (count == 0)
        return;

    ResidentPages::makeResident (oscillators[(size_t) (oscillator & 1)].arenas, 2 * count * sizeof (obdna::RdnaVoiceArena));
    ResidentPages::makeResident (workArea, sizeof (ForgeLiveWorkArea));
}

const ForgeLiveVoiceSlot& ForgeLiveVoiceHost::getSlot (int oscillator, int unisonVoice) const noexcept
{
    return oscillators[(size_t) (oscillator & 1)].slots[(size_t) juce::jlimit (0, kForgeLiveUnisonVoices - 1, unisonVoice)];
}

// Unison voice 3 with which = 1 is arena 7. The indices are not clamped here, so callers must pass
// ones in range.
obdna::RdnaVoiceArena& ForgeLiveVoiceHost::arena (int oscillator, int unisonVoice, int which) noexcept
{
    return oscillators[(size_t) oscillator].arenas[(size_t) (2 * unisonVoice + which)];
}

// Forgets everything of the previous note: no slot keeps an engine state, and no crossing can
// start from what that note played. The other unison voices are initialised by render when they
// first sound. Without a coordinator the call changes nothing, not even the note and velocity.
void ForgeLiveVoiceHost::noteStart (int newNote, float newVelocity) noexcept
{
    if (coordinator == nullptr)
        return;

    // The atomic increment gives voices that start together different numbers; only the number
    // matters, so relaxed order is enough.
    noteSeed = coordinator->noteCounter.fetch_add (1, std::memory_order_relaxed) + 1;
    note = newNote;
    velocity = newVelocity;

    for (int o = 0; o < 2; ++o)
    {
        auto& own = oscillators[(size_t) o];

        for (auto& slot : own.slots)
        {
            slot.fadeRemaining = 0;
            slot.initialised = false;
            slot.engineIdentity = 0;
            slot.retiringIdentity = 0;
        }

        own.playedEngine = 0;
        own.playedForgeTable = false;
        own.crossRemaining = 0;

        const auto& out = coordinator->getOutput (o);

        if (out.instance != nullptr)
        {
            const obdna::ScopedRealtimeSection realtime;
            initialiseSlot (o, 0, *out.instance, out.controls, noteSeed);
        }
    }
}

// Writes into the slot's current arena, so a caller that wants to keep the old state must swap the
// arenas first. The arena is cleared before initVoice so nothing of an earlier engine remains. The
// crossfade counters are left alone, as renderUnisonVoice sets them just before calling this.
// Clearing offsetLatched makes the next render call take the phase offset anew.
void ForgeLiveVoiceHost::initialiseSlot (int oscillator, int unisonVoice, const obfl::RdnaEngineInstance& engine,
                                         const obdna::RdnaControlValues* controls, std::uint32_t seed) noexcept
{
    auto& slot = oscillators[(size_t) oscillator].slots[(size_t) unisonVoice];
    auto& state = arena (oscillator, unisonVoice, slot.current);
    state.clear();

    obdna::RdnaNoteInfo info;
    info.midiNote = note;
    info.velocity = velocity;
    info.voiceSeed = seed;
    info.controls = controls;
    engine.engine->initVoice (state.data(), info);

    slot.engineIdentity = engine.serial;
    slot.initialised = true;
    slot.offsetLatched = false;
}

// Returns null when the block's shared controls apply, and otherwise this oscillator's own
// modulated copy, which the next call overwrites. It reads the installed instance without a check,
// so render calls it only when no engine is leaving.
const obdna::RdnaControlValues* ForgeLiveVoiceHost::perVoiceControls (const ForgeLiveRenderRequest& request) noexcept
{
    const auto o = request.oscillator;
    const auto& out = coordinator->getOutput (o);

    if (! out.voiceModulation || request.modulation == nullptr || out.controls == nullptr)
        return nullptr;

    auto& own = oscillators[(size_t) o].voiceControls;
    // Copying the whole set first means that controls skipped below, or beyond the bound count,
    // keep the block's values.
    own = *out.controls;
    const auto& descriptor = out.instance->descriptor();
    const auto bound = juce::jmin ((int) own.count, obfl::kRdnaBoundControls, (int) descriptor.controls.size());

    for (int i = 0; i < bound; ++i)
    {
        const auto* parameter = coordinator->getBoundValue (o, i);
        const auto& spec = descriptor.controls[(size_t) i];

        // Structural controls keep the block's value.
        if (parameter == nullptr || spec.kind == obdna::kRdnaStructuralControl)
            continue;

        // The modulation array holds oscillator 0's values first and oscillator 1's after them.
        // Modulation is applied to the normalised value, and the control's own spec then converts
        // the result to its range.
        const auto amount = request.modulation[o * obfl::kRdnaBoundControls + i];
        own.values[(size_t) i] = spec.fromNormalised (obfl::applyNormalisedModulation (parameter->load (std::memory_order_relaxed), amount));
    }

    coordinator->voiceCounters[(size_t) o].modulatedBlocks.fetch_add (1, std::memory_order_relaxed);
    return &own;
}

// A sample count out of range returns before the buffers are touched; the other early returns
// leave them silent. The unison voices are then summed at full level, and a crossing scales the
// finished sum.
void ForgeLiveVoiceHost::render (const ForgeLiveRenderRequest& request, float* left, float* right) noexcept
{
    const obdna::ScopedRealtimeSection realtime;
    const auto n = request.numSamples;

    if (n < 1 || n > kForgeLiveMaxSamples)
        return;

    std::fill (left, left + n, 0.0f);
    std::fill (right, right + n, 0.0f);

    if (coordinator == nullptr || (request.oscillator != 0 && request.oscillator != 1) || request.unison == nullptr)
        return;

    const auto o = request.oscillator;
    const auto& out = coordinator->getOutput (o);
    auto& own = oscillators[(size_t) o];
    // Takes the flag and clears it in one step, so the shares of one beginRender call are applied
    // once and not again by a later render without its own.
    const auto crosses = std::exchange (own.crossesThisCall, false);

    // An engine taken away under the note plays on, fading, from the state it played in; beginRender
    // checked that the coordinator still publishes it.
    const auto* leaving = crosses && own.leavingEngine != 0 && out.instance == nullptr ? out.previousInstance : nullptr;

    if (out.instance == nullptr && leaving == nullptr)
        return;

    const auto* ownControls = leaving == nullptr ? perVoiceControls (request) : nullptr;
    const auto* controls = ownControls != nullptr ? ownControls : out.controls;

    // A leaving engine needs the values published for it, since the current ones need not belong
    // to its controls. Only an installed engine reports its position to the marker.
    if (leaving != nullptr)
        controls = out.previousControls != nullptr ? out.previousControls : &leaving->initialControls;
    else if (const auto position = out.instance->positionIndex; controls != nullptr && position >= 0 && position < controls->count)
        coordinator->voicePositionMarkers.store (o, voiceIndex, controls->values[(size_t) position]);

    auto& slots = own.slots;
    const auto& unison = *request.unison;
    const auto count = juce::jlimit (0, kForgeLiveUnisonVoices, unison.count);

    for (int k = 0; k < count; ++k)
    {
        const auto& voice = unison.voices[(size_t) k];

        if (voice.frequency == nullptr)
            continue;

        auto& slot = slots[(size_t) k];
        const auto seed = unisonSeed (noteSeed, k);

        // Only a unison voice that played the engine taken away has a state to fade it from.
        if (leaving != nullptr && (! slot.initialised || slot.engineIdentity != leaving->serial))
            continue;

        if (! slot.initialised)
            initialiseSlot (o, k, *out.instance, controls, seed);

        // The offset is taken once after initialisation and then held, so a later change of the
        // unison table does not make a sounding voice jump in phase.
        if (! slot.offsetLatched)
        {
            slot.phaseOffset = voice.phaseOffset;
            slot.offsetLatched = true;
        }

        const auto* phases = request.phaseOffsets;

        // With no offset of its own the voice passes the request's pointer on, null included, and
        // the engine gets no phase array it does not need.
        if (slot.phaseOffset != 0.0f)
        {
            if (request.phaseOffsets != nullptr)
                for (int m = 0; m < n; ++m)
                    phaseScratch[(size_t) m] = slot.phaseOffset + request.phaseOffsets[m];
            else
                std::fill (phaseScratch.begin(), phaseScratch.begin() + n, slot.phaseOffset + 0.0f);

            phases = phaseScratch.data();
        }

        auto unisonRequest = request;
        unisonRequest.numSamples = n;

        if (leaving != nullptr)
            renderLeavingUnisonVoice (unisonRequest, k, *leaving, controls, phases, seed);
        else
            renderUnisonVoice (unisonRequest, k, controls, ownControls != nullptr, phases, seed);

        addUnisonVoice (voice.leftGain, voice.rightGain, left, right, n);
    }

    // A unison voice that comes back starts from a fresh state.
    for (int k = count; k < kForgeLiveUnisonVoices; ++k)
        slots[(size_t) k].initialised = false;

    // Crossing over, the engine has what the Forge table does not.
    if (crosses)
    {
        for (int m = 0; m < n; ++m)
        {
            // The engine's share and the Forge table's add up to 1 for each sample: where the
            // table keeps 0.25, the engine gets 0.75. The shares were filled for beginRender's
            // sample count, so a longer render would read stale ones.
            const auto share = 1.0f - own.forgeShare[(size_t) m];
            left[m] *= share;
            right[m] *= share;
        }
    }
}

// Gathers what an engine's render needs apart from its material, which the callers set because it
// differs between an installed, a swapped-out and a leaving engine. The context holds the
// request's pointers rather than copies of their samples.
obdna::RdnaRenderContext ForgeLiveVoiceHost::renderContext (const ForgeLiveRenderRequest& request, int k,
                                                            const obdna::RdnaControlValues* controls, bool voiceControls,
                                                            const float* phaseOffsets, std::uint32_t seed) const noexcept
{
    obdna::RdnaRenderContext context;
    context.frequency = request.unison->voices[(size_t) k].frequency;
    context.frequencyHeld = request.unison->frequencyHeld;
    context.sampleRate = request.sampleRate;
    context.controls = controls;
    context.midiNote = note;
    context.velocity = velocity;
    context.voiceSeed = seed;
    context.voiceControls = voiceControls;
    context.phaseModulation = phaseOffsets;
    context.warpPhase = request.warp.warpPhase;
    context.warpBandwidth = request.warp.warpBandwidth;
    context.warpMode = request.warp.warpMode;
    context.warpAmount = request.warp.warpAmount;
    return context;
}

void ForgeLiveVoiceHost::renderLeavingUnisonVoice (const ForgeLiveRenderRequest& request, int k, const obfl::RdnaEngineInstance& engine,
                                                   const obdna::RdnaControlValues* controls, const float* phaseOffsets,
                                                   std::uint32_t seed) noexcept
{
    // As a swapped-out engine: its own last values and its own current material.
    const auto o = request.oscillator;
    auto& slot = oscillators[(size_t) o].slots[(size_t) k];
    // Ends a swap's crossfade that was still running: from here on just the leaving engine sounds,
    // and render fades it with the whole sum.
    slot.fadeRemaining = 0;
    auto context = renderContext (request, k, controls, false, phaseOffsets, seed);
    context.material = engine.runtime != nullptr ? engine.runtime->getCurrentMaterial() : nullptr;
    engine.engine->renderVoice (context, arena (o, k, slot.current).data(), renderOutput.data(), request.numSamples);
    coordinator->voiceCounters[(size_t) o].crossfadeRenders.fetch_add (1, std::memory_order_relaxed);
}

// The unaligned loads and stores put no alignment demand on the caller's buffers. For n = 10 the
// first loop handles 8 samples and the second the last 2.
void ForgeLiveVoiceHost::addUnisonVoice (float leftGain, float rightGain, float* left, float* right, int n) const noexcept
{
    // Four samples at a time, each as gain × sample added to the sum: the outputs could alias what the
    // loop reads, which would keep a plain loop at one sample at a time.
    const auto* rendered = renderOutput.data();
    const auto gl = _mm_set1_ps (leftGain), gr = _mm_set1_ps (rightGain);
    auto m = 0;

    for (; m + 4 <= n; m += 4)
    {
        const auto r = _mm_loadu_ps (rendered + m);
        _mm_storeu_ps (left + m, _mm_add_ps (_mm_loadu_ps (left + m), _mm_mul_ps (gl, r)));
        _mm_storeu_ps (right + m, _mm_add_ps (_mm_loadu_ps (right + m), _mm_mul_ps (gr, r)));
    }

    for (; m < n; ++m)
    {
        left[m] += leftGain * rendered[m];
        right[m] += rightGain * rendered[m];
    }
}

// Leaves one mono unison voice in renderOutput, already blended with the engine it replaces while
// a swap fades. The slot's serial shows whether its state belongs to the installed engine; if not,
// the voice is initialised again before it renders.
void ForgeLiveVoiceHost::renderUnisonVoice (const ForgeLiveRenderRequest& request, int k, const obdna::RdnaControlValues* controls,
                                            bool voiceControls, const float* phaseOffsets, std::uint32_t seed) noexcept
{
    const auto o = request.oscillator;
    const auto n = request.numSamples;
    const auto factor = juce::jmax (1, request.oversampling);
    const auto& out = coordinator->getOutput (o);
    auto& slot = oscillators[(size_t) o].slots[(size_t) k];
    auto& counters = coordinator->voiceCounters[(size_t) o];

    if (slot.engineIdentity != out.instance->serial)
    {
        // A voice that played the engine now fading out keeps its state for the crossfade.
        if (slot.engineIdentity != 0 && out.previousInstance != nullptr && slot.engineIdentity == out.previousInstance->serial)
        {
            // The old state stays where it is and becomes the spare, while the new engine starts
            // in the other arena: current 0 and other 1 become 1 and 0. If a second swap comes
            // during a fade, the engine that was fading loses its arena to the newest one.
            std::swap (slot.current, slot.other);
            slot.fadeRemaining = slot.fadeLength = obfl::kRdnaVoiceCrossfadeSamples * factor;
            slot.retiringIdentity = slot.engineIdentity;
        }
        else
        {
            slot.fadeRemaining = 0;
        }

        initialiseSlot (o, k, *out.instance, controls, seed);
    }

    // This distance is in host samples, as are the published fade positions, whereas the engine
    // counts internal ones. With a factor of 2, a fade position of 10 and 32 samples since the
    // offset, the context gets 2 × 42 = 84.
    const auto samplesSinceOffset = request.subBlockOffset - out.blockOffset;
    auto context = renderContext (request, k, controls, voiceControls, phaseOffsets, seed);

    if (out.instance->runtime != nullptr)
    {
        context.material = out.material;
        context.fadingMaterial = out.fadingMaterial;
        context.fadePosition = factor * (out.fadePosition + samplesSinceOffset);
        // A length of at least 1 keeps a fade without length from giving a division by zero.
        context.fadeLength = juce::jmax (1, factor * out.fadeLength);

        if (request.crossfadeInput != nullptr && out.fluxMaterial != nullptr)
        {
            context.fluxMaterial = out.fluxMaterial;
            context.fluxFadingMaterial = out.fluxFadingMaterial;
            context.fluxFadePosition = factor * (out.fluxFadePosition + samplesSinceOffset);
            context.fluxFadeLength = juce::jmax (1, factor * out.fluxFadeLength);
            context.fluxMix = request.crossfadeInput;
        }
    }

    out.instance->engine->renderVoice (context, arena (o, k, slot.current).data(), renderOutput.data(), n);
    counters.engineRenders.fetch_add (1, std::memory_order_relaxed);

    const auto* retiring = out.previousInstance;

    // The serial is compared on each call, since the coordinator may have dropped the old engine,
    // or published a different one as previous, before the fade ran out.
    if (slot.fadeRemaining <= 0 || retiring == nullptr || retiring->serial != slot.retiringIdentity)
    {
        // A retiring engine that has gone ends the crossfade at once.
        slot.fadeRemaining = 0;
        return;
    }

    // The old engine renders with its own last values and its own current material.
    auto old = context;
    old.controls = out.previousControls != nullptr ? out.previousControls : controls;
    old.voiceControls = false;
    old.material = retiring->runtime != nullptr ? retiring->runtime->getCurrentMaterial() : nullptr;
    old.fadingMaterial = nullptr;
    old.fadePosition = 0;
    old.fadeLength = 1;
    old.fluxMaterial = nullptr;
    old.fluxFadingMaterial = nullptr;
    old.fluxMix = nullptr;
    // The spare arena holds the state the old engine last played from, and a separate buffer keeps
    // the new engine's samples for the blend.
    retiring->engine->renderVoice (old, arena (o, k, slot.other).data(), retiringOutput.data(), n);

    // The first faded sample is wholly the old engine's (v = 1) and the last of 128 has 1/128 of
    // it. When the fade ends within the call, the remaining samples stay as the new engine
    // rendered them.
    for (int m = 0; m < n && slot.fadeRemaining >= 1; ++m)
    {
        const auto v = (float) slot.fadeRemaining / (float) slot.fadeLength;
        renderOutput[(size_t) m] = (1.0f - v) * renderOutput[(size_t) m] + v * retiringOutput[(size_t) m];
        --slot.fadeRemaining;
    }

    counters.crossfadeRenders.fetch_add (1, std::memory_order_relaxed);
}
} // namespace OMBRIX::Voice
