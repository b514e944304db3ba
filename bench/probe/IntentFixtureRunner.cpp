/*
    What OMBRIX hears in a prompt: reads a prompt (or a PromptIntent in its
    JSON form), analyses it as Zovodev does and prints the intent and one
    candidate attempt's recipe, with its filter, modulation and performance
    plans, as one line of JSON through the system's writer. The same input
    gives the same bytes every run and under every locale.

    ombrix_intent_fixture --prompt TEXT | --prompt-file FILE | --intent FILE
                          [--seed-mode MODE] [--attempt N] [--salt HEX]
                          [--compile] [--write ID=VALUE]...

    --prompt-file reads the file's bytes as UTF-8, invalid sequences
    replaced; --intent reads a PromptIntent document as the runner prints
    it ("intent"), missing members at their defaults. MODE is
    CreateFromInit (the default), VariationOfCurrent or RetrievalSeed, or
    0..2; the attempt index defaults to 0. --salt gives the installation
    salt the prompt hash is keyed by, as hex; without one the hash is left
    empty. Exit code 2 for a usage error, 1 for an input that cannot be read.

    --compile also compiles the recipe onto the instrument's full parameter
    layout at its defaults (one PARAM child per parameter) with the
    built-in wavetables, through the compiler's own main writers, and
    validates it: "compile" holds the report's lines, the changed ids and
    the stamp, "validation" the verdicts. Each --write ID=VALUE (implies
    --compile) is one write that stands in for the main writers, in order,
    to show what the approved write gate lets through, what it refuses and
    why. The time stamp and the candidate id are masked, so
    the output stays the same bytes.
*/
#include "intent/compiler/CandidateValidation.h"
#include "intent/compiler/IntentAnalysisStage.h"
#include "intent/compiler/PatchCompiler.h"
#include "intent/prompt/PromptAnalysis.h"
#include "intent/prompt/PromptText.h"
#include "platform/BoundedFileRead.h"
#include "platform/JsonWriter.h"
#include "platform/UntrustedDocuments.h"
#include "processor/parameters/ParameterLayoutBuilder.h"

#include <cmath>
#include <cstdio>
#include <cstring>

using namespace OMBRIX::Parameters;

namespace
{
using namespace ombrix::intent;

/** The largest prompt or intent file read, in bytes. */
constexpr juce::int64 kMaxInputBytes = 1 << 20;

/** The most scripted writes, and the longest id one may name. */
constexpr size_t kMaxWrites = 256;
constexpr int kMaxWriteIdLength = 64;

/** What stands in for the texts that differ on every run. */
constexpr const char* kMasked = "<masked>";

struct Options
{
    juce::String prompt;
    juce::File promptFile;
    juce::File intentFile;
    bool havePrompt = false;
    SeedMode seedMode = SeedMode::CreateFromInit;
    int attempt = 0;
    juce::MemoryBlock salt;
    bool compile = false;
    ScriptedMainWriter writer;
};

// "ID=VALUE": an id of capitals, digits and underscores and a finite number (read in the "C" form).
bool parseWrite (const juce::String& text, ScriptedMainWriter& writer)
{
    const auto id = text.upToFirstOccurrenceOf ("=", false, false);
    const auto number = text.fromFirstOccurrenceOf ("=", false, false).trim();

    if (writer.writes.size() >= kMaxWrites || id.isEmpty() || id.length() > kMaxWriteIdLength || ! text.containsChar ('=')
        || ! id.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") || number.isEmpty()
        || ! number.containsOnly ("0123456789.-+eE"))
        return false;

    writer.writes.push_back ({ id, (float) number.getDoubleValue() });
    return std::isfinite (writer.writes.back().value);
}

bool parseSeedMode (const juce::String& text, SeedMode& mode)
{
    for (int code = 0; code < 3; ++code)
    {
        if (text == seedModeName ((SeedMode) code) || text == juce::String (code))
        {
            mode = (SeedMode) code;
            return true;
        }
    }

    return false;
}

bool parseOptions (int argc, char** argv, Options& options)
{
    int inputs = 0;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);

        if (arg == "--compile")
        {
            options.compile = true;
            continue;
        }

        if (i + 1 >= argc)
            return false;

        const char* value = argv[++i];

