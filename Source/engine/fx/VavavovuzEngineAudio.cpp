// The audio side of the FX engine: applying the queued commands to the cells
// and running the chain once per block. Nothing here allocates, frees or
// locks: modules and strings only change hands by moves and swaps.
#include "engine/fx/VavavovuzEngine.h"

#include "engine/dsp/BlockPeak.h"

#include <algorithm>

using namespace Vavavovuz;

using namespace OMBRIX;

void VavavovuzEngine::processPendingCommands() noexcept
{
    // A count, not a clock: reading the clock was a twentieth of an idle block. Only the audio side
    // writes it.
    drainCount.store (drainCount.load (std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    applyQueuedCommands();
}

void VavavovuzEngine::applyQueuedCommands() noexcept
{
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    commandFifo.prepareToRead (commandFifo.getNumReady(), start1, size1, start2, size2);

    auto applied = 0;

    for (; applied < size1 + size2; ++applied)
    {
        const auto index = applied < size1 ? start1 + applied : start2 + applied - size1;

        // A remove that finds the retire queue full waits, and so does everything behind it.
        if (! applyCommand (commandQueue[(size_t) index]))
            break;
    }

    commandFifo.finishedRead (applied);
    appliedCommands.fetch_add ((std::uint32_t) applied, std::memory_order_acq_rel);
}

bool VavavovuzEngine::applyCommand (VavavovuzCommand& command) noexcept
{
    switch (command.kind)
    {
        case VavavovuzCommand::insert: insertCell (command); return true;
        case VavavovuzCommand::remove: return retireCell (command.id);
        case VavavovuzCommand::move: moveCell (command.position, command.target); return true;
        case VavavovuzCommand::bypass: bypassCell (command.id, command.flag); return true;
        case VavavovuzCommand::replace: return replaceCells (command);
        default: return true;
    }
}

void VavavovuzEngine::insertCell (VavavovuzCommand& command) noexcept
{
    if (command.module == nullptr)
        return;

    for (size_t i = 0; i < cells.size(); ++i)
    {
        auto& cell = cells[i];

        if (cell.inUse)
            continue;

        cell.id.swapWith (command.id);
        cell.type.swapWith (command.type);
        cell.module = std::move (command.module);
        cell.bypassed = command.flag;
        cell.lane = command.lane;
        cell.inUse = true;

        const auto position = juce::jlimit (0, audioCount, command.position);

        for (int p = audioCount; p > position; --p)
            chainOrder[(size_t) p] = chainOrder[(size_t) (p - 1)];

        chainOrder[(size_t) position] = (int) i;
        ++audioCount;
        return;
    }

    // Both views apply the same edits in the same order, so a free cell always exists; should one
    // not, the module stays in its queue slot and is freed on the message thread.
    jassertfalse;
}

bool VavavovuzEngine::retireCell (const juce::String& moduleId) noexcept
{
    auto position = 0;

    while (position < audioCount && cells[(size_t) chainOrder[(size_t) position]].id != moduleId)
        ++position;

    if (position == audioCount)
        return true;

    if (retireFifo.getFreeSpace() == 0)
        return false;

    retireCellAt ((size_t) chainOrder[(size_t) position]);

    for (int p = position; p < audioCount - 1; ++p)
        chainOrder[(size_t) p] = chainOrder[(size_t) (p + 1)];

    chainOrder[(size_t) --audioCount] = -1;
    return true;
}

// The caller has made sure the retire queue has room.
void VavavovuzEngine::retireCellAt (size_t cellIndex) noexcept
{
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    retireFifo.prepareToWrite (1, start1, size1, start2, size2);

    auto& cell = cells[cellIndex];
    auto& retired = retireQueue[(size_t) start1];
    retired.module = std::move (cell.module);
    retired.id.swapWith (cell.id);
    retired.type.swapWith (cell.type);
    retireFifo.finishedWrite (1);

    cell.bypassed = false;
    cell.lane = -1;
    cell.inUse = false;
}

bool VavavovuzEngine::replaceCells (VavavovuzCommand& command) noexcept
{
    const auto keeps = [&command] (const juce::String& id)
    {
        for (int i = 0; i < command.chainSize; ++i)
            if (command.chain[(size_t) i].module == nullptr && command.chain[(size_t) i].id == id)
                return true;

        return false;
    };

    auto leaving = 0;

    for (const auto& cell : cells)
        if (cell.inUse && ! keeps (cell.id))
            ++leaving;

    // All or nothing: the whole chain waits for the next block when the retired modules do not all fit.
    if (retireFifo.getFreeSpace() < leaving)
        return false;

    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].inUse && ! keeps (cells[i].id))
            retireCellAt (i);

    std::array<int, kMaxModules> order;
    order.fill (-1);
    auto count = 0;

    for (int p = 0; p < command.chainSize; ++p)
    {
        auto& plan = command.chain[(size_t) p];
        auto found = -1;

        for (size_t i = 0; i < cells.size() && found < 0; ++i)
        {
            const auto& cell = cells[i];

            if (plan.module == nullptr ? (cell.inUse && cell.id == plan.id) : ! cell.inUse)
                found = (int) i;
        }

        // Both views apply the same edits in the same order, so the cell is always there.
        if (found < 0)
            continue;

        auto& cell = cells[(size_t) found];

        if (plan.module != nullptr)
        {
            cell.id.swapWith (plan.id);
            cell.type.swapWith (plan.type);
            cell.module = std::move (plan.module);
            cell.inUse = true;
        }

        cell.lane = plan.lane;
        cell.bypassed = plan.bypassed;
        order[(size_t) count++] = found;
    }

    chainOrder = order;
    audioCount = count;
    return true;
}

