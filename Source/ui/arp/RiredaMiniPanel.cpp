#include "ui/arp/RiredaMiniPanel.h"

namespace OMBRIX::UI
{
RiredaMiniPanel::RiredaMiniPanel (juce::AudioProcessorValueTreeState& state) : parameterState (state) {}

RiredaMiniPanel::~RiredaMiniPanel() = default;
} // namespace OMBRIX::UI
