/*
    The processor-side telemetry readers of the Fracture and Parallax panels
    and the performance page: one frame from the active module of the type
    in the processor's FX chain. Message thread.
*/
#pragma once

#include "engine/fx/VavavovuzTelemetryReaders.h"

class TarnwickAudioProcessor;

/** One frame of the active "Fracture"; false, leaving the frame untouched, when there is none. */
bool readFractureTelemetry (const TarnwickAudioProcessor& processor, FractureTelemetryFrame& frame);

/** One frame of the active "Parallax"; false, leaving the frame untouched, when there is none. */
bool readParallaxTelemetry (const TarnwickAudioProcessor& processor, ParallaxTelemetryFrame& frame);
