#include "engine/forge/InitialForgeTables.h"
#include "engine/OscillatorNumbering.h"

#include "engine/generators/Source_Oscillator.h"
#include "engine/wavetable/WavetableSet.h"
#include "platform/ProcessShared.h"

#include <vector>

using namespace OMBRIX::Wavetable;

namespace OMBRIX::Forge
{
InitialForgeTables::InitialForgeTables()
{
    // Waveform 0 (the saw), ratio 1, pulse width 0.5 at both ends of the morph range, morph position 0.
    juce::AudioBuffer<float> frame (1, OMBRIX::kWavetableFrameSize);
    OMBRIX::Generators::Source_Oscillator saw (0, 1.0f, 0.5f, 0.5f);
    saw.renderFrame (0.0f, frame);
    const std::vector<float> samples (frame.getReadPointer (0), frame.getReadPointer (0) + OMBRIX::kWavetableFrameSize);

    auto first = std::make_shared<WavetableSet>();
    first->assignFrames (samples, "Forge 1");

    // The same frame and levels under the second name: no second mip build.
    auto second = std::make_shared<WavetableSet> (*first);
    second->name = "Forge 2";

    tables = { std::move (first), std::move (second) };
}

InitialForgeTables::~InitialForgeTables() = default;

std::shared_ptr<const InitialForgeTables> InitialForgeTables::acquire()
{
    return ProcessShared<InitialForgeTables>::acquire();
}

std::shared_ptr<WavetableSet> InitialForgeTables::forOscillator (int oscillator) const
{
    return isMainOscillator (oscillator) ? tables[indexOfOscillator (oscillator)] : nullptr;
}
} // namespace OMBRIX::Forge
