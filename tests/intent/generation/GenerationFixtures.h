/*
    Generation inputs for the tests: the full-layout seed, the built-in
    tables' catalogue view, and scripted attempts that stage an exact pool
    (a passing write set, a rejected one, or none) by attempt index.
*/
#pragma once

#include "intent/compiler/CompilerSeeds.h"
#include "intent/generation/CandidateGeneration.h"

#include <map>
#include <regex>

namespace OMBRIX::Testing
{
using namespace ombrix::intent;

/** The layout seed with both oscillators on the wavetable engine and balanced, so the body pass stays quiet. */
inline juce::ValueTree generationSeed()
{
    auto seed = makeLayoutSeed();
    setSeedValue (seed, "OSC1_ENGINE_TYPE", 1.0);
    setSeedValue (seed, "OSC2_ENGINE_TYPE", 1.0);
    setSeedValue (seed, "OSC1_LEVEL", 1.0);
    setSeedValue (seed, "OSC2_LEVEL", 1.0);
    setSeedValue (seed, "MIX", 0.5);
    return seed;
}

inline GenerationInputs createInputs (const juce::String& prompt, int wanted = 4)
{
    GenerationInputs inputs;
    inputs.request.prompt = prompt;
    inputs.request.candidateCount = wanted;
    inputs.wantedCount = wanted;
    inputs.seed.mode = SeedMode::CreateFromInit;
    inputs.seed.state = generationSeed();
    inputs.seed.sourceName = "INIT";
    inputs.wavetables = makeBuiltInWavetableDataView();
    return inputs;
}

inline GenerationInputs transformInputs (const juce::String& prompt, int wanted = 4)
{
    auto inputs = createInputs (prompt, wanted);
    inputs.request.seedMode = SeedMode::VariationOfCurrent;
    inputs.request.refineCurrent = true;
    inputs.seed.mode = SeedMode::VariationOfCurrent;
    inputs.seed.sourceName = "Current sound";
    inputs.seed.loadedPatchIndependent = false;
    return inputs;
}

/** What a scripted attempt does. */
enum class Staged
{
    pass,     ///< writes its own values: a new candidate
    reject,   ///< fails its wavetable check (Create) or changes nothing (Transform)
    ordinary, ///< the ordinary passes
};

/** Scripts attempts by index; unlisted indices are rejected. Create passes move both oscillators off the
    wavetable engine, so with an empty catalogue view only they pass the wavetable check. */
inline AttemptScript stage (std::map<int, Staged> plan, bool transform)
{
    return [plan, transform] (int index) -> std::optional<ScriptedMainWriter>
    {
        const auto found = plan.find (index);
        const auto what = found != plan.end() ? found->second : Staged::reject;

        if (what == Staged::ordinary)
            return std::nullopt;

        ScriptedMainWriter writer;
        const auto step = 0.01f * (float) (index + 1);

        if (what == Staged::reject)
        {
            if (! transform)
                for (const auto* id : { "ATTACK", "DECAY", "SUSTAIN", "RELEASE", "FILTER1_CUTOFF", "FILTER1_RESONANCE", "REVERB_SIZE", "DELAY_MIX", "REVERB_MIX" })
                    writer.writes.push_back ({ id, 0.3f });

            return writer;
        }

        if (transform)
        {
            writer.writes.push_back ({ "REVERB_MIX", 0.2f + step });
            return writer;
        }

        writer.writes.push_back ({ "OSC1_ENGINE_TYPE", 0.0f });
        writer.writes.push_back ({ "OSC2_ENGINE_TYPE", 0.0f });

        for (const auto& [id, value] : { std::pair { "ATTACK", 0.02f }, { "DECAY", 0.4f }, { "SUSTAIN", 0.6f }, { "RELEASE", 0.5f }, { "FILTER1_RESONANCE", 0.3f }, { "REVERB_SIZE", 0.7f }, { "DELAY_MIX", 0.2f }, { "REVERB_MIX", 0.3f } })
            writer.writes.push_back ({ id, value + step });

        return writer;
    };
}

/** An empty but present catalogue view: every wavetable oscillator fails its check. */
inline std::shared_ptr<const WavetableDataView> emptyView()
{
    return std::make_shared<WavetableDataView>();
}

/** The candidate document with its random id masked. */
inline std::string maskedDocument (const GenesisCandidate& candidate)
{
    static const std::regex id ("candidate_[0-9a-f]{32}");
    return std::regex_replace (candidate.candidateInfoJson.toStdString(), id, "candidate_<id>");
}
} // namespace OMBRIX::Testing
