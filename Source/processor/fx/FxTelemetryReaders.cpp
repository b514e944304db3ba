/*
 * Finds the active module of a given type in the processor's FX chain and reads its newest
 * telemetry frame; both public readers run through one template, so they share the same failure
 * path.
 */
#include "processor/fx/FxTelemetryReaders.h"

#include "engine/fx/VavavovuzEngine.h"
#include "processor/TarnwickAudioProcessor.h"

using namespace OMBRIX::Processor;

namespace Vavavovuz
{
using namespace Vavavovuz;

namespace
{
template <typename Module, typename Frame>
bool readLatestOfActive (const TarnwickAudioProcessor& processor, const char* typeName, Frame& frame)
{
    const auto* engine = processor.getFxRack().getFxEngine();
    if (engine == nullptr)
        return false;
    // The cast gives null both when nothing was found and when the module is of another class, so
    // one test covers both.
    const auto* module = dynamic_cast<const Module*> (engine->findActiveModule (typeName));
    return module != nullptr && module->readLatestTelemetry (frame) != 0;
}
} // namespace

bool readFractureTelemetry (const TarnwickAudioProcessor& processor, FractureTelemetryFrame& frame)
{
    return readLatestOfActive<Fracture> (processor, "Fracture", frame);
}

bool readParallaxTelemetry (const TarnwickAudioProcessor& processor, ParallaxTelemetryFrame& frame)
{
    return readLatestOfActive<Parallax> (processor, "Parallax", frame);
}
} // namespace Vavavovuz
