// The relay that listens on the parameter objects passes a listened
// parameter's change on exactly as the value-tree state's per-id listeners
// hear it (the first notification, then only a moved plain value, the
// state's raw value already stored), every notification and gesture of any
// parameter to the other target, and nothing before connect() or after
// detach().
#include <gtest/gtest.h>

#include "processor/ParameterListenerRelay.h"
#include "processor/parameters/ParameterLayoutTables.h"
#include "support/SilentProcessor.h"

#include <thread>
#include <utility>
#include <vector>

using namespace OMBRIX::Processor;

namespace
{
using Change = std::pair<juce::String, float>;

// Records what arrives through one route, and the state's raw value at the time.
struct ChangeLog : juce::AudioProcessorValueTreeState::Listener
{
    explicit ChangeLog (juce::AudioProcessorValueTreeState& stateToRead) : state (stateToRead) {}

    void parameterChanged (const juce::String& id, float value) override
    {
        const juce::ScopedLock sl (lock);
        changes.emplace_back (id, value);
        rawAtCall.push_back (state.getRawParameterValue (id)->load());
    }

    std::vector<Change> get() const
    {
        const juce::ScopedLock sl (lock);
        return changes;
    }

    juce::AudioProcessorValueTreeState& state;
    juce::CriticalSection lock;
    std::vector<Change> changes;
    std::vector<float> rawAtCall;
};

struct EveryChangeLog : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { ++values; }
    void parameterGestureChanged (int, bool starting) override { gestures.push_back (starting); }

    std::atomic<int> values { 0 };
    std::vector<bool> gestures;
};

struct RelayHost : OMBRIX::Testing::SilentProcessor
{
    RelayHost()
        : SilentProcessor ("relay host"),
          relay (*tables),
          parameters (*this, nullptr, "PARAMS_V2", layout())
    {
    }

    ~RelayHost() override
    {
        relay.detach();

        if (referenceRegistered)
            for (const auto& id : tables->listenedIds)
                parameters.removeParameterListener (id, &reference);
    }

    juce::AudioProcessorValueTreeState::ParameterLayout layout()
    {
        auto list = createParameters (tables->specs);
        relay.listenTo (list);
        return { list.begin(), list.end() };
    }

    // The relay and, for comparison, the value-tree state's own per-id listeners start together.
    void connect()
    {
        relay.connect (every, relayed);

        for (const auto& id : tables->listenedIds)
            parameters.addParameterListener (id, &reference);

        referenceRegistered = true;
    }

    void setPlain (const juce::String& id, float plain)
    {
        auto* parameter = parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    }

    std::shared_ptr<const ParameterLayoutTables> tables = ParameterLayoutTables::acquire();
    ParameterListenerRelay relay;
    juce::AudioProcessorValueTreeState parameters;
    ChangeLog relayed { parameters }, reference { parameters };
    EveryChangeLog every;
    bool referenceRegistered = false;
};
} // namespace

TEST (ParameterListenerRelay, PassesOnExactlyWhatPerIdListenersHear)
{
    RelayHost host;
    host.connect();

    struct Write
    {
        const char* id;
        float plain;
        bool onAnotherThread;
    };

    // A first notification at the default, a repeat, moves, a choice value that snaps to the one it
    // has, an unlistened id, and host automation from another thread.
    const Write writes[] = {
        { "FILTER1_CUTOFF", host.parameters.getParameter ("FILTER1_CUTOFF")->convertFrom0to1 (host.parameters.getParameter ("FILTER1_CUTOFF")->getDefaultValue()), false },
        { "FILTER1_CUTOFF", 2500.0f, false },
        { "FILTER1_CUTOFF", 2500.0f, false },
        { "OSC1_UNISON_MODE", 1.0f, false },
        { "OSC1_UNISON_MODE", 1.2f, false },
        { "DELAY_RHYTHM", 1.0f, false },
        { "OSC2_WT_TABLE", 4.0f, true },
        { "OSC2_WT_TABLE", 4.0f, true },
        { "FILTER1_CUTOFF", 300.0f, true },
    };

    for (const auto& write : writes)
    {
        if (write.onAnotherThread)
            std::thread ([&]
                         { host.setPlain (write.id, write.plain); })
                .join();
        else
            host.setPlain (write.id, write.plain);
    }

    EXPECT_EQ (host.every.values.load(), (int) std::size (writes));
    ASSERT_EQ (host.relayed.get(), host.reference.get());
    EXPECT_EQ (host.relayed.get().size(), 5u); // cutoff thrice, unison mode once, the table once

    // The state had stored the value before the relay passed it on.
    for (size_t i = 0; i < host.relayed.changes.size(); ++i)
        EXPECT_EQ (host.relayed.rawAtCall[i], host.relayed.changes[i].second) << host.relayed.changes[i].first;
}

TEST (ParameterListenerRelay, PassesNothingBeforeConnectOrAfterDetachButAnEarlyNotificationCountsAsTheFirst)
{
    RelayHost host;

    host.setPlain ("FILTER1_CUTOFF", 2500.0f);
    EXPECT_EQ (host.every.values.load(), 0);

    host.connect();
    host.setPlain ("FILTER1_CUTOFF", 2500.0f); // no longer the first: neither route passes it on
    host.setPlain ("FILTER1_CUTOFF", 800.0f);

    const std::vector<Change> expected { { "FILTER1_CUTOFF", 800.0f } };
    EXPECT_EQ (host.relayed.get(), expected);
    EXPECT_EQ (host.reference.get(), expected);

    auto* cutoff = host.parameters.getParameter ("FILTER1_CUTOFF");
    cutoff->beginChangeGesture();
    cutoff->endChangeGesture();
    EXPECT_EQ (host.every.gestures, (std::vector<bool> { true, false }));

    host.relay.detach();
    host.setPlain ("FILTER1_CUTOFF", 900.0f);
    cutoff->beginChangeGesture();
    cutoff->endChangeGesture();
    EXPECT_EQ (host.relayed.get(), expected);
    EXPECT_EQ (host.every.values.load(), 2);
    EXPECT_EQ (host.every.gestures.size(), 2u);
}
