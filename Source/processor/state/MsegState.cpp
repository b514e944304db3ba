/*
 * Reads and writes envelope shapes as JSON text. A combined document is first reduced to one
 * variant by selectMsegVariantJson; the plain text that results can then go to parseMsegPoints for
 * the lists and to readMsegStepGrid for the grid. The make functions go the other way, from lists
 * to plain text to the combined document. Bad input is not reported: numbers are clamped and
 * unusable shapes replaced, so parseMsegPoints ends with at least two points and one segment shape
 * fewer than points.
 */
#include "processor/state/MsegState.h"

#include <cmath>
#include <limits>

namespace OMBRIX::Envelopes
{
namespace
{
bool hasMember (const juce::var& object, const char* name)
{
    const auto* dynamicObject = object.getDynamicObject();
    return dynamicObject != nullptr && dynamicObject->hasProperty (name) && ! dynamicObject->getProperty (name).isMethod();
}

// A void member and an object without properties both count as empty, and either makes
// selectMsegVariantJson turn to the other variant.
bool isEmptyVariant (const juce::var& member)
{
    auto* dynamicObject = member.getDynamicObject();
    return member.isVoid() || (dynamicObject != nullptr && dynamicObject->getProperties().isEmpty());
}

// Shapes come from preset files, which may come from anywhere: a value that
// is not finite reads as 0, and each is held to the range the envelopes
// render (times from 0 to kMaxMsegPointTime, levels and tensions -1..1).
constexpr double kMaxMsegPointTime = 10000.0;

void appendPoint (const juce::var& element, std::vector<ModPoint>& points)
{
    // Elements that are not objects are skipped, and once the list is full the rest are dropped,
    // so the first 128 usable points stay.
    if (! element.isObject() || points.size() >= kMaxMsegPoints)
        return;

    const auto number = [&element] (const char* name, double lowest, double highest)
    {
        // A missing member reads as 0. A time of 20000 becomes 10000 and a level of 3 becomes 1,
        // but an infinite level becomes 0, not 1.
        const auto value = (double) element.getProperty (name, 0.0);
        return std::isfinite (value) ? juce::jlimit (lowest, highest, value) : 0.0;
    };
    points.push_back ({ number ("t", 0.0, kMaxMsegPointTime), number ("l", -1.0, 1.0), (float) number ("c", -1.0, 1.0) });
}
} // namespace

std::optional<int> readMsegWholeNumber (const juce::var& value)
{
    if (value.isInt() || value.isBool())
        return (int) value;

    const auto number = (double) value;

    if (! std::isfinite (number))
        return std::nullopt;

    // The fraction is cut towards zero, so 2.9 gives 2 and -2.9 gives -2. Clamping comes first
    // because converting a double outside the int range is undefined.
    return (int) std::trunc (juce::jlimit ((double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max(), number));
}

juce::String selectMsegVariantJson (const juce::String& text, bool lfoMode)
{
    const auto document = juce::JSON::parse (text);

    // Text that does not parse, a bare array and a plain document all leave here with their text
    // untouched; a combined document is written out anew below.
    if (! document.isObject() || document.isArray() || (! hasMember (document, "env") && ! hasMember (document, "lfo")))
        return text;

    auto chosen = document.getProperty (lfoMode ? "lfo" : "env", {});

    if (isEmptyVariant (chosen))
        chosen = document.getProperty (lfoMode ? "env" : "lfo", {});

    return juce::JSON::toString (chosen);
}

MsegStepGrid readMsegStepGrid (const juce::String& text)
{
    constexpr int maxSteps = 128;
    constexpr int stepShape = 16;
    const auto document = juce::JSON::parse (text);

    if (! document.isObject() || document.isArray())
        return {};

    // A count that is missing, not finite or below 1 becomes 1, and 500 becomes 128. When the flag
    // is false or missing, the inference below decides.
    if ((bool) document.getProperty ("stepGridEnabled", false))
        return { true, juce::jlimit (1, maxSteps, readMsegWholeNumber (document.getProperty ("stepGridSteps", 0)).value_or (0)) };

    // Older documents carry no grid: a shape of equally spaced steps is one.
    const auto* points = document.getProperty ("points", {}).getArray();
    const auto* segments = document.getProperty ("segments", {}).getArray();

    // Each segment joins two neighbouring points, so n segments need n + 1 points. This also keeps
    // the index i + 1 below within the array.
    if (points == nullptr || segments == nullptr || points->size() < 2 || points->size() != segments->size() + 1)
        return {};

    for (const auto& segment : *segments)
        if (readMsegWholeNumber (segment) != stepShape)
            return {};

    const auto timeOf = [points] (int i)
    { return (double) (*points)[i].getProperty ("t", 0.0); };
    // The first step's width is the measure for all the others, so small deviations do not add up
    // along the shape.
    const auto first = timeOf (1) - timeOf (0);

    // Written as a negation so that a width that is not a number is turned away together with zero
    // and negative ones.
    if (! (first > 0.0))
        return {};

    // With a first width of 0.25 the tolerance is 0.0125: a step of 0.26 passes and one of 0.27
    // does not.
    for (int i = 1; i < segments->size(); ++i)
        if (std::abs ((timeOf (i + 1) - timeOf (i)) - first) > 0.05 * first)
            return {};

    return { true, juce::jlimit (1, maxSteps, segments->size()) };
}

std::vector<ModPoint> makeInitialMsegPoints()
{
    return { { 0.0, 0.0, 0.0f }, { 0.001, 1.0, 0.0f }, { 0.5, 1.0, 0.0f } };
}

std::vector<SegmentShape> makeInitialMsegShapes()
{
    return { SegmentShape::linear, SegmentShape::linear };
}

std::vector<ModPoint> makeLfoDefaultMsegPoints()
{
    return { { 0.0, 0.5, 0.0f }, { 0.25, 1.0, 0.0f }, { 0.75, 0.0, 0.0f }, { 1.0, 0.5, 0.0f } };
}

std::vector<SegmentShape> makeLfoDefaultMsegShapes()
{
    return { SegmentShape::linear, SegmentShape::linear, SegmentShape::linear };
}

juce::String makeDefaultMsegVariantsJson()
{
    return makeMsegVariantsJson (makeMsegJson (makeInitialMsegPoints(), makeInitialMsegShapes()),
                                 makeMsegJson (makeLfoDefaultMsegPoints(), makeLfoDefaultMsegShapes()));
}

juce::String makeMsegJson (const std::vector<ModPoint>& points, const std::vector<SegmentShape>& shapes)
{
    juce::Array<juce::var> pointList;

    for (const auto& point : points)
    {
        // DynamicObject is reference counted; the var made from it below takes ownership, so
        // nothing is deleted by hand.
        auto* object = new juce::DynamicObject();
        object->setProperty ("t", point.t);
        object->setProperty ("l", point.l);
        object->setProperty ("c", (double) point.c);
        pointList.add (juce::var (object));
    }

    juce::Array<juce::var> shapeList;

    // Shapes are stored by their enum number, so renumbering SegmentShape would change how saved
    // documents read.
    for (const auto shape : shapes)
        shapeList.add ((int) shape);

    auto* document = new juce::DynamicObject();
    document->setProperty ("points", pointList);
    document->setProperty ("segments", shapeList);
    return juce::JSON::toString (juce::var (document));
}

juce::String makeMsegVariantsJson (const juce::String& envelopeText, const juce::String& lfoText)
{
    const auto parseOrVoid = [] (const juce::String& text)
    { return text.isEmpty() ? juce::var() : juce::JSON::parse (text); };

    auto* document = new juce::DynamicObject();
    document->setProperty ("env", parseOrVoid (envelopeText));
    document->setProperty ("lfo", parseOrVoid (lfoText));
    return juce::JSON::toString (juce::var (document));
}

void parseMsegPoints (const juce::String& text, std::vector<ModPoint>& points, std::vector<SegmentShape>& shapes)
{
    // Both lists are emptied first, so nothing from an earlier shape survives a text that is empty
    // or does not parse.
    points.clear();
    shapes.clear();

    if (text.isNotEmpty())
    {
        const auto document = juce::JSON::parse (text);

        // An array var also counts as an object, so it is told apart first.
        if (const auto* bareArray = document.getArray())
        {
            for (const auto& element : *bareArray)
                appendPoint (element, points);
        }
        else if (document.isObject())
        {
            if (const auto* array = document.getProperty ("points", {}).getArray())
                for (const auto& element : *array)
                    appendPoint (element, points);

            if (const auto* array = document.getProperty ("segments", {}).getArray())
                for (const auto& element : *array)
                    shapes.push_back ((SegmentShape) readMsegWholeNumber (element).value_or (0));
        }
    }

    // The shapes are replaced along with the points, since any that were read belonged to a shape
    // that is not used.
    if (points.size() < 2)
    {
        points = { { 0.0, 0.0, 0.0f }, { 0.001, 1.0, 0.0f }, { 0.25, 1.0, 0.0f }, { 0.5, 1.0, 0.0f } };
        shapes.assign (3, SegmentShape::linear);
    }

    // Points are capped while reading and shapes are not, so a document with 200 points and 199
    // segments arrives here with 128 and 199, and all 127 segments become customCurve. A bare
    // array brings no shapes and ends the same way.
    if (shapes.size() != points.size() - 1)
        shapes.assign (points.size() - 1, SegmentShape::customCurve);
}
} // namespace OMBRIX::Envelopes
