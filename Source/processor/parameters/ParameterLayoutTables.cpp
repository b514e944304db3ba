/*
 * Derives lookup tables from the parameter specs: positions by id, listened flags and MIDI-learn
 * targets, next to the listened ids and the OEQ lane ids. Flags and targets hold one entry per
 * spec in spec order, so a position from indexOf selects the matching entry in both. The
 * constructor fills everything, and acquire hands the result out as a shared read-only object.
 */
#include "processor/parameters/ParameterLayoutTables.h"

#include "engine/EngineConstants.h"
#include "engine/fx/MidiLearnSlots.h"
#include "platform/ProcessShared.h"
#include "processor/parameters/ListenedParameterIds.h"
#include "engine/parameters/OeqLaneParameters.h"
#include "processor/parameters/ParameterLayoutBuilder.h"

#include <unordered_set>

namespace OMBRIX::Processor
{
using namespace OMBRIX::Parameters;

using namespace OMBRIX;

namespace
{
std::unordered_map<juce::String, int> indexSpecs (const ParameterSpecList& specs)
{
    std::unordered_map<juce::String, int> indices;
    indices.reserve (specs.size());

    // emplace keeps the first position should an id occur twice.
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
        // Decided by the id's prefix alone: OSC2_GRAIN_SPRAY gives 2, while MOD1_GRAIN_DST has
        // neither prefix and gives 0.
        target.grainOscillator = spec.id.startsWith ("OSC1_GRAIN_") ? 1 : spec.id.startsWith ("OSC2_GRAIN_") ? 2
                                                                                                             : 0;
        targets.push_back (target);
    }

    return targets;
}

std::vector<bool> findListened (const ParameterSpecList& specs, const juce::StringArray& listenedIds)
{
    const std::unordered_set<juce::String> ids (listenedIds.begin(), listenedIds.end());
    std::vector<bool> listened;
    listened.reserve (specs.size());

    // An entry is added for unlistened specs too, which keeps the flags aligned with the specs.
    for (const auto& spec : specs)
        listened.push_back (ids.count (spec.id) > 0);

    return listened;
}

juce::StringArray buildOeqLaneIds()
{
    juce::StringArray ids;

    for (int lane = 0; lane < kNumFxLanes; ++lane)
        for (const auto& spec : kOeqParamSpecs)
            ids.add (oeqLaneParameterId (lane, spec.key));

    return ids;
}
} // namespace

// Members are initialised in the order the class declares them, whatever the order here. specs has
// to come before the targets, flags and indices that read it, and listenedIds before listened.
ParameterLayoutTables::ParameterLayoutTables()
    : specs (buildParameterSpecs()),
      listenedIds (buildListenedParameterIds()),
      midiLearnTargets (findMidiLearnTargets (specs)),
      listened (findListened (specs, listenedIds)),
      oeqLaneIds (buildOeqLaneIds()),
      indices (indexSpecs (specs))
{
}

ParameterLayoutTables::~ParameterLayoutTables() = default;

int ParameterLayoutTables::indexOf (const juce::String& parameterId) const noexcept
{
    const auto found = indices.find (parameterId);
    // An unknown id gives -1, so callers must test the result before indexing with it.
    return found != indices.end() ? found->second : -1;
}

std::shared_ptr<const ParameterLayoutTables> ParameterLayoutTables::acquire()
{
    return OMBRIX::ProcessShared<ParameterLayoutTables>::acquire();
}
} // namespace OMBRIX::Processor
