/*
 * Converts between the shape JSON and the editor's shape. Reading fills a separate result through
 * readPoints and then readSegments, settles the grid and the style, and moves the result out only
 * once nothing was refused. Writing sorts copies of the points and segments first, so the text is
 * in time order whatever order the editor holds.
 */
#include "ui/envelopes/MsegEditorDocument.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <limits>

namespace OMBRIX::Envelopes
{
namespace
{
constexpr int stepShape = (int) SegmentShape::holdStart;

std::optional<double> finiteNumber (const juce::var& value)
{
    // The conversion accepts what is not a number: text without digits reads as 0 and is not
    // refused. Only infinity and NaN give no value.
    const auto number = (double) value;
    return std::isfinite (number) ? std::optional<double> (number) : std::nullopt;
}

// A number narrowed to float: one beyond the float range is refused like one that is not finite.
std::optional<float> finiteFloat (const juce::var& value)
{
    const auto number = finiteNumber (value);
    return number && std::abs (*number) <= (double) std::numeric_limits<float>::max() ? std::optional<float> ((float) *number) : std::nullopt;
}

bool hasMember (const juce::var& object, const char* name)
{
    const auto* dynamicObject = object.getDynamicObject();
    // Tells an absent member from one that holds false or 0, which getProperty with a default
    // cannot do.
    return dynamicObject != nullptr && dynamicObject->hasProperty (name);
}

bool readPoints (const juce::Array<juce::var>& list, std::vector<ModPoint>& points)
{
    for (const auto& element : list)
    {
        // JUCE counts an array as an object as well, hence the second test. Elements of another
        // kind are skipped without failing the read or using up the point limit.
        if (! element.isObject() || element.isArray())
            continue;

        // Points beyond the limit are not looked at, so a value that is not finite there does not
        // refuse the text.
        if (points.size() >= kMaxMsegPoints)
            break;

        const auto t = finiteNumber (element.getProperty ("t", 0.0));
        const auto l = finiteNumber (element.getProperty ("l", 0.0));
        const auto c = finiteFloat (element.getProperty ("c", 0.0));

        if (! t || ! l || ! c)
            return false;

        points.push_back ({ *t, *l, *c });
    }

    // Two points at least, so the segment count (points - 1) is 1 or more and cannot wrap.
    return points.size() >= 2;
}

bool readSegments (const juce::var& document, size_t count, std::vector<MsegSegment>& segments)
{
    // These defaults (custom curves with tension 0) stand when the code list is missing or has
    // another length: 5 points with 3 codes give 4 plain curves. The same happens when skipped or
    // cut points leave the code list too long.
    segments.assign (count, {});
    const auto* codes = document.getProperty ("segments", {}).getArray();

    if (codes == nullptr || (size_t) codes->size() != count)
        return true;

    const auto* tensions = document.getProperty ("segTension", {}).getArray();
    // A tension list of another length is ignored as a whole, while the codes are still used.
    const auto useTensions = tensions != nullptr && tensions->size() == codes->size();

    for (size_t i = 0; i < count; ++i)
    {
        const auto code = readMsegWholeNumber ((*codes)[(int) i]);
        const auto tension = useTensions ? finiteFloat ((*tensions)[(int) i]) : std::optional<float> (0.0f);

        if (! code || ! tension)
            return false;

        segments[i] = { *code, *tension };
    }

    return true;
}

} // namespace

bool isEvenStepShape (const std::vector<ModPoint>& points, const std::vector<MsegSegment>& segments)
{
    if (segments.empty() || points.size() != segments.size() + 1
        || ! std::all_of (segments.begin(), segments.end(), [] (const auto& s)
                          { return s.shape == stepShape; }))
        return false;

    const auto first = points[1].t - points[0].t;

    // The negated test refuses NaN as well as 0 and negative intervals.
    if (! (first > 0.0))
        return false;

    // Each interval is held against the first, not its neighbour, so small differences cannot add
    // up unnoticed. With a first interval of 0.25, the others may run from 0.2375 to 0.2625.
    for (size_t i = 1; i < segments.size(); ++i)
        if (std::abs ((points[i + 1].t - points[i].t) - first) > 0.05 * first)
            return false;

    return true;
}
bool readMsegEditorJson (const juce::String& text, MsegEditorShape& shape)
{
    // Checked before parsing, so an over-long text costs no parse.
    if (text.getNumBytesAsUTF8() > (size_t) kMaxMsegEditorTextBytes)
        return false;

    const auto document = juce::JSON::parse (text);

    if (! document.isObject() || document.isArray())
        return false;

    const auto* list = document.getProperty ("points", {}).getArray();

    if (list == nullptr || list->isEmpty())
        return false;

    MsegEditorShape result;
    result.stepVisualStyle = shape.stepVisualStyle;

    // The order matters: the point count less 1 is taken only after readPoints has found at least
    // two points.
    if (! readPoints (*list, result.points) || ! readSegments (document, result.points.size() - 1, result.segments))
        return false;

    const auto hasStyle = hasMember (document, "stepVisualStyle");

    if (hasStyle)
        result.stepVisualStyle = document.getProperty ("stepVisualStyle", {}).toString().toLowerCase() == "sequencer" ? 1 : 0;

    // The mere presence of stepGridEnabled, even as false, rules out guessing a grid from the
    // points. Without it, 17 points joined by 16 even steps turn on a grid of 16.
    if (hasMember (document, "stepGridEnabled"))
    {
        const auto steps = readMsegWholeNumber (document.getProperty ("stepGridSteps", 0));

        if (! steps)
            return false;

        result.stepGridSteps = *steps;
        // A count of 0 or less keeps the grid off, but the count itself is still stored.
        result.stepGridEnabled = (bool) document.getProperty ("stepGridEnabled", false) && *steps > 0;

        if (result.stepGridEnabled && ! hasStyle)
            result.stepVisualStyle = 0;
    }
    else if (isEvenStepShape (result.points, result.segments))
    {
        result.stepGridEnabled = true;
        result.stepGridSteps = (int) result.segments.size();
        result.stepVisualStyle = 0;
    }

    shape = std::move (result);
    return true;
}

std::vector<size_t> sortPointsWithSegments (std::vector<ModPoint>& points, std::vector<MsegSegment>& segments)
{
    // Sorts indices rather than points, so that one order can rearrange both lists and be returned
    // to the caller.
    std::vector<size_t> order (points.size());
    std::iota (order.begin(), order.end(), size_t { 0 });
    // Stability keeps points that share a time in their old order, which preserves the direction
    // of a vertical jump.
    std::stable_sort (order.begin(), order.end(), [&points] (size_t a, size_t b)
                      { return points[a].t < points[b].t; });

    std::vector<ModPoint> sortedPoints;
    std::vector<MsegSegment> sortedSegments;
    sortedPoints.reserve (points.size());
    sortedSegments.reserve (segments.size());

    // Segment i leaves old point i, so the old last point has none. If it moves forward, it takes
    // the segment of the point that is now last. With times 0, 2, 1 and segments A, B the order is
    // 0, 2, 1: the first point keeps A, and old point 2 takes B from old point 1.
    const auto outgoing = [&segments, &order] (size_t index)
    { return order[index] < segments.size() ? segments[order[index]] : segments[order.back()]; };

    for (size_t i = 0; i < order.size(); ++i)
    {
        sortedPoints.push_back (points[order[i]]);

        if (i + 1 < order.size() && ! segments.empty() && segments.size() == points.size() - 1)
            sortedSegments.push_back (outgoing (i));
    }

    points = std::move (sortedPoints);

    // The sorted list has as many points as before, so the count still holds after the move.
    // Segments that do not number points - 1 stay untouched.
    if (segments.size() == points.size() - 1)
        segments = std::move (sortedSegments);

    return order;
}

juce::String writeMsegEditorJson (const MsegEditorShape& shape)
{
    // Copies, because sorting rewrites both lists and shape is const.
    auto points = shape.points;
    auto segments = shape.segments;
    sortPointsWithSegments (points, segments);

    juce::Array<juce::var> pointList, codeList, tensionList;

    for (const auto& point : points)
    {
        // The var made below holds a counted reference to the object, so nothing here deletes it.
        auto* object = new juce::DynamicObject();
        object->setProperty ("t", point.t);
        object->setProperty ("l", point.l);
        object->setProperty ("c", (double) point.c);
        pointList.add (juce::var (object));
    }

    for (const auto& segment : segments)
    {
        codeList.add (segment.shape);
        tensionList.add ((double) segment.tension);
    }

    auto* document = new juce::DynamicObject();
    document->setProperty ("points", pointList);
    document->setProperty ("segments", codeList);
    document->setProperty ("segTension", tensionList);
    document->setProperty ("stepGridEnabled", shape.stepGridEnabled);
    document->setProperty ("stepGridSteps", shape.stepGridSteps);
    document->setProperty ("stepVisualStyle", shape.stepVisualStyle == 1 ? "sequencer" : "classic");
    return juce::JSON::toString (juce::var (document));
}
} // namespace OMBRIX::Envelopes
