/*
    Reading an envelope's MSEG document (the text of "AMP_MSEG_JSON" ..
    "MOD2_MSEG_JSON"): picking the envelope or LFO variant of a combined
    document and turning it into the point and segment-shape lists the
    processor shares with the editor and the voices.
*/
#pragma once

#include "engine/ModPoint.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace OMBRIX::Envelopes
{
/** The voices hold room for this many points: every reader of a shape keeps at most this many. */
constexpr size_t kMaxMsegPoints = 128;

/** A whole number of a document, held to the int range so that its conversion is defined; nothing for a
    value that is not finite. */
std::optional<int> readMsegWholeNumber (const juce::var& value);

/** An envelope's step grid as the voices play it: steps 1..128. */
struct MsegStepGrid
{
    bool enabled = false;
    int steps = 1;
};

/** The step grid of a plain document: the stored grid when "stepGridEnabled" is true, else one
    inferred from a shape whose segments are all steps on an even grid (within 5 %), else off. */
MsegStepGrid readMsegStepGrid (const juce::String& text);

/** The variant of a document for the play mode: "lfo" in LFO mode, else "env", the other one when
    the chosen one is empty; a document that is not a combined one is returned unchanged. */
juce::String selectMsegVariantJson (const juce::String& text, bool lfoMode);

/** The shape every envelope of a new sound starts with: (0, 0), (0.001, 1), (0.5, 1), both segments linear. */
std::vector<ModPoint> makeInitialMsegPoints();
std::vector<SegmentShape> makeInitialMsegShapes();

/** The shape a looping (LFO) envelope starts with: (0, 0.5), (0.25, 1), (0.75, 0), (1, 0.5), all segments linear. */
std::vector<ModPoint> makeLfoDefaultMsegPoints();
std::vector<SegmentShape> makeLfoDefaultMsegShapes();

/** The combined document of both default shapes: {"env": envelope default, "lfo": LFO default}. */
juce::String makeDefaultMsegVariantsJson();

/** The plain document of a point and shape list: {"points": [{"t", "l", "c"}...], "segments": [...]}, in
    JUCE's multi-line JSON layout. */
juce::String makeMsegJson (const std::vector<ModPoint>& points, const std::vector<SegmentShape>& shapes);

/** The combined document {"env": ..., "lfo": ...} of two plain documents; an empty text gives a void member. */
juce::String makeMsegVariantsJson (const juce::String& envelopeText, const juce::String& lfoText);

/** The points and shapes of a plain document (or a bare array of points); fewer than two points
    give the fallback shape, and a shape count that does not fit the points gives shapes of 0. */
void parseMsegPoints (const juce::String& text, std::vector<ModPoint>& points, std::vector<SegmentShape>& shapes);
} // namespace OMBRIX::Envelopes
