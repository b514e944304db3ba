// Previews the atlas tests draw from: a fresh real stack with a current
// profile of a chosen class, and its stale, analytic and empty forms.
#pragma once

#include "processor/wavetables/WavetableAtlasPreview.h"

#include <cmath>

namespace ombrix::ui::fixtures
{
/** A fresh real stack of frames x samples (a sine whose phase moves with the frame) with a current, usable
    profile of the class; its frame 1 is the selected current frame. */
inline OMBRIX::Processor::WavetablePreview analysedPreview (int structureClass, float confidence, float worthiness, int frames = 4,
                                                            int samples = 8)
{
    OMBRIX::Processor::WavetablePreview p;
    p.frameCount = frames;
    p.samplesPerFrame = samples;
    p.sourceFrameSize = samples;
    for (int f = 0; f < frames; ++f)
        for (int s = 0; s < samples; ++s)
            p.samples.push_back (0.8f * std::sin (6.2831853f * (float) s / (float) samples + 0.3f * (float) f));
    p.revision = 9;
    p.sourceKind = 1;
    p.sourceConfidence = 1.0f;
    p.isRealTable = true;
    p.oscillator = 1;
    p.sourceLabel = "Library";
    p.frameStackValid = p.fresh = p.contextValid = p.multiFrame = p.hasActiveFrame = true;
    p.activeFrameIndex = 1;
    p.activeFrameMode = 2;
    p.structure.analysisValid = true;
    p.structure.sourcePreviewRevision = 9;
    p.structure.structureClass = structureClass;
    p.structure.confidence = confidence;
    p.structure.shellWorthiness = worthiness;
    p.structure.continuity = 0.8f;
    return p;
}

/** The preview as the analytic fallback of the atlas would make it. */
inline OMBRIX::Processor::WavetablePreview analyticPreview()
{
    auto p = analysedPreview (1, 0.2f, 0.1f);
    p.sourceKind = 2;
    p.isRealTable = false;
    p.isEstimate = true;
    p.structure = {};
    return p;
}
} // namespace ombrix::ui::fixtures
