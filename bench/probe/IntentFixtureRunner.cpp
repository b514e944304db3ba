/*
    What OMBRIX hears in a prompt: reads a prompt (or a PromptIntent in its
    JSON form), analyses it as Zovodev does and prints the intent and one
    candidate attempt's recipe, with its filter, modulation and performance
    plans, as one line of JSON through the system's writer. The same input
    gives the same bytes every run and under every locale.

    ombrix_intent_fixture --prompt TEXT | --prompt-file FILE | --intent FILE
                          [--seed-mode MODE] [--attempt N] [--salt HEX]

    --prompt-file reads the file's bytes as UTF-8, invalid sequences
    replaced; --intent reads a PromptIntent document as the runner prints
    it ("intent"), missing members at their defaults. MODE is
    CreateFromInit (the default), VariationOfCurrent or RetrievalSeed, or
    0..2; the attempt index defaults to 0. --salt gives the installation
    salt the prompt hash is keyed by, as hex; without one the hash is left
    empty. Exit code 2 for a usage error, 1 for an input that cannot be read.
*/
#include "intent/compiler/IntentAnalysisStage.h"
#include "intent/prompt/PromptAnalysis.h"
#include "intent/prompt/PromptText.h"
#include "platform/BoundedFileRead.h"
#include "platform/JsonWriter.h"
#include "platform/UntrustedDocuments.h"

#include <cstdio>
#include <cstring>

namespace
{
using namespace ombrix::intent;

/** The largest prompt or intent file read, in bytes. */
constexpr juce::int64 kMaxInputBytes = 1 << 20;

struct Options
{
    juce::String prompt;
    juce::File promptFile;
    juce::File intentFile;
    bool havePrompt = false;
    SeedMode seedMode = SeedMode::CreateFromInit;
    int attempt = 0;
    juce::MemoryBlock salt;
};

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
} // namespace

int main (int argc, char** argv)
{
    Options options;

    if (! parseOptions (argc, argv, options))
    {
        std::fprintf (stderr, "usage: %s --prompt TEXT | --prompt-file FILE | --intent FILE [--seed-mode MODE] [--attempt N] [--salt HEX]\n", argv[0]);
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

    const auto line = OMBRIX::Platform::toSingleLineJson (juce::var (document)) + "\n";
    std::fwrite (line.toRawUTF8(), 1, line.getNumBytesAsUTF8(), stdout);
    return std::fflush (stdout) == 0 ? 0 : 1;
}
