/*
 * Re-applies an oscillator's current mutation once its settings have stopped changing. schedule()
 * starts a delayed call, and only the latest one goes on to apply(), which can also be called
 * directly. apply() builds a text signature from the parameters and state properties, compares it
 * with the last one recorded and, if it differs, queues a job on the TableMutation. The counter
 * and the recorded signature are plain members without a lock, so scheduling, the delayed call and
 * destruction belong on one thread.
 */
#include "ui/oscillators/AutoMutation.h"

#include "processor/wavetables/TableMutation.h"

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
namespace
{
float rawValue (const juce::AudioProcessorValueTreeState& parameters, const juce::String& id, float fallback)
{
    const auto* raw = parameters.getRawParameterValue (id);
    return raw != nullptr ? raw->load() : fallback;
}

juce::String forgeModeId (int oscillator)
{
    return "osc" + juce::String (oscillator) + "_forge_mode";
}
} // namespace

AutoMutation::AutoMutation (TableMutation& m, const juce::AudioProcessorValueTreeState& p, int o, std::function<bool()> a, Timing t)
    : mutation (m), parameters (p), oscillator (o), applicable (std::move (a)), timing (std::move (t)),
      self (std::make_shared<AutoMutation*> (this))
{
}

AutoMutation::~AutoMutation() = default;

double AutoMutation::nowMs() const
{
    return timing.nowMs ? timing.nowMs() : juce::Time::getMillisecondCounterHiRes();
}

bool AutoMutation::isForgeMode() const
{
    return rawValue (parameters, forgeModeId (oscillator), 0.0f) > 0.5f;
}

juce::String AutoMutation::signatureOf (const juce::AudioProcessorValueTreeState& parameters, int oscillator)
{
    const auto& state = parameters.state;
    const auto id = [oscillator] (const char* suffix)
    { return "OSC" + juce::String (oscillator) + suffix; };
    // The same test as isForgeMode(), which picks the job in apply(): if the two differed, the
    // signature would describe one mode while the other was mutated.
    const auto forge = rawValue (parameters, forgeModeId (oscillator), 0.0f) > 0.5f;
    const auto mutated = (bool) state.getProperty (id ("_IS_MUTATED"), false);
    const juce::Identifier seedId (id (forge ? "_FORGE_MUTATE_SEED" : "_MUTATE_SEED"));
    // A seed of 0 counts as none. Outside Forge mode a seed also counts only while the table is
    // mutated: with seed 42 left over, _IS_MUTATED false and table 3, the seed part reads
    // "auto_bootstrap:table:3".
    const auto hasSeed = state.hasProperty (seedId) && (juce::int64) state.getProperty (seedId) != 0 && (forge || mutated);

    juce::String source;
    if (forge)
        source = "forge:" + juce::String (state.getProperty (id ("_FORGE_JSON")).toString().hashCode64());
    else if (mutated && state.hasProperty (id ("_MUTATE_SRC_TABLE")))
        source = "table:" + state.getProperty (id ("_MUTATE_SRC_TABLE")).toString();
    else
        source = "table:" + juce::String ((int) rawValue (parameters, id ("_WT_TABLE"), 0.0f));

    // Before the first Mutate stores a seed, the processor derives one from the source: the
    // signature names that source, so the re-application after it (with the stored seed) runs again.
    const auto seed = hasSeed ? state.getProperty (seedId).toString() : "auto_bootstrap:" + source;
    // Fixed decimals give equal values equal text: 0.5 becomes "0.5000000".
    const auto fixed = [&parameters] (const juce::String& parameterId, float fallback)
    { return juce::String ((double) rawValue (parameters, parameterId, fallback), 7); };
    return "osc=" + juce::String (oscillator) + "|forge=" + (forge ? "1" : "0") + "|dna=0|mode="
           + juce::String ((int) rawValue (parameters, id ("_MUTATE_MODE"), 0.0f)) + "|amt=" + fixed (id ("_MUTATE_AMOUNT"), 0.0f)
           + "|a=" + fixed (id ("_MUTATE_SMF_DENSITY"), 1.0f) + "|b=" + fixed (id ("_MUTATE_SMF_DECAY"), 1.0f)
           + "|c=" + fixed (id ("_MUTATE_SMF_GAIN"), 1.0f) + "|seed=" + seed + "|" + source;
}

juce::String AutoMutation::signature() const
{
    if ((oscillator != 1 && oscillator != 2) || (applicable && ! applicable()) || ! mutation.isAutoMutateEnabled (oscillator))
        return {};
    return signatureOf (parameters, oscillator);
}

void AutoMutation::schedule (int delayMs)
{
    // Returning before the counter moves leaves a call already waiting in force; signature() tests
    // the same conditions again when it runs.
    if ((oscillator != 1 && oscillator != 2) || (applicable && ! applicable()) || ! mutation.isAutoMutateEnabled (oscillator))
        return;
    // With a delay of 160 ms, calls at 0 and 100 ms take numbers 1 and 2: at 160 ms the first
    // finds the counter at 2 and does nothing, at 260 ms the second applies.
    const auto due = ++generation;
    std::weak_ptr<AutoMutation*> weak = self;
    auto call = [weak, due]
    {
        // lock() keeps only the shared pointer cell alive, not the object it points to.
        if (auto alive = weak.lock(); alive != nullptr && (*alive)->generation == due)
            (*alive)->apply();
    };
    if (timing.callAfter)
        timing.callAfter (delayMs, std::move (call));
    else
        juce::Timer::callAfterDelay (delayMs, std::move (call));
}

bool AutoMutation::apply()
{
    // Taken before the job is queued, so the settings recorded below are those the decision was
    // made on, even if queuing changes the state.
    const auto next = signature();
    if (next.isEmpty() || next == lastSignature)
        return false;
    const auto queued = isForgeMode() ? mutation.mutateOscillatorForgeTable (oscillator, true)
                                      : mutation.mutateOscillatorWavetable (oscillator, true);
    if (! queued)
        return false; // nothing recorded: the next change with these settings tries again
    lastSignature = next;
    lastApplyMs = nowMs();
    // Called last, so the callback already sees the new signature and time.
    if (onApplied)
        onApplied();
    return true;
}
} // namespace OMBRIX::UI