        if (arg == "--prompt")
        {
            options.prompt = promptTextFromUtf8 (value, std::strlen (value));
            options.havePrompt = true;
            ++inputs;
        }
        else if (arg == "--prompt-file")
        {
            options.promptFile = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (value));
            ++inputs;
        }
        else if (arg == "--intent")
        {
            options.intentFile = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (value));
            ++inputs;
        }
        else if (arg == "--seed-mode")
        {
            if (! parseSeedMode (value, options.seedMode))
                return false;
        }
        else if (arg == "--attempt")
        {
            const juce::String number (value);

            if (! number.containsOnly ("0123456789") || number.isEmpty() || number.length() > 6)
                return false;

            options.attempt = number.getIntValue();
        }
        else if (arg == "--write")
        {
            if (! parseWrite (juce::String::fromUTF8 (value), options.writer))
                return false;

            options.compile = true;
        }
        else if (arg == "--salt")
        {
            const juce::String hex (value);

            if (! hex.containsOnly ("0123456789abcdefABCDEF") || hex.length() % 2 != 0)
                return false;

            options.salt.loadFromHexString (hex);
        }
        else
        {
            return false;
        }
    }

    return inputs == 1;
}

// The intent the options name; false, with the reason on stderr, when its file cannot be read.
bool readIntent (const Options& options, PromptIntent& intent)
{
    if (options.havePrompt)
    {
        intent = analysePrompt (options.prompt, {}, options.salt);
        return true;
    }

    if (options.promptFile != juce::File())
    {
        juce::MemoryBlock bytes;

        if (! OMBRIX::Platform::isRegularFileWithin (options.promptFile, kMaxInputBytes) || ! options.promptFile.loadFileAsData (bytes))
        {
            std::fprintf (stderr, "The prompt file %s is missing, not a regular file or larger than 1 MiB.\n", options.promptFile.getFullPathName().toRawUTF8());
            return false;
        }

        intent = analysePrompt (promptTextFromUtf8 (static_cast<const char*> (bytes.getData()), bytes.getSize()), {}, options.salt);
        return true;
    }

    juce::String text;
    juce::var json;

    if (const auto read = OMBRIX::Platform::readTextFileWithinLimit (options.intentFile, kMaxInputBytes, text); read.failed())
    {
        std::fprintf (stderr, "%s\n", read.getErrorMessage().toRawUTF8());
        return false;
    }

    if (const auto parsed = OMBRIX::Platform::parseUntrustedJson (text, json); parsed.failed())
    {
        std::fprintf (stderr, "The intent file is not JSON: %s\n", parsed.getErrorMessage().toRawUTF8());
        return false;
    }

    intent = promptIntentFromJson (json);
    return true;
}

/** The instrument's full layout at its defaults, as a stored state holds it: one PARAM child per parameter. */
juce::ValueTree layoutSeed()
{
    juce::ValueTree seed ("PARAMS_V2");

    for (const auto& spec : buildParameterSpecs())
    {
        auto value = (double) spec.defaultValue;

        if (spec.kind == ParameterSpec::Kind::integer || spec.kind == ParameterSpec::Kind::choice)
            value = spec.defaultIndex;
        else if (spec.kind == ParameterSpec::Kind::boolean)
            value = spec.defaultOn ? 1.0 : 0.0;

        juce::ValueTree param ("PARAM");
        param.setProperty ("id", spec.id, nullptr);
        param.setProperty ("value", value, nullptr);
        seed.appendChild (param, nullptr);
    }

    return seed;
}

