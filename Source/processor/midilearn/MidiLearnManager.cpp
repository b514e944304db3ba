/*
 * Binds MIDI controllers to parameters and carries controller values from the audio thread to the
 * host. handleIncomingMidi packs the newest value for a listening binding into an atomic word; a
 * timer tick compares it with the word last applied and writes a new one to the parameter inside a
 * gesture. Learning takes the same route: armLearn posts a request, the audio thread answers with
 * a capture, and a tick commits it. Generations in the key, value and learn words expose late
 * values and captures as stale. Ticks and edits stand aside while a state operation runs.
 */
#include "processor/midilearn/MidiLearnManager.h"

#include "platform/MessageThreadCall.h"
#include "processor/parameters/ParameterLayoutTables.h"

namespace OMBRIX::Processor
{
namespace
{
// The manager whose own parameter writes the current thread is inside, if any.
thread_local const MidiLearnManager* activeMidiLearnManager = nullptr;

const juce::Identifier kMidiLearnMapType { "MidiLearnMap" };

// A binding's key word: bits 0-10 the controller key, bits 11-34 the generation.
// A received or applied value word: bits 0-6 the value, 7-39 the receive count,
// 40-63 the generation under which it was received.
constexpr std::uint64_t kKeyMask = 0x7ff;
constexpr std::uint64_t kGenerationMask = 0xffffff;
constexpr std::uint64_t kMaxCount = 0x1ffffffffull;
constexpr int kMaxBindings = 16384;

// A receive count this close to the 33-bit limit gets the binding a fresh generation.
constexpr std::uint64_t kRolloverCount = kMaxCount - 4096;

// The highest key is 15 * 120 + 119 = 1919, so 11 bits hold it. Channel 2, controller 7 under
// generation 1 gives key 127 and the word 127 + 2048 = 2175.
std::uint64_t makeKeyWord (int key, std::uint32_t generation) noexcept
{
    return ((std::uint64_t) key & kKeyMask) | (((std::uint64_t) generation & kGenerationMask) << 11);
}

int keyOf (std::uint64_t keyWord) noexcept { return (int) (keyWord & kKeyMask); }
std::uint32_t generationOfKey (std::uint64_t keyWord) noexcept { return (std::uint32_t) ((keyWord >> 11) & kGenerationMask); }

// The generation has the same 24-bit width as in the key word, so the two compare directly. The
// masks keep an oversized count or generation out of the neighbouring fields.
std::uint64_t makeValueWord (std::uint32_t generation, std::uint64_t count, int value7) noexcept
{
    return ((std::uint64_t) value7 & 0x7f) | ((count & 0x1ffffffffull) << 7) | (((std::uint64_t) generation & kGenerationMask) << 40);
}

int valueOf (std::uint64_t valueWord) noexcept { return (int) (valueWord & 0x7f); }
std::uint64_t countOf (std::uint64_t valueWord) noexcept { return (valueWord >> 7) & kMaxCount; }
std::uint32_t generationOfValue (std::uint64_t valueWord) noexcept { return (std::uint32_t) (valueWord >> 40); }

// Wraps from 0xffffff to 1, so 0 never comes out as a generation.
std::uint32_t nextGeneration (std::uint32_t generation) noexcept
{
    return generation >= kGenerationMask ? 1u : generation + 1;
}

// Channels count from 1: keyFor (2, 7) is 127, and key / 120 + 1 and key % 120 lead back to 2 and
// 7. Nothing is range-checked here.
int keyFor (int channel, int controller) noexcept { return (channel - 1) * 120 + controller; }

// A learn request or token: bits 0-13 the binding index, 14-45 the learn generation.
// A learn capture: bits 0-6 the value, 7-17 the key, 18-63 the token it completes.
int indexOfToken (std::uint64_t token) noexcept { return (int) (token % (std::uint64_t) kMaxBindings); }
// kMaxBindings is 2 to the 14th, so remainder and quotient split the token at bit 14: index 5
// under generation 3 is 5 + 3 * 16384 = 49157.
std::uint32_t generationOfToken (std::uint64_t token) noexcept { return (std::uint32_t) (token / (std::uint64_t) kMaxBindings); }

// A token takes at most 46 bits, so shifted by 18 it just fills the word. Carrying the whole token
// lets the commit tell whether the capture answers the learn still pending.
std::uint64_t makeCapture (int value7, int key, std::uint64_t token) noexcept
{
    return (std::uint64_t) value7 + (std::uint64_t) key * 128 + (token << 18);
}

// Sets the thread's marker while the manager calls into a parameter, and puts the previous one back.
class ScopedActiveManager
{
public:
    explicit ScopedActiveManager (const MidiLearnManager* manager)
        : previous (activeMidiLearnManager)
    {
        activeMidiLearnManager = manager;
    }

