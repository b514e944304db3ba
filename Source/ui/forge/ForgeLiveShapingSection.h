/*
    ForgeLiveShapingSection: the lower half of a Diver Uror column, where
    the slot's engine is shaped: a row of large primary knobs and, below,
    the deep bank, whose group tabs each show a grid of compact controls;
    an engine without a deep bank shows its position control instead. Which
    controls appear is the shaping table's choice per engine. The controls
    are rebuilt only when the slot's engine changes, and only once the panel
    sits under a route source (the editor), whose routes they show; every
    value is the slot's host parameter, read back on each panel tick.
*/
#pragma once

#include "ui/forge/ForgeLiveDeepControl.h"
#include "ui/forge/ForgeLiveFaderLook.h"
#include "ui/forge/ForgeLiveKnobLook.h"
#include "ui/forge/ForgeLivePrimaryKnob.h"

#include <memory>
#include <vector>

namespace obfl
{
class RdnaCoordinator;
}

namespace obdna
{
struct RdnaEngineDescriptor;
}

namespace OMBRIX::UI
{
class ForgeLivePanel;
class KnobRouteSource;

class ForgeLiveShapingSection : public juce::Component
{
public:
    ForgeLiveShapingSection (ForgeLivePanel& panel, int slot);
    ~ForgeLiveShapingSection() override;

    /** Takes the skin's shaping colours, with the slot's accent in the knobs' accent, arc, pointer
        and end-dot entries, and repaints the knobs. */
    void setPalette (const ForgeLiveShapingPalette& palette);
    /** Rebuilds the controls when the slot's engine changed (or its descriptor was missing). */
    void rebuildForEngine();
    /** Brings every control's value and text up to date; repaints only what changed. */
    void refreshValues();
    /** Shows deep group n (its tab lit, its controls laid out). */
    void showDeepGroup (int group);
    /** Writes a choice of the control to the slot's bound parameter. */
    void setControlValue (const obdna::RdnaControlSpec& spec, float plain);
    /** The index of the control among the engine's first 24, or -1. */
    int indexOfControl (const juce::String& controlId) const;

    //==============================================================================
    // For the section's controls
    int getSlot() const noexcept { return slot; }
    juce::Colour getSlotColour() const noexcept { return slotColour; }
    float getUiScale() const noexcept;
    juce::AudioProcessorValueTreeState& getParameters() const noexcept;
    const obfl::RdnaCoordinator* getCoordinator() const noexcept;
    KnobRouteSource* getRouteSource() const noexcept;
    ForgeLiveKnobLook& getKnobLook() noexcept { return knobLook; }
    ForgeLiveFaderLook& getFaderLook() noexcept { return faderLook; }
    /** The control's plain value from the slot's bound parameter, or its default where none is bound. */
    float plainValueOf (const obdna::RdnaControlSpec& spec, int index) const;
    /** The engine's modulated value of the control, NaN where none is published. */
    float liveValueOf (int index) const;

    //==============================================================================
    const obdna::RdnaEngineDescriptor* getDescriptor() const noexcept { return descriptor; }
    const ForgeLiveShapingPalette& getPalette() const noexcept { return knobLook.palette; }
    int getNumPrimaryKnobs() const noexcept { return (int) primaryKnobs.size(); }
    ForgeLivePrimaryKnob& getPrimaryKnob (int i) noexcept { return *primaryKnobs[(size_t) i]; }
    int getNumGroups() const noexcept { return (int) groupButtons.size(); }
    juce::TextButton& getGroupButton (int i) noexcept { return *groupButtons[(size_t) i]; }
    int getNumDeepControls (int group) const noexcept { return (int) deepControls[(size_t) group].size(); }
    ForgeLiveDeepControl& getDeepControl (int group, int i) noexcept { return *deepControls[(size_t) group][(size_t) i]; }
    ForgeLiveDeepControl* getPositionControl() noexcept { return positionControl.get(); }
    int getCurrentGroup() const noexcept { return currentGroup; }
    /** The right half of the header: counts and whether a deep bank follows. */
    juce::String getHeaderSummary() const;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void clearControls();

    ForgeLivePanel& panel;
    const int slot;
    const juce::Colour slotColour;
    ForgeLiveKnobLook knobLook;
    ForgeLiveFaderLook faderLook;
    const obdna::RdnaEngineDescriptor* descriptor = nullptr;
    juce::String engineId { "-" }; // no id: the first rebuild always runs
    std::vector<std::unique_ptr<ForgeLivePrimaryKnob>> primaryKnobs;
    std::vector<std::unique_ptr<juce::TextButton>> groupButtons;
    std::vector<std::vector<std::unique_ptr<ForgeLiveDeepControl>>> deepControls;
    std::unique_ptr<ForgeLiveDeepControl> positionControl;
    int currentGroup = 0;
    juce::Rectangle<int> headerBounds, deepBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeLiveShapingSection)
};
} // namespace OMBRIX::UI