juce::var compileToJson (const CompiledPatch& patch)
{
    const auto& report = patch.report;
    auto* lists = new juce::DynamicObject();
    lists->setProperty ("passed", report.passed);
    lists->setProperty ("warnings", stringListToVar (report.warnings));
    lists->setProperty ("errors", stringListToVar (report.errors));
    lists->setProperty ("appliedActions", stringListToVar (report.appliedActions));
    lists->setProperty ("skippedActions", stringListToVar (report.skippedActions));
    lists->setProperty ("parameterChanges", stringListToVar (report.parameterChanges));
    lists->setProperty ("requestedCapabilities", stringListToVar (report.requestedCapabilities));
    lists->setProperty ("appliedCapabilities", stringListToVar (report.appliedCapabilities));
    lists->setProperty ("degradationReasons", stringListToVar (report.degradationReasons));
    lists->setProperty ("substitutePlans", stringListToVar (report.substitutePlans));
    lists->setProperty ("degradationCount", report.degradationCount);

    juce::StringArray changedIds;

    for (const auto& line : report.parameterChanges)
        changedIds.add (line.upToFirstOccurrenceOf (":", false, false));

    const auto& generation = patch.generation;
    auto* stamp = new juce::DynamicObject();
    stamp->setProperty ("system", generation.system);
    stamp->setProperty ("generatorVersion", generation.generatorVersion);
    stamp->setProperty ("intentSchemaVersion", generation.intentSchemaVersion);
    stamp->setProperty ("recipeSchemaVersion", generation.recipeSchemaVersion);
    stamp->setProperty ("compilerVersion", generation.compilerVersion);
    stamp->setProperty ("sourcePromptHash", generation.sourcePromptHash);
    stamp->setProperty ("sourcePromptRedacted", generation.sourcePromptRedacted);
    stamp->setProperty ("sourcePresetIds", stringListToVar (generation.sourcePresetIds));
    stamp->setProperty ("createdUtc", generation.createdUtc.isEmpty() ? juce::String() : juce::String (kMasked));

    auto* json = new juce::DynamicObject();
    json->setProperty ("compiled", patch.compiled);
    json->setProperty ("changeCount", report.changeCount());
    json->setProperty ("changedIds", stringListToVar (changedIds));
    json->setProperty ("generation", juce::var (stamp));
    json->setProperty ("report", juce::var (lists));
    return juce::var (json);
}

juce::var validationToJson (const CandidateInfo& info)
{
    auto* json = new juce::DynamicObject();
    json->setProperty ("passed", info.passed);
    json->setProperty ("candidateId", info.candidateId.isEmpty() ? juce::String() : juce::String (kMasked));
    json->setProperty ("missingCapabilities", stringListToVar (info.missingCapabilities));
    json->setProperty ("hardValidationErrors", stringListToVar (info.hardValidationErrors));
    json->setProperty ("validationErrors", stringListToVar (info.validationErrors));
    json->setProperty ("repairValidationIssues", stringListToVar (info.repairValidationIssues));
    json->setProperty ("validationWarnings", stringListToVar (info.validationWarnings));
    json->setProperty ("validationDiagnostics", stringListToVar (info.validationDiagnostics));
    return juce::var (json);
}
} // namespace

int main (int argc, char** argv)
{
    Options options;

    if (! parseOptions (argc, argv, options))
    {
        std::fprintf (stderr, "usage: %s --prompt TEXT | --prompt-file FILE | --intent FILE [--seed-mode MODE] [--attempt N] [--salt HEX] [--compile] [--write ID=VALUE]...\n", argv[0]);
        return 2;
    }

    PromptIntent intent;

    if (! readIntent (options, intent))
        return 1;

    // The seed fields candidate generation sets on every recipe: a Transform varies the loaded sound.
    auto recipe = analyseCandidateIntent (intent, options.attempt);
    const auto transform = options.seedMode == SeedMode::VariationOfCurrent;
    recipe.seedMode = seedModeName (options.seedMode);
    recipe.loadedPatchIndependent = ! transform;
    recipe.seedReference = transform ? juce::String ("current_state") : options.seedMode == SeedMode::RetrievalSeed ? recipe.seedSourceName
                                                                                                                    : juce::String();
    recipe.transformLane = transform;

    auto* document = new juce::DynamicObject();
    document->setProperty ("intent", promptIntentToJson (intent));
    document->setProperty ("recipe", recipe.toJson());

    if (options.compile)
    {
        const auto seed = layoutSeed();
        const auto capabilities = buildGeneratedCapabilityCatalog();
        PatchCompilerContext context;
        context.wavetableData = makeBuiltInWavetableDataView();
        CompiledPatch patch;
        if (options.writer.writes.empty())
            compilePatch (context, patch, recipe, seed, capabilities, intent);
        else
            compilePatch (context, patch, recipe, seed, capabilities, intent, options.writer);
        document->setProperty ("compile", compileToJson (patch));
        document->setProperty ("validation", validationToJson (validateCandidate (patch, recipe, seed, capabilities, false)));
    }

    const auto line = OMBRIX::Platform::toSingleLineJson (juce::var (document)) + "\n";
    std::fwrite (line.toRawUTF8(), 1, line.getNumBytesAsUTF8(), stdout);
    return std::fflush (stdout) == 0 ? 0 : 1;
}