    ~ScopedActiveManager() { activeMidiLearnManager = previous; }

private:
    // A listener called from one manager's parameter write can reach another manager on the same
    // thread; clearing the marker to null on exit would make the outer one forget that it is still
    // applying.
    const MidiLearnManager* previous;
};
} // namespace

//==============================================================================
MidiLearnManager::MidiLearnManager (juce::AudioProcessorValueTreeState& parameters, const ParameterLayoutTables& tables)
{
    struct Candidate
    {
        juce::RangedAudioParameter* parameter;
        int layoutIndex;
    };

    const auto& processorParameters = parameters.processor.getParameters();
    std::vector<Candidate> candidates;
    candidates.reserve ((size_t) processorParameters.size());

    // The parameters the value-tree state manages are the layout's, in its order and with its id strings,
    // so a parameter's own index finds its spec without hashing the id.
    const auto layoutIndexOf = [&tables] (const juce::RangedAudioParameter& ranged)
    {
        const auto index = ranged.getParameterIndex();

        // Compares string pointers, not text: equal pointers prove the same id, and a mismatch
        // merely costs the lookup by id below.
        if (juce::isPositiveAndBelow (index, (int) tables.specs.size())
            && tables.specs[(size_t) index].id.getCharPointer() == ranged.paramID.getCharPointer())
            return index;

        return tables.indexOf (ranged.paramID);
    };

    for (auto* parameter : processorParameters)
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (const auto index = layoutIndexOf (*ranged); index >= 0)
                candidates.push_back ({ ranged, index });

    bindingCount = (int) candidates.size();
    // A larger index would spill into the learn generation of a token, so findBindingIndex and
    // handleIncomingMidi turn an oversized table away.
    tableValid = bindingCount <= kMaxBindings;
    bindings = std::make_unique<Binding[]> ((size_t) bindingCount);

    for (int i = 0; i < bindingCount; ++i)
    {
        const auto& candidate = candidates[(size_t) i];
        const auto& target = tables.midiLearnTargets[(size_t) candidate.layoutIndex];
        auto& binding = bindings[(size_t) i];
        binding.parameterId = candidate.parameter->paramID;
        binding.parameter = candidate.parameter;
        binding.learnKind = target.kind;
        // Key and value words start under the same generation, and received equals applied, so the
        // first tick finds nothing to write.
        binding.keyWord.store (makeKeyWord (kUnboundKey, 1));
        binding.receivedWord.store (makeValueWord (1, 0, 0));
        binding.appliedWord = makeValueWord (1, 0, 0);
        binding.name = candidate.parameter->getName (128);
        binding.grainOscillator = target.grainOscillator;
    }

    keyIndex = std::make_unique<OMBRIX::MidiLearn::MidiLearnKeyIndex> (bindingCount);
    publishedKeys.assign ((size_t) bindingCount, kUnboundKey);

    // Indexed by grainOscillator - 1. An id without a parameter leaves a null pointer, which
    // isBindingLearnable answers with false.
    engineTypeValues = { parameters.getRawParameterValue ("OSC1_ENGINE_TYPE"),
                         parameters.getRawParameterValue ("OSC2_ENGINE_TYPE") };
    grainEnableValues = { parameters.getRawParameterValue ("OSC1_ZEROZIZODA_ENABLE"),
                          parameters.getRawParameterValue ("OSC2_ZEROZIZODA_ENABLE") };
}

MidiLearnManager::~MidiLearnManager()
{
    shutdown();

    // A gesture call posted by a wait that timed out must not run into a freed table.
    const std::lock_guard<std::mutex> lock (liveness->lock);
    // Taking the lock also waits for a late gesture call that is already walking the bindings.
    liveness->alive = false;
}

void MidiLearnManager::shutdown()
{
    if (shutdownOnce.exchange (true))
        return;

    shutDown.store (true);
    // Raised before the wait, so tryEnterReader turns newcomers away and the reader count can
    // drain.
    stopping.store (true);
    stopTimer();

    // Inside one of the manager's own parameter calls this thread may itself be the counted
    // reader, and waiting for it would never end.
    if (! isApplyingValuesOnThisThread())
        waitForReaders();

    endPendingGestures();
}

void MidiLearnManager::timerCallback()
{
    tick();

    // keepTicking starts the timer again when a learn is armed or a controller is bound.
    if (! hasTickWork())
        stopTimer();
}

// storeKey sets anyBound and removeBinding does not clear it, so it says that a controller has
// been bound, not that one is bound now.
bool MidiLearnManager::hasTickWork() const noexcept
{
    const auto capture = learnCapture.load();
    return learnToken.load() != 0 || (capture != 0 && capture != learnCaptureConsumed) || anyBound.load()
           || openGestures.load() > 0;
}

void MidiLearnManager::keepTicking()
{
    if (! shutDown.load() && ! isTimerRunning())
        startTimer (kTimerIntervalMs);
}

// A tick that meets a state operation is skipped; received values stay in their words for a later
// one. The learn is committed before the walk, so its captured value can be applied in the same
// tick.
void MidiLearnManager::tickAt (std::uint32_t nowMs)
{
    if (! tryEnterReader())
        return;

    commitCapturedLearn();

    // Until a binding takes a controller, none has a value to apply or a gesture to end: an
    // instance whose MIDI learn is never used does not walk its bindings 125 times a second.
    for (int i = 0; i < bindingCount && anyBound.load() && isRunning(); ++i)
        applyBinding (i, nowMs);

    leaveReader();
}

void MidiLearnManager::commitCapturedLearn()
{
    const auto capture = learnCapture.load();

    if (capture == 0 || capture == learnCaptureConsumed)
        return;

    const auto token = learnToken.load();
    const auto captureToken = capture >> 18;
    const auto index = indexOfToken (captureToken);

    // A capture for a learn that was cancelled or replaced meanwhile is only marked consumed.
    if (! tableValid || token == 0 || captureToken != token || ! isBindingLearnable (index))
    {
        learnCaptureConsumed = capture;
        return;
    }

    auto& binding = bindings[(size_t) index];
    // Read before the gesture ends, because ending it calls listeners, which may cancel the learn
    // or rebind the binding.
    const auto keyWord = binding.keyWord.load();
    endBindingGesture (binding);

    // The next tick retries when anything moved while the gesture ended.
    if (! isRunning() || learnToken.load() != token || binding.keyWord.load() != keyWord)
        return;

    // rebind resets the value words under a new generation, so a value posted before it would be
    // wiped.
    rebind (binding, (int) ((capture >> 7) & kKeyMask));
    postValue (binding, (int) (capture & 0x7f));
    learnCaptureConsumed = capture;
    // The exchange clears the token only while it still names this learn, so a token stored
    // meanwhile is not erased.
    auto expected = token;
    learnToken.compare_exchange_strong (expected, 0);
    learnRequest.store (0);

    if (onBindingsEdited)
        onBindingsEdited();
}

// Brings the parameter up to the newest received value. Messages between two ticks overwrite each
// other in receivedWord, so a fast sweep costs one write per tick. The key word is checked again
// around parameter calls because a listener may remove or rebind the binding from inside them.
void MidiLearnManager::applyBinding (int index, std::uint32_t nowMs)
{
    auto& binding = bindings[(size_t) index];
    const auto keyWord = binding.keyWord.load();
    const auto received = binding.receivedWord.load();
    const auto unchanged = [&]
    { return isRunning() && binding.keyWord.load() == keyWord; };

    if (! isBindingLearnable (index))
    {
        // Values that arrive while the parameter cannot follow are dropped, not applied later.
        endBindingGesture (binding);
        binding.appliedWord = received;
        return;
    }

    const auto bound = keyOf (keyWord) != kUnboundKey;
    // A word stamped under another generation belongs to an earlier binding; it is marked applied
    // without being written.
    const auto current = generationOfValue (received) == generationOfKey (keyWord);

    // The whole word is compared, count included: a controller that sends 64 twice moves the count
    // from 1 to 2, so the second 64 is written too, even if the parameter was moved in between.
    if (received != binding.appliedWord)
    {
        if (! bound || ! current)
        {
            binding.appliedWord = received;
        }
        else if (unchanged() && binding.parameter != nullptr)
        {
            {
                const ScopedActiveManager marker (this);

                // One gesture spans a run of values and stays open across ticks until
                // kGestureSilenceMs passes without a new one.
                if (! binding.gestureOpen)
                {
                    binding.gestureOpen = true;
                    openGestures.fetch_add (1);
                    binding.parameter->beginChangeGesture();
                }

                if (unchanged())
                {
                    auto value = (float) valueOf (received) / 127.0f;

                    // Kind 2 is moved to a legal step before the host sees it. On a linear range 0
                    // to 3 in steps of 1, value 64 is 0.504, converts to 1.512, snaps to 2 and is
                    // written as 0.667.
                    if (binding.learnKind == 2)
                    {
                        const auto& range = binding.parameter->getNormalisableRange();
                        value = range.convertTo0to1 (range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, value))));
                    }

                    binding.parameter->setValueNotifyingHost (value);
                }
            }

