/*
 * Edits a shape kept as a list of points plus one segment for each gap between neighbours. The
 * edits of selected points first reduce the editor's selection to valid, ascending indices, return
 * false without touching the shape when too few remain, and otherwise change it in place. Where
 * points are removed, segments go with them so that the two counts stay matched, and the selection
 * is cleared or rebuilt because its old indices no longer fit.
 */
#include "ui/envelopes/MsegShapeEdits.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Envelopes
{
namespace
{
// The level of the point list at time t along straight lines, ignoring segment shapes.
double linearLevelAt (const std::vector<ModPoint>& points, double t)
{
    // Needs at least one point. Times at or before the first point take its level, so the loop can
    // assume t lies after it.
    if (t <= points.front().t)
        return points.front().l;

    for (size_t i = 1; i < points.size(); ++i)
    {
        // The strict comparison lets the last of several points at the same time win: with levels
        // 1 and 0 both at 0.5, t = 0.5 gives 0.
        if (t < points[i].t)
        {
            const auto& a = points[i - 1];
            const auto& b = points[i];
            // Between (0, 0.2) and (0.5, 1.0), t = 0.25 gives 0.2 + 0.8 * 0.25 / 0.5 = 0.6.
            return b.t > a.t ? a.l + (b.l - a.l) * (t - a.t) / (b.t - a.t) : b.l;
        }
    }

    return points.back().l;
}

// The selected indices that name points, in ascending order.
std::vector<size_t> selectedIndices (const MsegEditorShape& shape, const juce::SparseSet<int>& selected)
{
    std::vector<size_t> indices;

    // SparseSet holds its values sorted and without duplicates, so the result is ascending without
    // a sort. Callers rely on that when they take front() and back() or erase from the end.
    for (int i = 0; i < selected.size(); ++i)
        if (selected[i] >= 0 && selected[i] < (int) shape.points.size())
            indices.push_back ((size_t) selected[i]);

    return indices;
}
} // namespace

MsegEditorShape makeDefaultEditorShape (bool looping, int stepVisualStyle)
{
    MsegEditorShape shape;
    shape.points = looping ? makeLfoDefaultMsegPoints() : makeInitialMsegPoints();
    // Segment k leaves point k, so n points go with n - 1 segments.
    shape.segments.assign (shape.points.size() - 1, { (int) SegmentShape::linear, 0.0f });
    shape.stepVisualStyle = stepVisualStyle;
    return shape;
}

bool convertToStepSequencer (MsegEditorShape& shape, int steps)
{
    // Written as a negated comparison so that a NaN length is refused as well.
    if (shape.points.size() < 2 || ! (shape.points.back().t > 0.0) || steps <= 0)
        return false;

    const auto length = shape.points.back().t;
    std::vector<ModPoint> sampled;

    // Runs to steps inclusive, as each step needs a point at both ends: length 2 in 4 steps gives
    // 0, 0.5, 1, 1.5 and 2. The samples go to a separate list because linearLevelAt still reads
    // the old points.
    for (int i = 0; i <= steps; ++i)
    {
        const auto t = i * length / steps;
        sampled.push_back ({ t, juce::jlimit (0.0, 1.0, linearLevelAt (shape.points, t)), 0.0f });
    }

    shape.points = std::move (sampled);
    shape.segments.assign ((size_t) steps, { (int) SegmentShape::holdStart, 0.0f });
    shape.stepGridEnabled = true;
    shape.stepGridSteps = steps;
    shape.stepVisualStyle = 0;
    return true;
}

bool deleteSelectedPoints (MsegEditorShape& shape, juce::SparseSet<int>& selected)
{
    const auto indices = selectedIndices (shape, selected);

    if (indices.empty() || shape.points.size() <= 2)
        return false;

    // Goes from the highest index down, so an erase never shifts an index that is still to be
    // handled.
    for (auto it = indices.rbegin(); it != indices.rend(); ++it)
    {
        if (*it == 0 || *it >= shape.points.size() - 1)
            continue;

        // Dropping the leaving segment makes the one before it span the gap: without point 1,
        // segment 0 runs from point 0 to the former point 2.
        if (*it < shape.segments.size())
            shape.segments.erase (shape.segments.begin() + (std::ptrdiff_t) *it);

        shape.points.erase (shape.points.begin() + (std::ptrdiff_t) *it);
    }

    // Restores one segment per gap even if the list did not match the points on entry.
    shape.segments.resize (shape.points.size() - 1);
    selected.clear();
    return true;
}

bool mirrorSelectedLevels (MsegEditorShape& shape, const juce::SparseSet<int>& selected)
{
    const auto indices = selectedIndices (shape, selected);

    for (const auto index : indices)
        shape.points[index].l = 1.0 - shape.points[index].l;

    return ! indices.empty();
}

bool reverseSelectedTimes (MsegEditorShape& shape, const juce::SparseSet<int>& selected)
{
    const auto indices = selectedIndices (shape, selected);

    if (indices.size() < 2)
        return false;

    // Both ends are read before the loop, which overwrites them. Times 1, 2 and 4 become 4, 3 and
    // 1.
    const auto first = shape.points[indices.front()].t;
    const auto last = shape.points[indices.back()].t;

    for (const auto index : indices)
        shape.points[index].t = first + last - shape.points[index].t;

    if (indices.front() == 0)
        shape.points[0].t = 0.0;

    return true;
}

bool flattenSelectedLevels (MsegEditorShape& shape, const juce::SparseSet<int>& selected)
{
    const auto indices = selectedIndices (shape, selected);

    if (indices.empty())
        return false;

    // The mean is complete before the first level is overwritten: 0.2, 0.4 and 0.9 all become 0.5.
    auto sum = 0.0;
    for (const auto index : indices)
        sum += shape.points[index].l;

    for (const auto index : indices)
        shape.points[index].l = sum / (double) indices.size();

    return true;
}

bool distributeSelectedTimes (MsegEditorShape& shape, const juce::SparseSet<int>& selected)
{
    const auto indices = selectedIndices (shape, selected);

    if (indices.size() < 3)
        return false;

    const auto start = shape.points[indices.front()].t;
    const auto span = shape.points[indices.back()].t - start;
    // The check for three points keeps this unsigned subtraction at 1 or more. The ends are not
    // written; three inner points between 0 and 1 land on 0.25, 0.5 and 0.75.
    const auto inner = indices.size() - 2;

    for (size_t j = 1; j <= inner; ++j)
        shape.points[indices[j]].t = start + (double) j * span / (double) (inner + 1);

    return true;
}

bool flattenSelectedCurves (MsegEditorShape& shape, const juce::SparseSet<int>& selected)
{
    const auto indices = selectedIndices (shape, selected);

    for (const auto index : indices)
        shape.points[index].c = 0.0f;

    return ! indices.empty();
}

bool setSegmentsShape (MsegEditorShape& shape, const juce::SparseSet<int>& selectedSegments, int code)
{
    if (selectedSegments.isEmpty())
        return false;

    for (int i = 0; i < selectedSegments.size(); ++i)
    {
        if (const auto index = selectedSegments[i]; index >= 0 && index < (int) shape.segments.size())
        {
            auto& segment = shape.segments[(size_t) index];
            segment.shape = code;

            if (code != (int) SegmentShape::customCurve)
                segment.tension = 0.0f;
        }
    }

    return true;
}

bool insertShape (MsegEditorShape& shape, juce::SparseSet<int>& selected, int kind, bool looping, double shapeLength)
{
    const auto indices = selectedIndices (shape, selected);

    if (indices.size() < 2)
        return false;

    auto b = indices.front();
    auto e = indices.back();

    // Index order need not be time order, for instance after reverseSelectedTimes, so the earliest
    // and latest points are searched by time.
    for (const auto index : indices)
    {
        if (shape.points[index].t < shape.points[b].t)
            b = index;
        if (shape.points[index].t > shape.points[e].t)
            e = index;
    }

    // Copies, not references: the erases and writes below would invalidate or change the
    // originals.
    const auto startPoint = shape.points[b];
    const auto endPoint = shape.points[e];
    const auto stepKind = kind == 10 || kind == 11 || kind == kStepSequencerKind;
    shape.segments.resize (shape.points.size() - 1);

    // A kind laid over the whole shape switches the step grid off, except for the three step
    // kinds, which leave it as it is.
    if (b == 0 && e == shape.points.size() - 1 && ! stepKind)
    {
        shape.stepGridEnabled = false;
        shape.stepGridSteps = 0;
    }

    const auto low = std::min (b, e);
    const auto high = std::max (b, e);

    if (looping && high - low >= 2)
    {
        shape.points.erase (shape.points.begin() + (std::ptrdiff_t) low + 1, shape.points.begin() + (std::ptrdiff_t) high);
        shape.points.front() = startPoint;
        shape.points.front().t = 0.0;
        shape.points.back() = endPoint;
        shape.points.back().t = shapeLength;
        shape.segments.assign (shape.points.size() - 1, {});
        b = 0;
        e = shape.points.size() - 1;
    }
    else
    {
        for (auto it = indices.rbegin(); it != indices.rend(); ++it)
        {
            if (*it == b || *it == e)
                continue;

            // The last point has no leaving segment, so its index is held to the last segment.
            const auto segment = std::min (*it, shape.segments.size() - 1);
            shape.segments.erase (shape.segments.begin() + (std::ptrdiff_t) segment);
            shape.points.erase (shape.points.begin() + (std::ptrdiff_t) *it);
        }

        // Erasing shifts the indices, so both ends are looked up again. Exact comparison works
        // because their values have not been changed since they were copied.
        const auto find = [&shape] (const ModPoint& wanted)
        {
            for (size_t i = 0; i < shape.points.size(); ++i)
                if (shape.points[i].t == wanted.t && shape.points[i].l == wanted.l)
                    return i;
            return size_t { 0 };
        };
        b = find (startPoint);
        e = find (endPoint);
    }

    selected.clear();
    selected.addRange ({ (int) b, (int) b + 1 });
    selected.addRange ({ (int) e, (int) e + 1 });

    // Here b is still the earlier end in time, which decides where a falling kind starts, so this
    // has to come before the swap.
    if (std::abs (shape.points[b].l - shape.points[e].l) < 1.0e-6)
    {
        const auto falling = kind == 4 || kind == 6 || kind == 8;
        shape.points[b].l = falling ? 1.0 : 0.0;
        shape.points[e].l = falling ? 0.0 : 1.0;
        shape.points[b].c = shape.points[e].c = 0.0f;
    }

    // From here on only index order matters, as the loop below counts upward from b to e.
    if (e < b)
        std::swap (b, e);

    const auto code = kind >= 0 && kind <= kStepSequencerKind ? kind + 2 : (int) SegmentShape::linear;

    // Unselected points that remain between the ends are covered too: each segment on the way
    // takes the code, and the points it joins lose their curve amount.
    for (auto k = b; k < e && k < shape.segments.size(); ++k)
    {
        shape.segments[k] = { code, 0.0f };
        shape.points[k].c = shape.points[k + 1].c = 0.0f;
    }

    return true;
}
} // namespace OMBRIX::Envelopes
