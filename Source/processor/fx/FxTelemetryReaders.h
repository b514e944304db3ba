/*
    The processor-side telemetry readers: a frame of the active module of
    the type in the processor's FX chain, for a caller that holds the
    processor rather than a module (the tests that play the whole
    processor). The editor's Fracture and Parallax panels do not use them:
    each pops the frames of the module it shows from that module's own
    ring. Message thread.

    Because the Fracture and Parallax panels consume their module's ring,
    these readers only look at the newest frame and leave the ring as it
    is: a second reader polling it (the performance page) takes no frame
    away from the panel.
*/
#pragma once

#include "engine/fx/VavavovuzTelemetryReaders.h"

namespace OMBRIX::Processor
{
class TarnwickAudioProcessor;
}

namespace Vavavovuz
{
/** The newest frame of the active "Fracture", without consuming it; false, leaving the frame untouched,
    when there is no such module or it has published nothing yet. */
bool readFractureTelemetry (const OMBRIX::Processor::TarnwickAudioProcessor& processor, Vavavovuz::FractureTelemetryFrame& frame);

/** The newest frame of the active "Parallax", without consuming it; false, leaving the frame untouched,
    when there is no such module or it has published nothing yet. */
bool readParallaxTelemetry (const OMBRIX::Processor::TarnwickAudioProcessor& processor, Vavavovuz::ParallaxTelemetryFrame& frame);
} // namespace Vavavovuz
