/*
    What the render thread shows the page: the statistics overlay's copy,
    the last error and the last picture read back, under one mutex held
    only for a copy.
*/
#pragma once

#include "ui/performance/render/GenomeRenderStatistics.h"

#include <mutex>

namespace OMBRIX::UI::Genome
{
struct GenomeRenderer::ReadOuts
{
    std::mutex mutex;
    GenomeRenderStatistics statistics;
    GenomeSceneReadings scene;
    juce::String lastErrorText;
    juce::Image readback;
};
} // namespace OMBRIX::UI::Genome