            // If a listener rebound the binding during the write, storeKey has already reset
            // appliedWord. Putting the old word back would make the fresh word, with count 0 and
            // value 0, look like a new value, and the next tick would write 0 to the parameter.
            if (unchanged())
            {
                binding.appliedWord = received;
                binding.lastAppliedMs = nowMs;
            }
        }
    }

    // A binding whose receive count nears its limit starts a fresh generation, keeping its key.
    if (bound && current && countOf (received) >= kRolloverCount)
    {
        // receiveValue drops values once the count is full; the 4096 left above kRolloverCount
        // give a tick time to get here first. Rebinding to the same key restarts the count at 0.
        endBindingGesture (binding);

        if (unchanged())
            rebind (binding, keyOf (keyWord));
    }

    if (binding.gestureOpen && nowMs - binding.lastAppliedMs >= kGestureSilenceMs)
        endBindingGesture (binding);
}

//==============================================================================
void MidiLearnManager::handleIncomingMidi (const juce::MidiBuffer& midi) noexcept
{
    if (shutDown.load() || audioSuspendCount.load() != 0 || ! tableValid)
        return;

    // Held for the whole block, so no writer can refill the index copy while the loop walks it.
    const OMBRIX::MidiLearn::MidiLearnKeyIndex::Reader listening (*keyIndex);

    for (const auto event : midi)
    {
        // Only controllers 0..119 count: 120..127 are channel-mode messages.
        if (event.numBytes < 3 || (event.data[0] & 0xf0) != 0xb0 || event.data[1] >= 120)
            continue;

        // The status byte counts channels from 0, which gives the same key as keyFor: 0xb1 with
        // controller 7 is 1 * 120 + 7 = 127.
        const auto key = (event.data[0] & 0x0f) * 120 + event.data[1];
        const auto value7 = juce::jmin (127, (int) event.data[2]);
        auto takenIndex = -1;
        auto request = learnRequest.load();

        // The exchange lets a single message take the request. It fails if the learn was cancelled
        // or replaced since the load, and the message then counts as an ordinary controller value.
        if (request != 0 && learnRequest.compare_exchange_strong (request, 0))
        {
            takenIndex = indexOfToken (request);

            if (takenIndex < bindingCount && isBindingLearnable (takenIndex) && generationOfToken (request) != 0)
                learnCapture.store (makeCapture (value7, key, request));
        }

        // Every binding on this controller follows it, except the one that has just learned it.
        for (const auto i : listening.listenersOf (key))
        {
            if (audioSuspendCount.load() != 0)
                return;

            // The learned value travels in the capture instead, and commitCapturedLearn posts it
            // under the new key.
            if (i != takenIndex)
                receiveValue (i, key, value7);
        }
    }
}

