/*
    ParameterLayoutTables: what every instance makes its parameters and its
    parameter listeners from, built once per process: the specs of the
    layout's 2219 parameters (with the shared choice lists inside them), the
    2066 listened ids and the places they hold, each id's place in the
    layout (a hash lookup where the value-tree state's search by id costs
    thousands of instructions), what MIDI learn makes of each id and the EQ
    lane parameters' ids. Each processor holds the process's tables for its
    life (ProcessShared), so a host that scans the plug-in or opens many
    instances builds them once, and the parameters of every instance share
    their id, name and choice strings. Read-only once built; any thread.
*/
#pragma once

#include "processor/parameters/ParameterList.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace OMBRIX::Processor
{
class ParameterLayoutTables
{
public:
    /** Builds the specs and the listened ids. */
    ParameterLayoutTables();
    ~ParameterLayoutTables();

    /** The tables every processor of the process shares; any thread. */
    static std::shared_ptr<const ParameterLayoutTables> acquire();

    /** The full layout in creation order. */
    const OMBRIX::Parameters::ParameterSpecList specs;

    /** The ids the processor listens to, each once. */
    const juce::StringArray listenedIds;

    /** The place of the parameter with this id in specs, or -1. */
    int indexOf (const juce::String& parameterId) const noexcept;

    /** What MIDI learn makes of a parameter's id. */
    struct MidiLearnTarget
    {
        int kind = 0;               ///< the learn slot kind; 0: not learnable
        size_t grainOscillator = 0; ///< 1 or 2 for that oscillator's grain parameters, else 0
    };

    /** One per parameter, in the order of specs. */
    const std::vector<MidiLearnTarget> midiLearnTargets;

    /** One per parameter, in the order of specs: whether its id is one of listenedIds. */
    const std::vector<bool> listened;

    /** The EQ lane parameters' ids, lane by lane, each lane in the order of kOeqParamSpecs. */
    const juce::StringArray oeqLaneIds;

private:
    const std::unordered_map<juce::String, int> indices;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterLayoutTables)
};
} // namespace OMBRIX::Processor
