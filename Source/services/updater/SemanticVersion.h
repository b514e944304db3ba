/*
    Semantic versions (2.0.0) as the release channel writes them: three
    numbers, optional pre-release identifiers, optional build metadata that
    is checked but not kept. A leading "v", blanks and two- or four-part
    versions are refused.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tolvaran::updater
{
struct SemanticVersion
{
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::vector<std::string> preRelease;
    bool valid = false;
};

/** The version, or one whose valid flag is clear. */
SemanticVersion parseSemanticVersion (const juce::String& text);

/** -1 when a precedes b, 1 when it follows, 0 when equal (build metadata does not count). */
int compareSemanticVersions (const SemanticVersion& a, const SemanticVersion& b);
} // namespace tolvaran::updater
