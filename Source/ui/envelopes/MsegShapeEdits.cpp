#include "ui/envelopes/MsegShapeEdits.h"

namespace OMBRIX::Envelopes
{
namespace
{
// The level of the point list at time t along straight lines, ignoring segment shapes.
double linearLevelAt (const std::vector<ModPoint>& points, double t)
{
    if (t <= points.front().t)
        return points.front().l;

    for (size_t i = 1; i < points.size(); ++i)
    {
        if (t < points[i].t)
        {
            const auto& a = points[i - 1];
            const auto& b = points[i];
            return b.t > a.t ? a.l + (b.l - a.l) * (t - a.t) / (b.t - a.t) : b.l;
        }
    }

    return points.back().l;
}

// The selected indices that name points, in ascending order.
std::vector<size_t> selectedIndices (const MsegEditorShape& shape, const juce::SparseSet<int>& selected)
{
    std::vector<size_t> indices;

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
    shape.segments.assign (shape.points.size() - 1, { (int) SegmentShape::linear, 0.0f });
    shape.stepVisualStyle = stepVisualStyle;
    return shape;
}

bool convertToStepSequencer (MsegEditorShape& shape, int steps)
{
    if (shape.points.size() < 2 || ! (shape.points.back().t > 0.0) || steps <= 0)
        return false;

    const auto length = shape.points.back().t;
    std::vector<ModPoint> sampled;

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

    for (auto it = indices.rbegin(); it != indices.rend(); ++it)
    {
        if (*it == 0 || *it >= shape.points.size() - 1)
            continue;

        if (*it < shape.segments.size())
            shape.segments.erase (shape.segments.begin() + (std::ptrdiff_t) *it);

        shape.points.erase (shape.points.begin() + (std::ptrdiff_t) *it);
    }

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
} // namespace OMBRIX::Envelopes