// Runs on the audio thread without a lock. The key is checked again because the index may still
// list a binding that has since been removed or moved to another controller.
void MidiLearnManager::receiveValue (int index, int key, int value7) noexcept
{
    auto& binding = bindings[(size_t) index];
    const auto keyWord = binding.keyWord.load();

    if (keyOf (keyWord) != key || ! isBindingLearnable (index))
        return;

    // The value is stamped with the generation read above; if the binding is rebound before the
    // exchange, applyBinding sees the old stamp and discards the value.
    const auto generation = generationOfKey (keyWord);
    auto stored = binding.receivedWord.load();

    for (;;)
    {
        auto count = std::uint64_t (1);

        if (generationOfValue (stored) == generation)
        {
            if (countOf (stored) == kMaxCount)
                return;

            count = countOf (stored) + 1;
        }

        // A failed exchange reloads stored, so the next round counts on from the word that got in
        // first.
        if (binding.receivedWord.compare_exchange_weak (stored, makeValueWord (generation, count, value7)))
            return;
    }
}

//==============================================================================
int MidiLearnManager::findBindingIndex (const juce::String& parameterId) const
{
    if (! tableValid || parameterId.isEmpty())
        return -1;

    // A linear search by string, used for edits, queries and restores but not on the audio path. A
    // parameter of learn kind 0 gets -1, like an unknown id.
    for (int i = 0; i < bindingCount; ++i)
        if (bindings[(size_t) i].parameterId == parameterId)
            return bindings[(size_t) i].learnKind != 0 ? i : -1;

    return -1;
}

