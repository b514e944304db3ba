/*
    A prepared processor (ProcessorFixture) with what the arpeggiator page's
    tests watch: every parameter's gestures and writes in order, the named
    undo steps the page opens and closes, a way to make the arpeggiator
    trigger by playing a held chord through it, and an activity clock that
    ticks by itself and never rests, for the page's animated views.
*/
#pragma once

#include "support/GuiHarness.h"
#include "support/ProcessorFixture.h"
#include "ui/arp/ArpParameterEdits.h"
#include "ui/visualisers/ClockFrames.h"

#include <string>
#include <vector>

class ArpPageFixture : public ProcessorFixture, private juce::AudioProcessorParameter::Listener
{
protected:
    /** One parameter event: 'b' gesture begin, 's' set (with the normalised value), 'e' gesture
        end, with the parameter's id. */
    struct Event
    {
        char kind;
        juce::String id;
        float value = 0.0f;
    };

    void SetUp() override;
    void TearDown() override;

    /** Undo-step hooks that record "begin <name>" and "end". */
    OMBRIX::UI::ArpUndoSteps recordingUndoSteps();

    /** The native value of a parameter. */
    float native (const juce::String& id) const;

    /** The events of one kind, or of all kinds with 0. */
    std::vector<Event> eventsOf (char kind) const;

    /** Whether every gesture begun on a parameter was ended, and every set happened inside one. */
    bool gesturesBalanced() const;

    /** Switches the arpeggiator on, holds a chord and renders until a step has sounded. */
    void playUntilAStepSounds();

    std::vector<Event> events;
    std::vector<std::string> undoLog;
    OMBRIX::Testing::GuiHarness harness;
    std::unique_ptr<OMBRIX::UI::ActivityClock> clock = OMBRIX::UI::makeAwakeClock();

private:
    void parameterValueChanged (int index, float) override;
    void parameterGestureChanged (int index, bool starting) override;
    juce::String idOf (int index) const;
};
