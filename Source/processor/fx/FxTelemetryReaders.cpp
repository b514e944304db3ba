#include "processor/fx/FxTelemetryReaders.h"

#include "processor/TarnwickAudioProcessor.h"

bool readFractureTelemetry (const TarnwickAudioProcessor& processor, FractureTelemetryFrame& frame)
{
    return readFractureTelemetry (processor.getFxRack().getFxEngine(), frame);
}

bool readParallaxTelemetry (const TarnwickAudioProcessor& processor, ParallaxTelemetryFrame& frame)
{
    return readParallaxTelemetry (processor.getFxRack().getFxEngine(), frame);
}
