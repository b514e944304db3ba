/*
    The texts every Diver Uror control shows: its value as read under the
    dial (a choice's label, a whole number, or a decimal whose places follow
    the width of the range, with a short unit after it) and its tooltip,
    which says what a change does to the engine. Pure functions.
*/
#pragma once

#include "engine/forge/RdnaRecords.h"

namespace OMBRIX::UI
{
/** The control's plain value as text: the nearest choice's label (clamped to the list), a whole
    number, or 1, 2 or 3 decimals for ranges of at least 100, at least 10 or less; a unit of 1 to 3
    characters follows after a blank. Never a negative zero. */
juce::String formatForgeLiveControlValue (const obdna::RdnaControlSpec& spec, float plain);

/** The label, the unit in parentheses when there is one, and what a change costs for structural
    and material controls. */
juce::String forgeLiveControlTooltip (const obdna::RdnaControlSpec& spec);
} // namespace OMBRIX::UI
