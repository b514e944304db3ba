/*
    The processor-side telemetry readers: a frame of the active module of
    the type in the processor's FX chain, for a caller that holds the
    processor rather than a module (the tests that play the whole
    processor). The editor's Fracture and Parallax panels do not use them:
    each pops the frames of the module it shows from that module's own
    ring. Message thread.

    Because the Fracture panel consumes its module's ring, the Fracture
    reader only looks at the newest frame and leaves the ring as it is: a
    second reader polling it takes no frame away from the panel.
*/
#pragma once

#include "engine/fx/VavavovuzTelemetryReaders.h"

class TarnwickAudioProcessor;

/** The newest frame of the active "Fracture", without consuming it; false, leaving the frame untouched,
    when there is no such module or it has published nothing yet. */
bool readFractureTelemetry (const TarnwickAudioProcessor& processor, FractureTelemetryFrame& frame);

/** One frame of the active "Parallax"; false, leaving the frame untouched, when there is none. */
bool readParallaxTelemetry (const TarnwickAudioProcessor& processor, ParallaxTelemetryFrame& frame);
