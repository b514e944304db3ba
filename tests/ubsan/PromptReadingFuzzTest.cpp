// Three thousand hostile prompts, invalid UTF-8 and 4096 bytes included,
// read fully (the intent, the mode cue, eight candidate recipes) under
// UndefinedBehaviorSanitizer: no overflow, no shift or conversion out of
// range, no misaligned or null access on the way, and every prompt reads
// the same twice.
#include <gtest/gtest.h>

#include "support/PromptReadingFuzz.h"

TEST (PromptReadingFuzz, HostilePromptsReadWithoutUndefinedBehaviour)
{
    OMBRIX::Testing::expectFuzzedPromptsReadTheSameTwice (3000);
}