// The audio thread calls this too, so it reads just what was fixed at construction and the live
// parameter values. For a grain parameter the answer can change between two calls.
bool MidiLearnManager::isBindingLearnable (int index) const
{
    if (! isValidIndex (index))
        return false;

    // learnKind is the kind table's answer for the id, taken once at construction.
    const auto& binding = bindings[(size_t) index];

    if (binding.learnKind == 0)
        return false;

    // A grain parameter is learnable only while its oscillator plays its sample in grain mode.
    if (binding.grainOscillator == 0)
        return true;

    const auto o = binding.grainOscillator - 1;
    return engineTypeValues[o] != nullptr && grainEnableValues[o] != nullptr
           && std::lround (engineTypeValues[o]->load()) == 2 && grainEnableValues[o]->load() >= 0.5f;
}

MidiLearnManager::BindingInfo
    MidiLearnManager::getBindingInfo (const juce::String& parameterId) const
{
    const auto index = findBindingIndex (parameterId);
    BindingInfo info;

    // A parameter that is not learnable at the moment gets the default info, even if a controller
    // is still bound to it.
    if (! isBindingLearnable (index))
        return info;

    const auto keyWord = bindings[(size_t) index].keyWord.load();
    const auto key = keyOf (keyWord);
    const auto token = learnToken.load();
    info.valid = true;
    info.generation = generationOfKey (keyWord);
    info.pending = token != 0 && indexOfToken (token) == index;

    if (key != kUnboundKey)
    {
        info.learned = true;
        info.channel = key / 120 + 1;
        info.controller = key % 120;
    }

    return info;
}

bool MidiLearnManager::armLearn (const juce::String& parameterId)
{
    const auto index = findBindingIndex (parameterId);

    // A state operation or shutdown in progress also refuses the learn; it is not queued.
    if (! isBindingLearnable (index) || ! tryEnterReader())
        return false;

    const auto token = (std::uint64_t) index + (std::uint64_t) nextLearnGeneration() * (std::uint64_t) kMaxBindings;
    // The token goes first: the audio thread may answer the request at once, and
    // commitCapturedLearn discards a capture that does not match the pending token. Storing it
    // also replaces a learn armed earlier.
    learnToken.store (token);
    learnRequest.store (token);
    leaveReader();
    keepTicking();
    return true;
}

