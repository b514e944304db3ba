// The engine's failures become one sentence each: the raw-text rules win
// over the codes, codes compare exactly, and the submission and feedback
// answers have their own sentences.
#include "services/korrin/KorrinErrors.h"

#include <gtest/gtest.h>

using namespace ombrix::korrin;

namespace
{
// The sentences are repeated here word for word instead of being taken from the production code,
// so a change of wording or punctuation there fails these tests. Several rows below expect the
// same sentence, which is why each is named once.
const juce::String graphicsMemory = "Not enough graphics memory for the sound engine. Close other graphics-heavy apps, then press Retry.";
const juce::String computerMemory = "Your computer ran out of memory for the sound engine. Free up disk space or close other programs, then press Retry.";
const juce::String filesMissing = "Some sound engine files are missing. Repair KORRIN's installation.";
const juce::String notInstalled = "KORRIN's sound engine is not installed. Install or repair KORRIN.";
const juce::String wrongVersion = "This OMBRIX needs a different version of KORRIN's sound engine. Update KORRIN.";
const juce::String stopped = "The sound engine stopped unexpectedly. Press Retry.";
const juce::String tooSlow = "The sound engine took too long to start. Press Retry.";
const juce::String noConnection = "Could not connect to the sound engine. Press Retry.";
const juce::String couldNotStart = "The sound engine could not start. Press Retry.";
} // namespace

// Walks one table of code and raw text pairs through korrinErrorMessage(). Rows that give both a
// code and a raw text fix which of the two wins.
TEST (KorrinErrors, EachRuleAndItsPrecedence)
{
    struct Case
    {
        const char* code;
        const char* raw;
        juce::String expected;
    };
    // Row order follows the precedence being held. "out of memory; paging file too small" fits
    // both memory rules and must give the graphics sentence, so that rule is tried first.
    // LAUNCHER_NOT_FOUND alone means not installed, but with "No Such File" in the raw text it
    // means missing files. Raw text matches in any letter case, while the lower-case code
    // "launcher_not_found" is treated as unknown. Unknown text such as "it broke" is not passed on
    // to the user.
    const Case cases[] = {
        { "GPU_OUT_OF_MEMORY", "", graphicsMemory },
        { "ENGINE_EXITED", "java.lang.OutOfMemoryError: heap", graphicsMemory },
        { "", "CUDA Out Of Memory while loading", graphicsMemory },
        { "", "out of memory; paging file too small", graphicsMemory },
        { "ENGINE_EXITED", "The paging file is too small (OS Error 1455)", computerMemory },
        { "", "os error 1455", computerMemory },
        { "ENGINE_FILES_MISSING", "", filesMissing },
        { "LAUNCHER_NOT_FOUND", "No Such File or directory", filesMissing },
        { "START_TIMEOUT", "FileNotFoundError: weights.bin", filesMissing },
        { "LAUNCHER_NOT_FOUND", "", notInstalled },
        { "LAUNCHER_PROTOCOL", "", wrongVersion },
        { "REPLY_UNREADABLE", "", "The sound engine sent a reply that could not be read." },
        { "REPLY_UNREADABLE", "CUDA out of memory", graphicsMemory },
        { "ENGINE_EXITED", "", stopped },
        { "ENGINE_RESTARTED", "", stopped },
        { "ENGINE_OFFLINE", "", stopped },
        { "START_TIMEOUT", "", tooSlow },
        { "UNAUTHORIZED", "", noConnection },
        { "LAUNCHER_REPLY_INVALID", "", noConnection },
        { "DISCOVERY_INVALID", "", noConnection },
        { "launcher_not_found", "", couldNotStart },
        { "", "", couldNotStart },
        { "SOMETHING_NEW", "it broke", couldNotStart },
    };
    // Many rows share an expected sentence, so a failure prints the code and raw text to show
    // which row it was.
    for (const auto& c : cases)
        EXPECT_EQ (korrinErrorMessage (c.code, c.raw), c.expected) << c.code << " / " << c.raw;
}

TEST (KorrinErrors, SubmissionRefusalsInTheirOrder)
{
    // The engine's own text "x" is dropped, because a known code has its fixed sentence.
    EXPECT_EQ (korrinSubmitRefusalMessage ("QUEUE_FULL", "x", 429, false), "The sound engine is busy. Try again in a moment.");
    // For MODEL_UNAVAILABLE the last argument alone picks the sentence: true gives the one about
    // Music, false the general one.
    EXPECT_EQ (korrinSubmitRefusalMessage ("MODEL_UNAVAILABLE", "", 409, true), "Music isn't available in the sound engine yet.");
    EXPECT_EQ (korrinSubmitRefusalMessage ("MODEL_UNAVAILABLE", "", 409, false), "This sound engine can't make that right now.");
    EXPECT_EQ (korrinSubmitRefusalMessage ("INVALID_REQUEST", "bad", 400, false), "The sound engine didn't accept this request. Update KORRIN.");
    // A known code wins over the status: 401 with QUEUE_FULL still reads as busy, and only the
    // bare HTTP_401 below becomes the connection sentence.
    EXPECT_EQ (korrinSubmitRefusalMessage ("QUEUE_FULL", "", 401, false), "The sound engine is busy. Try again in a moment.");
    EXPECT_EQ (korrinSubmitRefusalMessage ("HTTP_401", "", 401, false), noConnection);
    // BACKEND_UNAVAILABLE goes through the raw-text rules of korrinErrorMessage(), so the same
    // code and status give two different sentences here and on the next line.
    EXPECT_EQ (korrinSubmitRefusalMessage ("BACKEND_UNAVAILABLE", "CUDA out of memory", 503, false), graphicsMemory);
    EXPECT_EQ (korrinSubmitRefusalMessage ("BACKEND_UNAVAILABLE", "", 503, false), couldNotStart);
    // With neither a known code nor a text the answer is empty, not a general sentence, so a
    // caller must cope with an empty message.
    EXPECT_EQ (korrinSubmitRefusalMessage ("HTTP_503", "", 503, false), "");
    EXPECT_EQ (korrinSubmitRefusalMessage ("WHATEVER", "The engine says no.", 400, false), "The engine says no.");
}

TEST (KorrinErrors, FeedbackAnswers)
{
    // An empty message stands for success, for both 200 and 204.
    EXPECT_EQ (korrinFeedbackMessage (200, {}), "");
    EXPECT_EQ (korrinFeedbackMessage (204, {}), "");
    // 409 has its own sentence only together with ARTIFACT_RETAINED; with another code it falls
    // back to the sentence that names the status.
    EXPECT_EQ (korrinFeedbackMessage (409, "ARTIFACT_RETAINED"), "Kept sounds can't be rejected.");
    EXPECT_EQ (korrinFeedbackMessage (409, "OTHER"), "The sound engine did not accept this (HTTP 409).");
    EXPECT_EQ (korrinFeedbackMessage (500, {}), "The sound engine did not accept this (HTTP 500).");
    // Status 0 means that no HTTP answer came, so the sentence says the signal was not sent and
    // shows no number.
    EXPECT_EQ (korrinFeedbackMessage (0, {}), "Sound engine not running; not sent.");
}
