#include "intent/generation/TransformClassification.h"

#include "intent/prompt/PromptModeCues.h"
#include "intent/prompt/PromptText.h"

#include <map>

namespace ombrix::intent
{
namespace
{
const juce::StringArray& removalActions()
{
    static const juce::StringArray actions { "remove_delay", "remove_reverb", "remove_chorus",
                                             "remove_ensemble", "remove_phaser", "remove_arp" };
    return actions;
}

juce::StringArray negationsOf (const juce::String& word)
{
    juce::StringArray phrases;

    for (const auto* prefix : { "no", "without", "remove", "turn off", "disable", "delete", "take out", "kill", "cut", "strip" })
        phrases.add (juce::String (prefix) + " " + word);

    return phrases;
}

bool lineIsFor (const juce::String& line, const juce::String& parameterId)
{
    return line.startsWith (parameterId + ":");
}

/** The old and new values of an "ID: old -> new" line, 0 for a text that is not a number. */
std::pair<double, double> lineValues (const juce::String& line)
{
    const auto colon = line.indexOfChar (':');
    const auto arrow = line.indexOf ("->");
    const auto oldText = line.substring (colon + 1, arrow).trim();
    const auto newText = line.substring (arrow + 2).trim();
    return { oldText.getDoubleValue(), newText.getDoubleValue() };
}

bool startsWithAny (const juce::String& id, std::initializer_list<const char*> prefixes)
{
    for (const auto* prefix : prefixes)
        if (id.startsWith (prefix))
            return true;

    return false;
}

bool isOneOf (const juce::String& id, std::initializer_list<const char*> ids)
{
    for (const auto* candidate : ids)
        if (id == candidate)
            return true;

    return false;
}
} // namespace

juce::String writeLineParamId (const juce::String& line)
{
    const auto colon = line.indexOfChar (':');
    return colon > 0 ? line.substring (0, colon).trim() : juce::String();
}

juce::String writeLineValueText (const juce::String& line)
{
    const auto arrow = line.indexOf ("->");
    return arrow >= 0 ? line.substring (arrow + 2).trim() : juce::String();
}

bool promptHasPhrase (const PromptIntent& intent, const juce::String& phrase)
{
    const auto wanted = normalisePromptText (phrase).trim();

    if (wanted.isEmpty())
        return false;

    const auto text = " " + normalisePromptText (intent.redactedPrompt) + " ";
    return text.contains (" " + wanted + " ");
}

bool promptHasAnyPhrase (const PromptIntent& intent, const juce::StringArray& phrases)
{
    for (const auto& phrase : phrases)
        if (promptHasPhrase (intent, phrase))
            return true;

    return false;
}

bool mentionsArpeggiation (const PromptIntent& intent)
{
    return intent.soundType == SoundType::Arp
           || promptHasAnyPhrase (intent, { "arp", "arpeggiator", "arpeggio", "sequence", "sequencer", "sequenced", "seq" });
}

juce::String detectAtomicAction (const PromptIntent& intent)
{
    const auto canonical = [&intent] (const char* name)
    { return intent.canonicalIntents.contains (name); };

    if (canonical ("remove.arp") && promptHasAnyPhrase (intent, negationsOf ("arp")))
        return "remove_arp";

    if (canonical ("suppress.phaser") && promptHasAnyPhrase (intent, negationsOf ("phaser")))
        return "remove_phaser";

    if (canonical ("suppress.ensemble") && promptHasAnyPhrase (intent, negationsOf ("ensemble")))
        return "remove_ensemble";

    if (canonical ("suppress.chorus") && promptHasAnyPhrase (intent, negationsOf ("chorus")))
        return "remove_chorus";

    if (canonical ("suppress.reverb") && promptHasAnyPhrase (intent, negationsOf ("reverb")))
        return "remove_reverb";

    if (canonical ("suppress.delay")
        && (promptHasAnyPhrase (intent, negationsOf ("delay"))
            || promptHasAnyPhrase (intent, { "no echo", "without echo", "remove echo", "turn off echo", "disable echo" })))
        return "remove_delay";

    if (promptHasAnyPhrase (intent, { "make release shorter", "release shorter", "shorter release" }))
        return "release_shorter";

    if (promptHasAnyPhrase (intent, { "make release longer", "release longer", "longer release" }))
        return "release_longer";

    return {};
}

TransformTaskType classifyTransformTask (const juce::String& prompt, bool refineCurrent, SeedMode seedMode,
                                         const PromptIntent& intent, const juce::String& atomicAction)
{
    if (! refineCurrent && seedMode != SeedMode::VariationOfCurrent)
        return TransformTaskType::None;

    if (detectPromptModeCues (prompt) == SeedMode::CreateFromInit)
        return TransformTaskType::NewSoundInTransform;

    if (removalActions().contains (atomicAction))
        return TransformTaskType::AtomicCleanup;

    if (promptHasAnyPhrase (intent, { "delay", "echo", "reverb", "chorus", "ensemble", "phaser", "space", "room", "ambience",
                                      "ambient", "wet", "dry", "wide", "wider", "narrow", "narrower" }))
        return TransformTaskType::FxDelta;

    if (promptHasAnyPhrase (intent, { "attack", "release", "tail", "decay", "sustain", "resonance", "reso", "cutoff", "filter",
                                      "glide", "portamento", "pitch", "detune", "unison", "mono", "poly", "brighter" }))
        return TransformTaskType::ParameterDelta;

    for (const auto& descriptor : intent.descriptors)
        if (! equalsIgnoringPromptCase (descriptor, "generated"))
            return TransformTaskType::CreativeBroad;

    if (! intent.performanceDescriptors.isEmpty() || ! intent.fxDescriptors.isEmpty() || ! intent.genreContext.isEmpty()
        || ! intent.canonicalIntents.isEmpty())
        return TransformTaskType::CreativeBroad;

    return TransformTaskType::UnknownNoMutation;
}

int minimumPublicCountFor (TransformTaskType taskType, int targetCount)
{
    switch (taskType)
    {
        case TransformTaskType::AtomicCleanup:
        case TransformTaskType::ParameterDelta:
        case TransformTaskType::FxDelta:
        case TransformTaskType::CreativeBroad:
            return 1;
        case TransformTaskType::UnknownNoMutation:
        case TransformTaskType::NewSoundInTransform:
            return 0;
        case TransformTaskType::None:
            break;
    }

    return targetCount;
}

juce::String intentClassName (bool isTransform, TransformTaskType taskType)
{
    if (! isTransform)
        return "create";

    return taskType == TransformTaskType::AtomicCleanup ? "atomic_transform" : "transform";
}

bool isParameterOrFxDelta (TransformTaskType taskType)
{
    return taskType == TransformTaskType::ParameterDelta || taskType == TransformTaskType::FxDelta;
}

bool isRemovalAction (const juce::String& action)
{
    return action.startsWith ("remove_");
}

bool removalActionOwnsParameter (const juce::String& action, const juce::String& parameterId)
{
    if (action == "remove_delay")
        return isOneOf (parameterId, { "DELAY_MIX", "DELAY_FEEDBACK", "DELAY_SPREAD" });

    if (action == "remove_reverb")
        return isOneOf (parameterId, { "REVERB_MIX", "REVERB_BYPASS", "REVERB_FREEZE" });

    if (action == "remove_chorus" || action == "remove_ensemble")
        return isOneOf (parameterId, { "CHORUS_MIX", "PHASER_MIX" });

    if (action == "remove_phaser")
        return parameterId == "PHASER_MIX";

    if (action == "remove_arp")
        return parameterId == "ARP_ON";

    return false;
}

bool writeSetsParameterToZero (const juce::String& line, const juce::String& parameterId)
{
    return lineIsFor (line, parameterId) && line.contains ("-> 0.000000");
}

bool atomicContractSatisfied (const juce::String& action, const CandidateInfo& info)
{
    if (action.isEmpty())
        return false;

    bool delayZero = false, reverbZero = false, chorusZero = false, phaserZero = false, arpZero = false;
    bool bypassOn = false, releaseDown = false, releaseUp = false;

    for (const auto& line : info.compile.parameterChanges)
    {
        delayZero = delayZero || writeSetsParameterToZero (line, "DELAY_MIX");
        reverbZero = reverbZero || writeSetsParameterToZero (line, "REVERB_MIX");
        chorusZero = chorusZero || writeSetsParameterToZero (line, "CHORUS_MIX");
        phaserZero = phaserZero || writeSetsParameterToZero (line, "PHASER_MIX");
        arpZero = arpZero || writeSetsParameterToZero (line, "ARP_ON");
        bypassOn = bypassOn || (lineIsFor (line, "REVERB_BYPASS") && line.contains ("-> 1.000000"));

        const auto colon = line.indexOfChar (':');
        const auto arrow = line.indexOf ("->");

        if (lineIsFor (line, "RELEASE") && colon >= 0 && arrow > colon)
        {
            const auto [oldValue, newValue] = lineValues (line);
            releaseDown = releaseDown || oldValue > newValue;
            releaseUp = releaseUp || oldValue < newValue;
        }
    }

    const auto prePass = info.suppressorPrePassApplied;

    if (action == "remove_delay")
        return delayZero;
    if (action == "remove_reverb")
        return reverbZero && (bypassOn || prePass);
    if (action == "remove_chorus")
        return chorusZero;
    if (action == "remove_ensemble")
        return chorusZero && (phaserZero || prePass);
    if (action == "remove_phaser")
        return phaserZero;
    if (action == "remove_arp")
        return arpZero;
    if (action == "release_shorter")
        return releaseDown;
    if (action == "release_longer")
        return releaseUp;

    return false;
}

void summariseTransformTargets (const PromptIntent& intent, const juce::String& action, bool atomic, CandidateInfo& info)
{
    const bool delayWords = promptHasAnyPhrase (intent, { "delay", "echo" });
    const bool reverbWords = promptHasAnyPhrase (intent, { "reverb", "room ambience" });
    const bool psychedelicWords = promptHasAnyPhrase (intent, { "psychedelic", "trippy", "dmt", "hypnotic" });
    const bool powerWords = promptHasAnyPhrase (intent, { "powerful", "strong", "intense", "massive", "bigger", "larger", "huge" });
    const bool removal = isRemovalAction (action);

    const auto isTarget = [&] (const juce::String& id)
    {
        if (removal)
            return removalActionOwnsParameter (action, id);
        if (delayWords)
            return id.startsWith ("DELAY_");
        if (reverbWords)
            return id.startsWith ("REVERB_");
        if (psychedelicWords)
            return isOneOf (id, { "OSC1_MUTATE_AMOUNT", "OSC1_WARP_AMOUNT", "OSC1_WT_POSITION", "CHORUS_DEPTH", "CHORUS_MIX",
                                  "OSC1_UNISON_SPREAD", "FILTER1_RESONANCE" })
                   || startsWithAny (id, { "DELAY_", "REVERB_" });
        if (powerWords)
            return isOneOf (id, { "SUB_LEVEL", "OSC2_LEVEL", "OSC1_UNISON_VOICES", "OSC1_UNISON_DETUNE", "FILTER1_DRIVE",
                                  "FILTER1_RESONANCE", "FILTER1_CUTOFF" })
                   || id.startsWith ("DIST_");
        return false;
    };

    const auto record = [&info] (const juce::String& id, const juce::String& line)
    {
        info.primaryTransformParamIds.addIfNotAlreadyThere (id);
        info.primaryTransformParamValues.add (id + "=" + writeLineValueText (line));
    };

    bool pure = true;

    for (const auto& line : info.compile.parameterChanges)
    {
        const auto id = writeLineParamId (line);

        if (id.isEmpty())
            continue;

        if (isTarget (id))
            record (id, line);
        else if (removal)
            pure = false;
    }

    if (info.primaryTransformParamIds.isEmpty())
        for (const auto& line : info.compile.parameterChanges)
            if (const auto id = writeLineParamId (line); id.isNotEmpty())
                record (id, line);

    info.atomicCleanupNoUnrelatedSupportEdits = atomic && removal && pure && ! info.primaryTransformParamIds.isEmpty();
}

int dedupeParameterWrites (CompileReport& report)
{
    juce::StringArray kept;
    std::map<juce::String, int> positions;
    int repeated = 0;

    for (const auto& line : report.parameterChanges)
    {
        const auto id = writeLineParamId (line);

        if (id.isEmpty())
        {
            kept.add (line);
            continue;
        }

        if (const auto found = positions.find (id); found != positions.end())
        {
            kept.set (found->second, line);
            ++repeated;
            continue;
        }

        positions[id] = kept.size();
        kept.add (line);
    }

    if (repeated > 0)
    {
        report.parameterChanges = kept;
        report.appliedActions.add ("R3 write dedupe kept the final write for each ParamID; repeated writes=" + juce::String (repeated) + ".");
    }

    return repeated;
}
} // namespace ombrix::intent
