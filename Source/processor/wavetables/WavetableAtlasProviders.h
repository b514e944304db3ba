/*
    The two interfaces through which the atlas's clients ask for one
    oscillator's preview and telemetry, whatever builds them.
*/
#pragma once

#include "processor/wavetables/AtlasTelemetryFrame.h"
#include "processor/wavetables/WavetableAtlasPreview.h"

namespace OMBRIX::Visualization::Atlas
{
class IWavetableAtlasPreviewProvider
{
public:
    virtual ~IWavetableAtlasPreviewProvider() = default;

    /** Fills preview with oscillator 1 or 2's real preview; false when there is none. */
    virtual bool getPreview (int oscillatorIndex, OMBRIX::Processor::WavetablePreview& preview) = 0;
};

class IWavetableAtlasTelemetryProvider
{
public:
    virtual ~IWavetableAtlasTelemetryProvider() = default;

    /** Fills frame with oscillator 1 or 2's telemetry; false when a value is out of range. */
    virtual bool getTelemetry (int oscillatorIndex, OMBRIX::Processor::AtlasTelemetryFrame& frame) = 0;
};
} // namespace OMBRIX::Visualization::Atlas
