// The MSEG shape publication; see MsegShapePublication.h.
#include "engine/voice/MsegShapePublication.h"

#include <algorithm>

namespace OMBRIX::Voice
{
namespace
{
bool isEnvelopeIndex (int envelope) noexcept
{
    return envelope >= 0 && envelope < kNumVoiceEnvelopes;
}

template <typename Pointer>
void eraseUnheld (std::vector<Pointer>& retired)
{
    // Only the retired list holds an array whose count is 1; voices copy only
    // the published arrays, so a retired array's count can only fall.
    retired.erase (std::remove_if (retired.begin(), retired.end(),
                                   [] (const Pointer& p)
                                   { return p == nullptr || p.use_count() <= 1; }),
                   retired.end());
}
} // namespace

void MsegShapePublication::publish (int envelope, Points newPoints, Shapes newShapes)
{
    if (! isEnvelopeIndex (envelope))
        return;

    {
        const juce::ScopedLock sl (lock);
        std::swap (points[(size_t) envelope], newPoints);
        std::swap (shapes[(size_t) envelope], newShapes);
    }

    if (newPoints != nullptr)
        retiredPoints.push_back (std::move (newPoints));

    if (newShapes != nullptr)
        retiredShapes.push_back (std::move (newShapes));

    collectRetired();
}

void MsegShapePublication::read (int envelope, Points& pointsOut, Shapes& shapesOut) const
{
    if (! isEnvelopeIndex (envelope))
    {
        pointsOut = nullptr;
        shapesOut = nullptr;
        return;
    }

    {
        const juce::ScopedLock sl (lock);
        pointsOut = points[(size_t) envelope];
    }

    const juce::ScopedLock sl (lock);
    shapesOut = shapes[(size_t) envelope];
}

void MsegShapePublication::collectRetired()
{
    eraseUnheld (retiredPoints);
    eraseUnheld (retiredShapes);
}
} // namespace OMBRIX::Voice
