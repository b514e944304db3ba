/*
    VederIzurComponent: the Prism core of one oscillator (warp and mutate),
    bound to the ids its owner hands it. For now it shows its frame and
    title; the warp and mutate controls and their drawing grow here.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TarnwickAudioProcessor;
class TarnwickAudioProcessorEditor;

namespace OMBRIX::UI
{
struct ThemeBasePalette;
struct ThemeEntry;

class VederIzurComponent : public juce::Component
{
public:
    /** The core of oscillator 1 or 2. */
    VederIzurComponent (TarnwickAudioProcessor& processor, TarnwickAudioProcessorEditor& editor, int oscillator);
    ~VederIzurComponent() override;

    void setWarpParameterIds (const juce::String& amountId, const juce::String& modeId);
    void setMutateParameterIds (const juce::String& amountId, const juce::String& modeId, const juce::String& densityId,
                                const juce::String& decayId, const juce::String& gainId);

    /** Where the "help.prism_core" button belongs: 24 x 24 at the top right, in own coordinates. */
    juce::Rectangle<int> getHelpHotspotBounds() const;

    /** Takes the theme's colours and skin and repaints. */
    void applyTheme (const ThemeBasePalette& palette, const ThemeEntry& entry);

    int getOscillator() const noexcept { return oscillator; }
    const juce::StringArray& getWarpParameterIds() const noexcept { return warpIds; }
    const juce::StringArray& getMutateParameterIds() const noexcept { return mutateIds; }

    void paint (juce::Graphics&) override;

private:
    TarnwickAudioProcessor& processor;
    TarnwickAudioProcessorEditor& editor;
    int oscillator;
    juce::StringArray warpIds, mutateIds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VederIzurComponent)
};
} // namespace OMBRIX::UI
