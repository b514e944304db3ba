#include "processor/parameters/ParameterLayoutTables.h"

#include "engine/fx/MidiLearnSlots.h"
#include "platform/ProcessShared.h"
#include "processor/parameters/ListenedParameterIds.h"
#include "processor/parameters/ParameterLayoutBuilder.h"

namespace
{
std::unordered_map<juce::String, int> indexSpecs (const ParameterSpecList& specs)
{
    std::unordered_map<juce::String, int> indices;
    indices.reserve (specs.size());

    for (size_t i = 0; i < specs.size(); ++i)
        indices.emplace (specs[i].id, (int) i);

    return indices;
}

std::vector<ParameterLayoutTables::MidiLearnTarget> findMidiLearnTargets (const ParameterSpecList& specs)
{
    std::vector<ParameterLayoutTables::MidiLearnTarget> targets;
    targets.reserve (specs.size());

    for (const auto& spec : specs)
    {
        ParameterLayoutTables::MidiLearnTarget target;
        target.kind = OMBRIX::Fx::midiLearnSlotForParamId (spec.id);
        target.grainOscillator = spec.id.startsWith ("OSC1_GRAIN_") ? 1 : spec.id.startsWith ("OSC2_GRAIN_") ? 2
                                                                                                             : 0;
        targets.push_back (target);
    }

    return targets;
}
} // namespace

ParameterLayoutTables::ParameterLayoutTables()
    : specs (buildParameterSpecs()),
      listenedIds (buildListenedParameterIds()),
      midiLearnTargets (findMidiLearnTargets (specs)),
      indices (indexSpecs (specs))
{
}

ParameterLayoutTables::~ParameterLayoutTables() = default;

int ParameterLayoutTables::indexOf (const juce::String& parameterId) const noexcept
{
    const auto found = indices.find (parameterId);
    return found != indices.end() ? found->second : -1;
}

std::shared_ptr<const ParameterLayoutTables> ParameterLayoutTables::acquire()
{
    return OMBRIX::ProcessShared<ParameterLayoutTables>::acquire();
}
