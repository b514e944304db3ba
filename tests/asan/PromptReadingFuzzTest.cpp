// Three thousand hostile prompts, invalid UTF-8 and 4096 bytes included,
// read fully (the intent, the mode cue, eight candidate recipes) under
// AddressSanitizer: no overflow, no use after free, no leak, and every
// prompt reads the same twice.
#include <gtest/gtest.h>

#include "support/PromptReadingFuzz.h"

TEST (PromptReadingFuzz, HostilePromptsReadCleanlyAndTheSameTwice)
{
    OMBRIX::Testing::expectFuzzedPromptsReadTheSameTwice (3000);
}
