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
} // namespace OMBRIX::Envelopes
