/*
 * Looks up a type's active module in the engine and pops one telemetry frame from it.
 */
#include "engine/fx/VavavovuzTelemetryReaders.h"

#include "engine/fx/VavavovuzEngine.h"

namespace Vavavovuz
{
namespace
{
template <typename Module, typename Frame>
bool popFromActive (const VavavovuzEngine* engine, const char* typeName, Frame& frame)
{
    if (engine == nullptr)
        return false;

    // The cast gives null both for a missing module and for one of another class, so one check
    // covers both.
    auto* module = dynamic_cast<Module*> (engine->findActiveModule (typeName));
    return module != nullptr && module->popTelemetry (frame);
}
} // namespace

bool readFractureTelemetry (const VavavovuzEngine* engine, FractureTelemetryFrame& frame)
{
    return popFromActive<Fracture> (engine, "Fracture", frame);
}

bool readParallaxTelemetry (const VavavovuzEngine* engine, ParallaxTelemetryFrame& frame)
{
    return popFromActive<Parallax> (engine, "Parallax", frame);
}
} // namespace Vavavovuz