void VavavovuzEngine::moveCell (int from, int to) noexcept
{
    if (from < 0 || from >= audioCount || to < 0 || to >= audioCount || from == to)
        return;

    const auto moved = chainOrder[(size_t) from];
    const auto step = to > from ? 1 : -1;

    for (int p = from; p != to; p += step)
        chainOrder[(size_t) p] = chainOrder[(size_t) (p + step)];

    chainOrder[(size_t) to] = moved;
}

void VavavovuzEngine::bypassCell (const juce::String& moduleId, bool bypassed) noexcept
{
    for (auto& cell : cells)
    {
        if (cell.inUse && cell.id == moduleId)
        {
            cell.bypassed = bypassed;
            return;
        }
    }
}

//==============================================================================
using OMBRIX::DSP::peakOf;

float VavavovuzEngine::removeInputDc (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto inputPeak = peakOf (block);
    const auto channels = std::min (block.getNumChannels(), inputDcBlockers.size());
    const auto numSamples = (int) block.getNumSamples();
    std::array<bool, 2> runs {};
    auto filtered = false, settled = true;

    for (size_t channel = 0; channel < channels; ++channel)
    {
        auto& blocker = inputDcBlockers[channel];

        // A silent input to a blocker with nothing left of earlier input stays exact zeros.
        runs[channel] = inputPeak != 0.0f || ! blocker.isSettled();

        if (runs[channel] && blocker.getSampleRate() != spec.sampleRate)
            blocker.setSampleRate (spec.sampleRate);
    }

    if (runs[0] && runs[1])
        OMBRIX::DSP::DcBlocker::processPair (inputDcBlockers[0], inputDcBlockers[1], block.getChannelPointer (0),
                                             block.getChannelPointer (1), numSamples);
    else
        for (size_t channel = 0; channel < channels; ++channel)
            if (runs[channel])
                inputDcBlockers[channel].process (block.getChannelPointer (channel), numSamples);

    for (size_t channel = 0; channel < channels; ++channel)
    {
        filtered = filtered || runs[channel];
        settled = settled && (! runs[channel] || inputDcBlockers[channel].isSettled());
    }

    inputDcSettled = settled;
    return filtered ? peakOf (block) : inputPeak;
}

void VavavovuzEngine::renderChain (EngineSettings& settings, const ModulationOutput& modulation,
                                   juce::dsp::AudioBlock<float> block, bool takeCommands) noexcept
{
    if (takeCommands)
        processPendingCommands();

    // Bypassed modules too, so their values are current when the bypass is lifted.
    for (int i = 0; i < audioCount; ++i)
        if (auto* module = getAudioCell (i).module.get())
            module->applyModulation (modulation);

    const auto previousLane = settings.currentFxLane;

    for (int i = 0; i < audioCount; ++i)
    {
        const auto& cell = getAudioCell (i);

        if (cell.module != nullptr)
        {
            settings.currentFxLane = cell.lane;
            cell.module->updateParameters (settings);
        }
    }

    settings.currentFxLane = previousLane;

    const juce::ScopedNoDenormals noDenormals;

    if (takeCommands)
        processPendingCommands();

    // The voices' sum enters the chain without DC; the peak of what each stage hands on tells the next
    // whether its input is silent.
    auto peak = removeInputDc (block);
    auto exactZeros = peak == 0.0f;
    const juce::dsp::ProcessContextReplacing<float> context (block);
    const auto numSamples = (int) block.getNumSamples();

    for (int i = 0; i < audioCount; ++i)
    {
        const auto& cell = getAudioCell (i);
        auto* module = cell.module.get();

        if (module == nullptr || cell.bypassed)
            continue;

        const auto inputSilent = peak < FXModule::kSilenceLevel;

        if (module->isAsleep())
        {
            if (inputSilent)
            {
                block.clear();
                peak = 0.0f;
                exactZeros = true;
                continue;
            }

            module->wake();
        }

        module->process (context);
        peak = peakOf (block);
        exactZeros = peak == 0.0f;
        module->noteSilence (inputSilent, peak < FXModule::kSilenceLevel, numSamples);
    }

    outputSilent = exactZeros && inputDcSettled;
}

bool VavavovuzEngine::isChainAsleep() const noexcept
{
    for (int i = 0; i < audioCount; ++i)
    {
        const auto& cell = getAudioCell (i);

        if (cell.module != nullptr && ! cell.bypassed && ! cell.module->isAsleep())
            return false;
    }

    return inputDcSettled;
}
