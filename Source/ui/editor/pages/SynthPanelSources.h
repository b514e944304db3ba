/*
    What the Synth page hands its sections: the editor's Note DNA service
    its own choice boxes write through, and the sources of the oscillator
    panels, the Prism cores, the filter displays, the envelope panels and
    the LFO hub. The editor's child factory fills it.
*/
#pragma once

#include "ui/envelopes/EnvelopePanelSources.h"
#include "ui/filters/FilterGraphSources.h"
#include "ui/oscillators/OscillatorPanelSources.h"
#include "ui/oscillators/PrismCoreSources.h"

namespace OMBRIX::Modulation
{
class GlobalLfoBank;
}

namespace OMBRIX::UI
{
struct SynthPanelSources
{
    NoteDnaInteractionService* noteDna; ///< the editor's Note DNA service; null for none
    OscillatorPanelSources oscillators;
    PrismCoreSources prisms;
    FilterGraphSources filters;
    EnvelopePanelSources envelopes;
    const OMBRIX::Modulation::GlobalLfoBank& lfos; ///< the global LFOs the hub shows
};
} // namespace OMBRIX::UI
