/*
    Which of a Diver Uror engine's controls its shaping section shows: a
    fixed table, per engine id, of the few controls drawn as large primary
    knobs (left to right) and the named groups of the deep bank (their
    buttons left to right, their controls in reading order). Control ids
    are the engine id, a full stop and the control's suffix. A control the
    table lists but the engine lacks is not shown; an engine without a row
    gets no shaping controls. Built once on first lookup, from any thread,
    and read-only after.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace OMBRIX::UI
{
struct ForgeLiveDeepGroup
{
    juce::String name;     ///< upper case, shown on the group's button
    juce::StringArray ids; ///< full control ids, in reading order
};

struct ForgeLiveShapingLayout
{
    juce::StringArray primary; ///< full control ids of the primary knobs, left to right
    std::vector<ForgeLiveDeepGroup> groups;
};

/** The layout of the engine (exact, case-sensitive id), or null for an engine without one; valid
    until the program ends. */
const ForgeLiveShapingLayout* findForgeLiveShapingLayout (const juce::String& engineId);
} // namespace OMBRIX::UI
