/*
    The default MSEG shape an envelope gets when it is switched to MSEG mode
    with no usable shape, so the editor always has a shape to show and edit.
    The shape goes only into the processor's shared point and shape vectors;
    the envelope's MSEG text and the voices' own points are left alone.
*/
#pragma once

#include "engine/ModPoint.h"
#include "engine/envelopes/SegmentShape.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <vector>

namespace OMBRIX::Envelopes
{
/** An envelope's MSEG points as the processor shares them with the editor. */
using MsegPointsPointer = std::shared_ptr<const std::vector<ModPoint>>;

/** An envelope's MSEG segment shapes, one per gap between points. */
using MsegShapesPointer = std::shared_ptr<const std::vector<SegmentShape>>;

/** The four default points: (0, 0), (0.001, 1), (0.25, 1), (0.5, 1). */
std::vector<ModPoint> makeDefaultMsegPoints();

/** The four default shape codes: 7, 8, 1, 10. */
std::vector<SegmentShape> makeDefaultMsegSegmentShapes();

/** When msegOn and the envelope has fewer than two points, installs the default shape and
    tells the editor through the change broadcaster; otherwise changes nothing. Message thread. */
void ensureDefaultMseg (juce::ChangeBroadcaster& editorNotifier, MsegPointsPointer& points,
                        MsegShapesPointer& shapes, bool msegOn);
} // namespace OMBRIX::Envelopes
