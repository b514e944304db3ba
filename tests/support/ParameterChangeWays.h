/*
    The ways one parameter changes in a session, for the tests that check
    that a view draws the new value after each: the control a player moves
    (a knob dragged, a switch clicked), undo and redo, the host's automation
    from its own thread and the load of a preset that holds another value.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

namespace OMBRIX::Processor
{
class TarnwickAudioProcessor;
}

namespace OMBRIX::Testing
{
class GuiHarness;

/** One way, by name. */
struct ParameterChangeWay
{
    const char* name;
    std::function<void()> change;
};

/** What the ways move and where to. */
struct ParameterChangeTarget
{
    OMBRIX::Processor::TarnwickAudioProcessor& processor;
    GuiHarness& gui;
    std::function<juce::RangedAudioParameter&()> parameter;
    std::function<juce::Component&()> control; ///< a slider, dragged 120 px up, or a button, clicked
    float automatedTo, loadedTo;               ///< plain values the host's automation and the preset give it
};

/** The control's move, undo, redo, the host's automation and a preset load, in that order. */
std::vector<ParameterChangeWay> parameterChangeWays (const ParameterChangeTarget& target);
} // namespace OMBRIX::Testing
