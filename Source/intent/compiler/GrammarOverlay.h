/*
    The grammar overlay: the FX part of a Create candidate's plan turned into
    writes. The delay style, the reverb style with its engine, freeze and
    size, the phaser or ensemble, a distortion stage, the Filter-1 type, the
    FM algorithm and the plan's modulation routes with their LFOs. It
    requests every capability it is asked for and delivers what it wrote;
    what it cannot deliver it records as a degradation, with what was done
    instead.

    Its writes pass over the family gate and FX ownership (the plan asked
    for them) but never the suppressors or the approved write gate. It runs
    once per candidate. On the compile's thread.
*/
#pragma once

#include "intent/compiler/DescriptorValues.h"
#include "intent/compiler/PlanGatedWriter.h"

namespace ombrix::intent
{
/** Records a capability that could not be delivered: requested and applied capabilities, the reason, the
    substitute plan, the count and a skipped line. */
void recordCapabilityDegradation (CompileReport& report, const juce::String& requested, const juce::String& applied,
                                  const juce::String& reason, const juce::String& substitute);

/** Runs the overlay unless it already ran for the writer's candidate. */
void applyGrammarOverlay (PlanGatedWriter& writer, const DescriptorValues& values);
} // namespace ombrix::intent
