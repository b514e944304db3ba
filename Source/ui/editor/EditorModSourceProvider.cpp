#include "ui/editor/EditorModSourceProvider.h"

namespace OMBRIX::UI
{
bool EditorModSourceProvider::renderSourcePreview (const juce::String& sourceName, juce::AudioBuffer<float>& buffer)
{
    buffer.clear();
    if (sourceName.isEmpty() || sourceName == "Off" || buffer.getNumChannels() == 0)
        return false;

    const auto n = buffer.getNumSamples();
    auto* out = buffer.getWritePointer (0);
    for (int i = 0; i < n; ++i)
    {
        // x stays below 1, and an empty buffer skips the loop, so n is never a zero divisor.
        const auto x = (float) i / (float) n;
        if (sourceName.contains ("LFO"))
            out[i] = std::sin (x * juce::MathConstants<float>::twoPi * 2.0f);
        else if (sourceName.contains ("Env"))
            out[i] = x < 0.1f ? x / 0.1f : (x < 0.4f ? 1.0f - ((x - 0.1f) / 0.3f) * 0.2f : 0.8f);
        else
            out[i] = 0.5f;
    }
    return true;
}
} // namespace OMBRIX::UI
