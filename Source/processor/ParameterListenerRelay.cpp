/*
 * Stands as the one listener on each parameter and passes changes on to two targets set by
 * connect. The first target gets every value change, still normalised, and every gesture; the
 * second gets only parameters marked as listened, as id and plain value, when that value moves.
 * listenTo must run once before values can reach the second target, and detach must run before
 * destruction.
 */
#include "processor/ParameterListenerRelay.h"

#include "processor/parameters/ParameterLayoutTables.h"

namespace OMBRIX::Processor
{
ParameterListenerRelay::ParameterListenerRelay (const ParameterLayoutTables& tablesToUse)
    : tables (tablesToUse),
      listenedValues (std::make_unique<ListenedValue[]> (tablesToUse.specs.size()))
{
}

ParameterListenerRelay::~ParameterListenerRelay()
{
    // The parameters outlive the relay only when their owner detached it first.
    jassert (listenedTo.empty());
}

void ParameterListenerRelay::listenTo (const ParameterList& parameters)
{
    // The parameter index also subscripts the listened flags and the stored values, which are
    // sized from the specs, so the two counts must match.
    jassert (listenedTo.empty() && parameters.size() == tables.specs.size());
    listenedTo.reserve (parameters.size());

    for (const auto& parameter : parameters)
    {
        listenedTo.push_back (parameter.get());
        parameter->addListener (this);
    }
}

void ParameterListenerRelay::connect (juce::AudioProcessorParameter::Listener& everyChange,
                                      juce::AudioProcessorValueTreeState::Listener& listenedChange)
{
    everyTarget.store (&everyChange);
    listenedTarget.store (&listenedChange);
}

void ParameterListenerRelay::detach()
{
    // Clearing the targets first means a change arriving while the listeners are being removed
    // finds no target and goes nowhere.
    everyTarget.store (nullptr);
    listenedTarget.store (nullptr);

    for (auto* parameter : listenedTo)
        parameter->removeListener (this);

    listenedTo.clear();
}

juce::RangedAudioParameter* ParameterListenerRelay::parameterAt (int parameterIndex) const noexcept
{
    if (parameterIndex < 0 || (size_t) parameterIndex >= listenedTo.size())
        return nullptr;

    // The processor's parameters are the layout's, in its order.
    auto* parameter = listenedTo[(size_t) parameterIndex];
    jassert (parameter->getParameterIndex() == parameterIndex);
    return parameter;
}

void ParameterListenerRelay::parameterValueChanged (int parameterIndex, float newValue)
{
    if (auto* every = everyTarget.load())
        every->parameterValueChanged (parameterIndex, newValue);

    auto* parameter = parameterAt (parameterIndex);

    if (parameter == nullptr || ! tables.listened[(size_t) parameterIndex])
        return;

    // As the value-tree state decides it: its plain value, passed on the first time and then when it moved.
    auto& listened = listenedValues[(size_t) parameterIndex];
    const auto plain = parameter->convertFrom0to1 (parameter->getValue());

    // Comparing plain values drops moves that snap to the same step: over 0 to 10 in steps of 1,
    // normalised 0.52 and then 0.54 both give 5, so the second is not passed on.
    if (listened.plain.load() == plain && listened.notified.load())
        return;

    listened.plain.store (plain);

    if (auto* target = listenedTarget.load())
        target->parameterChanged (parameter->paramID, plain);

    listened.notified.store (true);
}

void ParameterListenerRelay::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    if (auto* every = everyTarget.load())
        every->parameterGestureChanged (parameterIndex, gestureIsStarting);
}
} // namespace OMBRIX::Processor
