/*
    What an oscillator panel uses of the processor: the Note DNA key its
    controls bind to, the generated-wavetable assignments the bay clears,
    the wavetable selection, the oscillators' samples and the display
    telemetry its tick reads.
*/
#pragma once

class DisplayPublisher;
class GeneratedWavetables;
class OscillatorSamples;
class TarnwickAudioProcessor;
class WavetableSelection;

namespace OMBRIX::UI
{
struct OscillatorPanelSources
{
    TarnwickAudioProcessor& processor; ///< only the key of the Note DNA bindings
    GeneratedWavetables& generatedWavetables;
    WavetableSelection& wavetableSelection;
    OscillatorSamples& samples;
    const DisplayPublisher& display;
};
} // namespace OMBRIX::UI
