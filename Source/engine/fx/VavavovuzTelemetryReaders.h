/*
    Readers for a caller that holds the FX engine rather than a module: each
    finds the type's active instance in the chain and pops one frame from its
    ring. The processor's Parallax reader (processor/fx/FxTelemetryReaders.h)
    passes through here; the editor's panels do not, each pops the ring of
    the module it shows. Message thread only; the engine deletes retired
    modules on that thread too, so a module cannot disappear during a read.
*/
#pragma once

#include "engine/fx/modules/Fracture.h"
#include "engine/fx/modules/Parallax.h"

namespace Vavavovuz
{
class VavavovuzEngine;
}

namespace Vavavovuz
{
/** One frame of the active "Fracture"; false (frame untouched) without an engine, an active Fracture or a
    waiting frame. */
bool readFractureTelemetry (const Vavavovuz::VavavovuzEngine* engine, FractureTelemetryFrame& frame);

/** One frame of the active "Parallax"; false (frame untouched) without an engine, an active Parallax or a
    waiting frame. */
bool readParallaxTelemetry (const Vavavovuz::VavavovuzEngine* engine, ParallaxTelemetryFrame& frame);
} // namespace Vavavovuz
