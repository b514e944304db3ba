/*
    MsegShapePublication: the published MSEG shapes of the four envelopes
    (Amp, Filter, Mod 1, Mod 2) as the processor hands them to its voices.

    The message thread replaces an envelope's point and segment arrays as a
    whole; a voice copies the two shared pointers under the lock once per
    block (a pointer copy, never a wait on work) and keeps them alive while it
    plays them. A replaced array is not released by the publication at once:
    it is retired, and the message thread frees retired arrays only when no
    voice holds them any more, so a voice letting go of an old shape on the
    audio thread never frees memory there.
*/
#pragma once

#include "engine/envelopes/ModPoint.h"
#include "engine/voice/VoiceConstants.h"

#include <juce_core/juce_core.h>

#include <array>
#include <memory>
#include <vector>

namespace OMBRIX::Voice
{
class MsegShapePublication
{
public:
    using Points = std::shared_ptr<const std::vector<Envelopes::ModPoint>>;
    using Shapes = std::shared_ptr<const std::vector<Envelopes::SegmentShape>>;

    MsegShapePublication() = default;

    /** Message thread: publishes an envelope's (0..3) arrays, retiring the previous ones; other indices are ignored. */
    void publish (int envelope, Points points, Shapes shapes);

    /** Audio thread: copies an envelope's published arrays (empty pointers for an index outside 0..3 or nothing published). */
    void read (int envelope, Points& points, Shapes& shapes) const;

    /** Message thread: frees the retired arrays no voice holds any more. */
    void collectRetired();

    /** Retired arrays still waiting for their last voice. */
    int getNumRetired() const noexcept { return (int) (retiredPoints.size() + retiredShapes.size()); }

private:
    juce::CriticalSection lock;
    std::array<Points, kNumVoiceEnvelopes> points;
    std::array<Shapes, kNumVoiceEnvelopes> shapes;
    std::vector<Points> retiredPoints;
    std::vector<Shapes> retiredShapes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MsegShapePublication)
};
} // namespace OMBRIX::Voice