void MidiLearnManager::cancelLearn()
{
    if (! tryEnterReader())
        return;

    // A capture already made stays in place; with the token at 0 the next commit just marks it
    // consumed.
    learnToken.store (0);
    learnRequest.store (0);
    leaveReader();
}

bool MidiLearnManager::removeBinding (const juce::String& parameterId)
{
    // isBindingLearnable is not asked, so a grain binding can be removed while its oscillator is
    // out of grain mode. The result is true even when no controller was bound, since the exchange
    // still moves the generation on.
    const auto index = findBindingIndex (parameterId);

    if (index < 0 || ! tryEnterReader())
        return false;

    auto& binding = bindings[(size_t) index];
    auto keyWord = binding.keyWord.load();
    endBindingGesture (binding);

    // The binding is unbound only when nothing rebound it meanwhile; its value words follow
    // only a successful exchange, so a binding learned in between keeps its values.
    const auto generation = nextGeneration (generationOfKey (keyWord));
    const auto removed = binding.keyWord.compare_exchange_strong (keyWord, makeKeyWord (kUnboundKey, generation));

    if (removed)
    {
        // The index lists only what is still bound; a listing left until then costs a key check.
        {
            const std::lock_guard<std::mutex> lock (keyIndexLock);
            publishCurrentKeys (nullptr, kUnboundKey);
        }

        binding.receivedWord.store (makeValueWord (generation, 0, 0));
        binding.appliedWord = makeValueWord (generation, 0, 0);
        auto token = learnToken.load();

        // Drops a pending learn for this binding; one for another parameter is left alone.
        if (token != 0 && indexOfToken (token) == index && learnToken.compare_exchange_strong (token, 0))
            learnRequest.store (0);
    }

    leaveReader();

    if (removed && onBindingsEdited)
        onBindingsEdited();

    return removed;
}

int MidiLearnManager::getBindingKey (int index) const
{
    return isValidIndex (index) ? keyOf (bindings[(size_t) index].keyWord.load()) : kUnboundKey;
}

std::uint32_t MidiLearnManager::getBindingGeneration (int index) const
{
    return isValidIndex (index) ? generationOfKey (bindings[(size_t) index].keyWord.load()) : 0u;
}

//==============================================================================
bool MidiLearnManager::tryEnterReader()
{
    // Entering does not wait: a caller turned away gives up its work. Readers here include callers
    // that change bindings, such as armLearn and removeBinding.
    if (stopping.load() || shutDown.load() || writerCount.load() != 0)
        return false;

    // Counting in and then checking again closes the gap after the first check. A writer raises
    // writerCount before it calls waitForReaders, so at least one side sees the other.
    readerCount.fetch_add (1);

    // A writer that came in meanwhile waits for this reader: step back out.
    if (stopping.load() || shutDown.load() || writerCount.load() != 0)
    {
        leaveReader();
        return false;
    }

    return true;
}

void MidiLearnManager::leaveReader()
{
    {
        // Lowered under the mutex so the drop cannot fall between the waiter's test of the count
        // and its sleep, where the notification would be lost.
        const std::lock_guard<std::mutex> lock (readerMutex);
        readerCount.fetch_sub (1);
    }
    readersLeft.notify_all();
}

void MidiLearnManager::waitForReaders()
{
    // Newcomers must be kept out first by raising writerCount or stopping, or the count may not
    // settle at 0. A thread counted as a reader itself would wait forever.
    std::unique_lock<std::mutex> lock (readerMutex);
    readersLeft.wait (lock, [this]
                      { return readerCount.load() == 0; });
}

//==============================================================================
void MidiLearnManager::enterStateOperation (bool changesState)
{
    // Counters rather than flags, so operations can overlap. With changesState false the audio
    // thread goes on storing values; with true, handleIncomingMidi drops them until the operation
    // leaves.
    writerCount.fetch_add (1);

    if (changesState)
        audioSuspendCount.fetch_add (1);
}

