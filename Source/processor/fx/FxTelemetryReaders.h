/*
    The processor-side telemetry readers of the performance page and the
    Parallax panel: a frame of the active module of the type in the
    processor's FX chain. Message thread.

    The Fracture panel consumes its own lane's ring, so the Fracture reader
    only looks at the newest frame and leaves the ring as it is: a second
    reader polling it takes no frame away from the panel.
*/
#pragma once

#include "engine/fx/VavavovuzTelemetryReaders.h"

class TarnwickAudioProcessor;

/** The newest frame of the active "Fracture", without consuming it; false, leaving the frame untouched,
    when there is no such module or it has published nothing yet. */
bool readFractureTelemetry (const TarnwickAudioProcessor& processor, FractureTelemetryFrame& frame);

/** One frame of the active "Parallax"; false, leaving the frame untouched, when there is none. */
bool readParallaxTelemetry (const TarnwickAudioProcessor& processor, ParallaxTelemetryFrame& frame);
