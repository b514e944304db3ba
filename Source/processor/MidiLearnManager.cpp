/*
 * Keeps a fixed table that ties plugin parameters to MIDI controllers and carries it in and out of
 * the saved state. Each binding packs its controller key, its received value and a generation
 * number into single words, so another thread can read one at once and tell a value that belongs
 * to an earlier key. Readers and state operations keep apart through counters: a reader steps back
 * while a writer is counted. The constructor builds the table and starts the timer, and shutdown()
 * turns readers away, waits for those inside and closes open gestures.
 */
#include "processor/MidiLearnManager.h"

#include "engine/fx/MidiLearnSlots.h"
#include "platform/MessageThreadCall.h"

namespace
{
// The manager whose own parameter writes the current thread is inside, if any.
thread_local const TarnwickAudioProcessor::MidiLearnManager* activeMidiLearnManager = nullptr;

// A binding's key word: bits 0-10 the controller key, bits 11-34 the generation.
// A received or applied value word: bits 0-6 the value, 7-39 the receive count,
// 40-63 the generation under which it was received.
constexpr std::uint64_t kKeyMask = 0x7ff;
constexpr std::uint64_t kGenerationMask = 0xffffff;
// The binding index takes the low 14 bits of a learn token, since 16384 is 2^14, with the learn
// generation above them.
constexpr int kMaxBindings = 16384;

std::uint64_t makeKeyWord (int key, std::uint32_t generation) noexcept
{
    return ((std::uint64_t) key & kKeyMask) | (((std::uint64_t) generation & kGenerationMask) << 11);
}

int keyOf (std::uint64_t keyWord) noexcept { return (int) (keyWord & kKeyMask); }
std::uint32_t generationOfKey (std::uint64_t keyWord) noexcept { return (std::uint32_t) ((keyWord >> 11) & kGenerationMask); }

std::uint64_t makeValueWord (std::uint32_t generation, std::uint64_t count, int value7) noexcept
{
    return ((std::uint64_t) value7 & 0x7f) | ((count & 0x1ffffffffull) << 7) | (((std::uint64_t) generation & kGenerationMask) << 40);
}

int valueOf (std::uint64_t valueWord) noexcept { return (int) (valueWord & 0x7f); }
// No mask is needed, as shifting a 64-bit word right by 40 leaves just the 24 generation bits.
std::uint32_t generationOfValue (std::uint64_t valueWord) noexcept { return (std::uint32_t) (valueWord >> 40); }

// Wraps from 0xffffff to 1 and leaves out 0, which getBindingGeneration() returns for an invalid
// index.
std::uint32_t nextGeneration (std::uint32_t generation) noexcept
{
    return generation >= kGenerationMask ? 1u : generation + 1;
}

// Numbers the controllers 120 to a channel: channel 1 CC 7 is 7 and channel 2 CC 1 is 121. The
// highest key, channel 16 CC 119, is 1919 and fits the 11 key bits.
int keyFor (int channel, int controller) noexcept { return (channel - 1) * 120 + controller; }
} // namespace

