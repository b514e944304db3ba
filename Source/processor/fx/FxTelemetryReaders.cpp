#include "processor/fx/FxTelemetryReaders.h"

#include "engine/fx/VavavovuzEngine.h"
#include "processor/TarnwickAudioProcessor.h"

bool readFractureTelemetry (const TarnwickAudioProcessor& processor, FractureTelemetryFrame& frame)
{
    const auto* engine = processor.getFxRack().getFxEngine();
    if (engine == nullptr)
        return false;
    const auto* fracture = dynamic_cast<const Fracture*> (engine->findActiveModule ("Fracture"));
    return fracture != nullptr && fracture->readLatestTelemetry (frame) != 0;
}

bool readParallaxTelemetry (const TarnwickAudioProcessor& processor, ParallaxTelemetryFrame& frame)
{
    return readParallaxTelemetry (processor.getFxRack().getFxEngine(), frame);
}