void MidiLearnManager::markStateChanging()
{
    // For an operation entered with changesState false that comes to change the state after all.
    // Its leaveStateOperation must then be given true, or incoming MIDI stays suspended.
    audioSuspendCount.fetch_add (1);
}

void MidiLearnManager::leaveStateOperation (bool countedAsChange)
{
    if (countedAsChange)
        audioSuspendCount.fetch_sub (1);

    writerCount.fetch_sub (1);
}

bool MidiLearnManager::isApplyingValuesOnThisThread() const
{
    return activeMidiLearnManager == this;
}

void MidiLearnManager::endPendingGestures()
{
    if (openGestures.load() == 0)
        return;

    // From a host thread the gestures are ended on the message thread; the wait is bounded, since the
    // message thread may itself be waiting for this thread (an unbounded wait would deadlock). A call that
    // runs late finds the gestures already closed or closes them then.
    if (! OMBRIX::Platform::callOnMessageThreadWithin ([this, alive = liveness]
                                                       {
                                                           const std::lock_guard<std::mutex> lock (alive->lock);

                                                           if (alive->alive)
                                                               endOpenGestures(); },
                                                       kGestureWaitTimeoutMs, gestureWait))
        juce::Logger::writeToLog ("MIDI learn: the message thread did not end the open gestures in time.");
}

void MidiLearnManager::endOpenGestures()
{
    for (int i = 0; i < bindingCount; ++i)
        endBindingGesture (bindings[(size_t) i]);
}

void MidiLearnManager::endBindingGesture (Binding& binding)
{
    if (! binding.gestureOpen || binding.parameter == nullptr)
        return;

    // Cleared before the call, so a listener that leads back here finds the gesture closed and
    // does not end it twice.
    binding.gestureOpen = false;
    openGestures.fetch_sub (1);
    const ScopedActiveManager marker (this);
    binding.parameter->endChangeGesture();
}

//==============================================================================
void MidiLearnManager::rebind (Binding& binding, int key)
{
    const std::lock_guard<std::mutex> lock (keyIndexLock);

    // The index lists the binding under its new controller before the binding says so, so the audio
    // thread never misses a value sent under the new generation.
    if (key != keyOf (binding.keyWord.load()))
        publishCurrentKeys (&binding, key);

    // Runs for an unchanged key as well: the listing already stands, and just the generation moves
    // on.
    storeKey (binding, key);
}

// Expects one key per binding. Even a binding that keeps its key gets a new generation, so values
// stamped earlier become stale.
void MidiLearnManager::rebindAll (const std::vector<int>& keys)
{
    const std::lock_guard<std::mutex> lock (keyIndexLock);
    keyIndex->publish (keys);

    for (int i = 0; i < bindingCount; ++i)
        storeKey (bindings[(size_t) i], keys[(size_t) i]);
}

// Callers hold keyIndexLock, since publishedKeys is a shared buffer and the index takes one writer
// at a time. The changed binding's future key is passed in because its key word still holds the
// old one.
void MidiLearnManager::publishCurrentKeys (const Binding* changed, int changedKey)
{
    for (int i = 0; i < bindingCount; ++i)
    {
        const auto& binding = bindings[(size_t) i];
        publishedKeys[(size_t) i] = &binding == changed ? changedKey : keyOf (binding.keyWord.load());
    }

    keyIndex->publish (publishedKeys);
}

void MidiLearnManager::storeKey (Binding& binding, int key)
{
    const auto generation = nextGeneration (generationOfKey (binding.keyWord.load()));

    if (key != kUnboundKey)
    {
        anyBound.store (true);
        keepTicking();
    }

    // Received and applied words start equal under the new generation, so nothing is due until a
    // value is received or posted.
    binding.keyWord.store (makeKeyWord (key, generation));
    binding.receivedWord.store (makeValueWord (generation, 0, 0));
    binding.appliedWord = makeValueWord (generation, 0, 0);
}