//==============================================================================
TarnwickAudioProcessor::MidiLearnManager::MidiLearnManager (TarnwickAudioProcessor& ownerToUse)
    : owner (ownerToUse)
{
    juce::Array<juce::RangedAudioParameter*> candidates;

    for (auto* parameter : owner.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (owner.parameters.getParameter (ranged->paramID) == ranged)
                candidates.add (ranged);

    bindingCount = candidates.size();
    // With more bindings than a token can index, lookups by ID fail and writeToTree() saves no
    // bindings.
    tableValid = bindingCount <= kMaxBindings;
    bindings = std::make_unique<Binding[]> ((size_t) bindingCount);

    for (int i = 0; i < bindingCount; ++i)
    {
        auto& binding = bindings[(size_t) i];
        binding.parameterId = candidates[i]->paramID;
        binding.parameter = candidates[i];
        binding.learnKind = OMBRIX::Fx::midiLearnSlotForParamId (binding.parameterId);
        binding.keyWord.store (makeKeyWord (kUnboundKey, 1));
        // The received and applied words start out equal, which means that no value is waiting.
        binding.receivedWord.store (makeValueWord (1, 0, 0));
        binding.appliedWord = makeValueWord (1, 0, 0);
    }

    engineTypeValues = { owner.parameters.getRawParameterValue ("OSC1_ENGINE_TYPE"),
                         owner.parameters.getRawParameterValue ("OSC2_ENGINE_TYPE") };
    grainEnableValues = { owner.parameters.getRawParameterValue ("OSC1_ZEROZIZODA_ENABLE"),
                          owner.parameters.getRawParameterValue ("OSC2_ZEROZIZODA_ENABLE") };

    // The timer starts last, when the table it works on is complete.
    startTimer (kTimerIntervalMs);
}

TarnwickAudioProcessor::MidiLearnManager::~MidiLearnManager()
{
    shutdown();
}

// The order matters: the flags go up first so that no new reader gets in, then the timer stops,
// then the readers inside are awaited, and only then are the gestures ended. The exchange makes a
// second call, such as the destructor's after an explicit shutdown, return at once.
void TarnwickAudioProcessor::MidiLearnManager::shutdown()
{
    if (shutdownOnce.exchange (true))
        return;

    shutDown.store (true);
    stopping.store (true);
    stopTimer();

    // A shutdown reached from within this manager's own parameter write would be waiting for
    // itself, so it skips the wait.
    if (! isApplyingValuesOnThisThread())
        waitForReaders();

    endPendingGestures();
}

void TarnwickAudioProcessor::MidiLearnManager::timerCallback()
{
    if (! tryEnterReader())
        return;

    // Nothing reaches the bindings yet (the controller scan grows here), so
    // there is no received value to apply.
    leaveReader();
}

//==============================================================================
int TarnwickAudioProcessor::MidiLearnManager::findBindingIndex (const juce::String& parameterId) const
{
    // Returns -1 for an empty or unknown ID and also for a parameter whose learnKind is 0, so
    // callers need to test just the sign.
    if (! tableValid || parameterId.isEmpty())
        return -1;

    for (int i = 0; i < bindingCount; ++i)
        if (bindings[(size_t) i].parameterId == parameterId)
            return bindings[(size_t) i].learnKind != 0 ? i : -1;

    return -1;
}

bool TarnwickAudioProcessor::MidiLearnManager::isBindingLearnable (int index) const
{
    if (! isValidIndex (index))
        return false;

    const auto& binding = bindings[(size_t) index];

    if (binding.learnKind == 0 || OMBRIX::Fx::midiLearnSlotForParamId (binding.parameterId) == 0)
        return false;

    // A grain parameter is learnable only while its oscillator plays its sample in grain mode.
    for (size_t o = 0; o < 2; ++o)
    {
        if (! binding.parameterId.startsWith ("OSC" + juce::String ((int) o + 1) + "_GRAIN_"))
            continue;

        // The engine type is stored as a float and rounded before the comparison, so 1.9 counts as
        // 2. A missing raw value makes the parameter not learnable.
        return engineTypeValues[o] != nullptr && grainEnableValues[o] != nullptr
               && std::lround (engineTypeValues[o]->load()) == 2 && grainEnableValues[o]->load() >= 0.5f;
    }

    return true;
}

int TarnwickAudioProcessor::MidiLearnManager::getBindingKey (int index) const
{
    return isValidIndex (index) ? keyOf (bindings[(size_t) index].keyWord.load()) : kUnboundKey;
}

std::uint32_t TarnwickAudioProcessor::MidiLearnManager::getBindingGeneration (int index) const
{
    return isValidIndex (index) ? generationOfKey (bindings[(size_t) index].keyWord.load()) : 0u;
}

//==============================================================================
bool TarnwickAudioProcessor::MidiLearnManager::tryEnterReader()
{
    if (stopping.load() || shutDown.load() || writerCount.load() != 0)
        return false;

    // Counting first and checking again closes a gap: a writer that arrives between the first
    // check and this line either sees the reader counted or is seen by the second check.
    readerCount.fetch_add (1);

    // A writer that came in meanwhile waits for this reader: step back out.
    if (stopping.load() || shutDown.load() || writerCount.load() != 0)
    {
        leaveReader();
        return false;
    }

    return true;
}

void TarnwickAudioProcessor::MidiLearnManager::leaveReader()
{
    {
        // The count drops under the mutex that waitForReaders() holds while testing it. Otherwise
        // the last reader could leave between that test and the sleep, and its notification would
        // be lost.
        const std::lock_guard<std::mutex> lock (readerMutex);
        readerCount.fetch_sub (1);
    }
    readersLeft.notify_all();
}

// This does not keep new readers out, so raise a flag or the writer count beforehand, as
// shutdown() does.
void TarnwickAudioProcessor::MidiLearnManager::waitForReaders()
{
    std::unique_lock<std::mutex> lock (readerMutex);
    readersLeft.wait (lock, [this]
                      { return readerCount.load() == 0; });
}

//==============================================================================
void TarnwickAudioProcessor::MidiLearnManager::enterStateOperation (bool changesState)
{
    // Counters rather than flags let state operations overlap: readers stay out until the last one
    // has left. Entering does not wait for readers already inside.
    writerCount.fetch_add (1);

    if (changesState)
        audioSuspendCount.fetch_add (1);
}

// For an operation that entered with changesState false and turns out to change the state after
// all. It must then leave with countedAsChange true, or audioSuspendCount stays raised.
void TarnwickAudioProcessor::MidiLearnManager::markStateChanging()
{
    audioSuspendCount.fetch_add (1);
}

void TarnwickAudioProcessor::MidiLearnManager::leaveStateOperation (bool countedAsChange)
{
    if (countedAsChange)
        audioSuspendCount.fetch_sub (1);

    writerCount.fetch_sub (1);
}

bool TarnwickAudioProcessor::MidiLearnManager::isApplyingValuesOnThisThread() const
{
    // The marker is per thread and names one manager, so a write made by another instance or on
    // another thread does not count.
    return activeMidiLearnManager == this;
}

void TarnwickAudioProcessor::MidiLearnManager::endPendingGestures()
{
    if (openGestures.load() == 0)
        return;

    // From a host thread the gestures are ended on the message thread; the wait is bounded, since the
    // message thread may itself be waiting for this thread (an unbounded wait would deadlock). A call that
    // runs late finds the gestures already closed or closes them then.
    if (! OMBRIX::Platform::callOnMessageThreadWithin ([this]
                                                       { endOpenGestures(); },
                                                       kGestureWaitTimeoutMs))
        juce::Logger::writeToLog ("MIDI learn: the message thread did not end the open gestures in time.");
}

void TarnwickAudioProcessor::MidiLearnManager::endOpenGestures()
{
    const auto* previous = activeMidiLearnManager;

    for (int i = 0; i < bindingCount; ++i)
    {
        auto& binding = bindings[(size_t) i];

        if (! binding.gestureOpen || binding.parameter == nullptr)
            continue;

        // The flag and the count are cleared before the call out, because endChangeGesture()
        // notifies listeners. If one of them leads back here, this gesture is skipped and not
        // ended twice.
        binding.gestureOpen = false;
        openGestures.fetch_sub (1);
        activeMidiLearnManager = this;
        binding.parameter->endChangeGesture();
        // Restoring the earlier marker, rather than null, keeps an enclosing parameter write
        // recognisable when calls nest.
        activeMidiLearnManager = previous;
    }
}

//==============================================================================
void TarnwickAudioProcessor::MidiLearnManager::rebind (Binding& binding, int key)
{
    // Even an unchanged key gets a new generation. A value word stamped with generation 5 no
    // longer matches once the key word says 6, so late values for the old binding can be told
    // apart.
    const auto generation = nextGeneration (generationOfKey (binding.keyWord.load()));
    binding.keyWord.store (makeKeyWord (key, generation));
    binding.receivedWord.store (makeValueWord (generation, 0, 0));
    binding.appliedWord = makeValueWord (generation, 0, 0);
}

void TarnwickAudioProcessor::MidiLearnManager::postValue (Binding& binding, int value7)
{
    const auto generation = generationOfKey (binding.keyWord.load());
    // The receive count of 1 makes the word differ from the applied word that rebind() left with
    // count 0. Without it, a posted value of 0 would look as if it had already been applied.
    binding.receivedWord.store (makeValueWord (generation, 1, juce::jlimit (0, 127, value7)));
}

std::uint32_t TarnwickAudioProcessor::MidiLearnManager::nextLearnGeneration()
{
    auto generation = learnGeneration.fetch_add (1) + 1;

    // Generation 0 is skipped on wrap, because with index 0 it would form the token 0, which
    // stands for no learn.
    while (generation == 0)
        generation = learnGeneration.fetch_add (1) + 1;

    return generation;
}

// Cancels a learn in progress and discards waiting values while the controller assignments stay:
// each binding is rebound to the key it already has, just for the new generation.
void TarnwickAudioProcessor::MidiLearnManager::dropInFlightValues()
{
    learnRequest.store (0);
    learnToken.store (0);
    learnCapture.store (0);
    learnCaptureConsumed = 0;

    for (int i = 0; i < bindingCount; ++i)
    {
        auto& binding = bindings[(size_t) i];
        rebind (binding, keyOf (binding.keyWord.load()));
    }
}

void TarnwickAudioProcessor::MidiLearnManager::restoreFromTree (const juce::ValueTree& map)
{
    // The tree is read into these lists before any binding is touched. Parameters it does not
    // mention keep the defaults and so end up unbound.
    std::vector<int> keys ((size_t) bindingCount, kUnboundKey);
    std::vector<int> pending ((size_t) bindingCount, -1);
    juce::ValueTree pendingLearn;

    for (const auto& child : map)
    {
        if (child.hasType ("Binding"))
        {
            const auto index = findBindingIndex (child.getProperty ("parameterId").toString());
            const auto channel = (int) child.getProperty ("channel", 0);
            const auto controller = (int) child.getProperty ("cc", -1);

            // Controller numbers 120 to 127 are channel mode messages in MIDI, and in keyFor()
            // they would run into the next channel's keys.
            if (index < 0 || channel < 1 || channel > 16 || controller < 0 || controller > 119)
                continue;

            // If a parameter appears more than once, its last valid entry sets the key.
            keys[(size_t) index] = keyFor (channel, controller);

            if (child.hasProperty ("pendingValue7"))
                pending[(size_t) index] = juce::jlimit (0, 127, (int) child.getProperty ("pendingValue7"));
        }
        else if (child.hasType ("PendingLearn"))
        {
            pendingLearn = child;
        }
    }

    learnRequest.store (0);
    learnToken.store (0);
    learnCapture.store (0);
    learnCaptureConsumed = 0;

    for (int i = 0; i < bindingCount; ++i)
        rebind (bindings[(size_t) i], keys[(size_t) i]);

    // Values are posted after the rebinding, since rebind() clears the received word and would
    // erase them.
    for (int i = 0; i < bindingCount; ++i)
        if (pending[(size_t) i] >= 0 && keys[(size_t) i] != kUnboundKey && isBindingLearnable (i))
            postValue (bindings[(size_t) i], pending[(size_t) i]);

    if (! pendingLearn.isValid())
        return;

    const auto index = findBindingIndex (pendingLearn.getProperty ("parameterId").toString());
    const auto channel = (int) pendingLearn.getProperty ("channel", 0);
    const auto controller = (int) pendingLearn.getProperty ("cc", -1);
    const auto value7 = juce::jlimit (0, 127, (int) pendingLearn.getProperty ("value7", 0));

    if (! isBindingLearnable (index) || channel < 1 || channel > 16 || controller < 0 || controller > 119)
        return;

    // Index 5 with generation 3 gives 5 + 3 * 16384 = 49157. The remainder by 16384 gives the
    // index back.
    const auto tokenWord = (std::uint64_t) index + (std::uint64_t) nextLearnGeneration() * (std::uint64_t) kMaxBindings;
    learnToken.store (tokenWord);
    learnRequest.store (0);
    learnCaptureConsumed = 0;
    // The capture holds the value in bits 0-6, the key in bits 7-17 and the token above. Value 64
    // on channel 1 CC 7 gives 64 + 7 * 128 = 960 in the low bits. It is stored last, so the token
    // it must match is already in place.
    learnCapture.store ((std::uint64_t) value7 + (std::uint64_t) keyFor (channel, controller) * 128 + (tokenWord << 18));
}

void TarnwickAudioProcessor::MidiLearnManager::writeToTree (juce::ValueTree& state) const
{
    // Counting down keeps the remaining indices valid as children are removed. Dropping earlier
    // maps leaves the state with just the one appended below.
    for (int i = state.getNumChildren(); --i >= 0;)
        if (state.getChild (i).hasType ("MidiLearnMap"))
            state.removeChild (i, nullptr);

    juce::ValueTree map ("MidiLearnMap");
    map.setProperty ("version", 1, nullptr);

    for (int i = 0; tableValid && i < bindingCount; ++i)
    {
        const auto& binding = bindings[(size_t) i];

        if (binding.learnKind == 0)
            continue;

        std::uint64_t keyWord = 0, received = 0, applied = 0;

        // Re-read until the key did not change while the values were read.
        do
        {
            keyWord = binding.keyWord.load();
            received = binding.receivedWord.load();
            applied = binding.appliedWord;
        } while (binding.keyWord.load() != keyWord);

        const auto key = keyOf (keyWord);

        if (key == kUnboundKey)
            continue;

        juce::ValueTree child ("Binding");
        child.setProperty ("parameterId", binding.parameterId, nullptr);
        // Undoes keyFor(): key 121 gives 121 / 120 + 1 = channel 2 and 121 % 120 = CC 1.
        child.setProperty ("channel", key / 120 + 1, nullptr);
        child.setProperty ("cc", key % 120, nullptr);

        // A value is saved as pending when it has arrived but not been applied, and when its
        // generation shows that it came in under the present key.
        if (isBindingLearnable (i) && received != applied && generationOfValue (received) == generationOfKey (keyWord))
            child.setProperty ("pendingValue7", valueOf (received), nullptr);

        map.appendChild (child, nullptr);
    }

    // A learn the audio thread captured but the timer has not committed yet.
    const auto capture = learnCapture.load();
    const auto tokenWord = learnToken.load();
    const auto captureToken = capture >> 18;
    const auto index = (int) (tokenWord % (std::uint64_t) kMaxBindings);

    // The capture counts while it is unconsumed and carries the token of the current learn. The
    // index check comes before isBindingLearnable() and the table access, since the remainder can
    // exceed the number of bindings.
    if (capture != 0 && capture != learnCaptureConsumed && tokenWord != 0 && captureToken == tokenWord
        && index < bindingCount && isBindingLearnable (index))
    {
        const auto key = (int) ((capture >> 7) & kKeyMask);
        juce::ValueTree child ("PendingLearn");
        child.setProperty ("parameterId", bindings[(size_t) index].parameterId, nullptr);
        child.setProperty ("channel", key / 120 + 1, nullptr);
        child.setProperty ("cc", key % 120, nullptr);
        child.setProperty ("value7", (int) (capture & 0x7f), nullptr);
        map.appendChild (child, nullptr);
    }

    // The map is added even when it has no bindings, so a saved state records that nothing was
    // assigned.
    state.appendChild (map, nullptr);
}