void MidiLearnManager::postValue (Binding& binding, int value7)
{
    const auto generation = generationOfKey (binding.keyWord.load());
    // Count 1 sets this word apart from the fresh one with count 0, so even a posted value of 0
    // gets applied.
    binding.receivedWord.store (makeValueWord (generation, 1, juce::jlimit (0, 127, value7)));
}

std::uint32_t MidiLearnManager::nextLearnGeneration()
{
    auto generation = learnGeneration.fetch_add (1) + 1;

    // Generation 0 is skipped when the counter wraps: with binding index 0 it would give token 0,
    // which means no learn.
    while (generation == 0)
        generation = learnGeneration.fetch_add (1) + 1;

    return generation;
}

void MidiLearnManager::dropInFlightValues()
{
    // Cancels a learn at whatever stage, then rebinds the table to the keys it already has: the
    // bindings stay, and values still on their way become stale.
    learnRequest.store (0);
    learnToken.store (0);
    learnCapture.store (0);
    learnCaptureConsumed = 0;

    std::vector<int> keys ((size_t) bindingCount);

    for (int i = 0; i < bindingCount; ++i)
        keys[(size_t) i] = keyOf (bindings[(size_t) i].keyWord.load());

    rebindAll (keys);
}

void MidiLearnManager::restoreFromTree (const juce::ValueTree& map)
{
    // A binding the map does not mention ends up unbound, so an empty map clears the table. If a
    // parameterId is repeated, the last accepted entry decides the key.
    std::vector<int> keys ((size_t) bindingCount, kUnboundKey);
    std::vector<int> pending ((size_t) bindingCount, -1);
    juce::ValueTree pendingLearn;

    for (const auto& child : map)
    {
        if (child.hasType ("Binding"))
        {
            const auto index = findBindingIndex (child.getProperty ("parameterId").toString());
            // The defaults 0 and -1 lie outside the accepted ranges, so an entry without a channel
            // or controller is skipped.
            const auto channel = (int) child.getProperty ("channel", 0);
            const auto controller = (int) child.getProperty ("cc", -1);

            if (index < 0 || channel < 1 || channel > 16 || controller < 0 || controller > 119)
                continue;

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

    rebindAll (keys);

    // Posted after rebindAll, which resets the value words. isBindingLearnable reads the live
    // parameters, so a grain binding keeps its pending value only if its oscillator is in grain
    // mode by now.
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

    // Rebuilds the learn as already captured: a new token, a matching capture and no request, so a
    // tick can commit it without another controller message.
    const auto tokenWord = (std::uint64_t) index + (std::uint64_t) nextLearnGeneration() * (std::uint64_t) kMaxBindings;
    learnToken.store (tokenWord);
    learnRequest.store (0);
    learnCaptureConsumed = 0;
    learnCapture.store (makeCapture (value7, keyFor (channel, controller), tokenWord));
    keepTicking();
}

void MidiLearnManager::writeToTree (juce::ValueTree& state) const
{
    // Walks backwards because removing a child shifts those after it.
    for (int i = state.getNumChildren(); --i >= 0;)
        if (state.getChild (i).hasType (kMidiLearnMapType))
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
        child.setProperty ("channel", key / 120 + 1, nullptr);
        child.setProperty ("cc", key % 120, nullptr);

        // A value received but not yet applied is saved with its binding, so a restore can still
        // deliver it.
        if (isBindingLearnable (i) && received != applied && generationOfValue (received) == generationOfKey (keyWord))
            child.setProperty ("pendingValue7", valueOf (received), nullptr);

        map.appendChild (child, nullptr);
    }

    // A learn the audio thread captured but the timer has not committed yet.
    const auto capture = learnCapture.load();
    // A learn still waiting for its controller has no matching capture and is not saved.
    const auto tokenWord = learnToken.load();
    const auto captureToken = capture >> 18;
    const auto index = indexOfToken (tokenWord);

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

    // Appended even when empty; restoreFromTree reads an empty map as no bindings.
    state.appendChild (map, nullptr);
}
} // namespace OMBRIX::Processor
