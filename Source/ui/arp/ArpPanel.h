/*
    ArpPanel: the arpeggiator page (page 2). Its header carries the emblem
    and title; its control band the arpeggiator's global controls (on/off,
    mode, rate, octaves, gate, swing) and the grid's two display toggles;
    below them the 16-step grid and, while steps are selected, the step
    inspector over the grid's bottom strip.

    The page's own state is the UI-only "ArpSelection" tree (never saved),
    which the grid writes and the inspector follows, and the selection
    context through which the inspector edits the selected steps. The editor
    hands it the arpeggiator engine, the tempo the audio thread resolves
    and the undo history's named steps; the grid follows the tempo and the
    rate and passes the step length on to the inspector. The emblem and the
    grid move on the editor's activity clock. Message thread only.
*/
#pragma once

#include "ui/arp/ArpCoreLookAndFeel.h"
#include "ui/arp/ArpParameterEdits.h"
#include "ui/arp/MiniMandalizerCore.h"
#include "ui/controls/OmbrixPlainSliderReadoutAdapter.h"
#include "ui/controls/PanelBase.h"
#include "ui/lookandfeel/CachedLayer.h"

#include <atomic>
#include <memory>

namespace OMBRIX::Arp
{
class RiredaArpEngine;
}

namespace OMBRIX::UI
{
class ArpSelectionContext;
class FeatureHelpHotspot;
class FooterInspector;
class RiredaArpComponent;

class ArpPanel : public PanelBase
{
public:
    ArpPanel (juce::AudioProcessorValueTreeState& parameterState, SliderAttachmentList& sliderAttachments,
              ComboBoxAttachmentList& comboBoxAttachments, ButtonAttachmentList& buttonAttachments, ActivityClock& activity);
    ~ArpPanel() override;

    /** Shows or hides the page's help hotspot (brought to the front when shown). */
    void setHelpHotspotVisible (bool on);
    bool isHelpHotspotShown() const noexcept { return helpHotspotShown; }

    /** Hands the processor's arpeggiator to the step grid (null for none). */
    void setArpClockSource (const OMBRIX::Arp::RiredaArpEngine* arpeggiator);

    /** The tempo in bpm that the audio thread resolves each block; the step length follows it. */
    void setTempoSource (const std::atomic<double>* bpm);

    /** Where the grid's and the inspector's edits open and close their named undo steps. */
    void setUndoSteps (const ArpUndoSteps& steps);

    RiredaArpComponent& getStepGrid() noexcept { return *stepGrid; }
    FooterInspector& getInspector() noexcept { return *inspector; }
    juce::ToggleButton& getPowerButton() noexcept { return powerButton; }
    juce::ComboBox& getModeBox() noexcept { return modeBox; }
    juce::ComboBox& getRateBox() noexcept { return rateBox; }
    juce::Slider& getOctavesKnob() noexcept { return octavesKnob; }
    juce::Slider& getGateKnob() noexcept { return gateKnob; }
    juce::Slider& getSwingKnob() noexcept { return swingKnob; }
    juce::ToggleButton& getColoursToggle() noexcept { return coloursToggle; }
    juce::ToggleButton& getVisualizerToggle() noexcept { return visualizerToggle; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;

private:
    void applyPalette (const ArpPalette& palette);
    void paintStill (juce::Graphics&, const ArpPalette&);

    ArpCore::LookAndFeel arpCoreLookAndFeel;
    juce::ToggleButton powerButton { "ARP ON" };
    juce::ComboBox modeBox;
    juce::Slider octavesKnob;
    juce::ComboBox rateBox;
    juce::Slider gateKnob;
    juce::Slider swingKnob;
    OmbrixPlainSliderReadoutAdapter octavesReadout, gateReadout, swingReadout;
    juce::Label modeLabel, octavesLabel, rateLabel, gateLabel, swingLabel;
    juce::ToggleButton coloursToggle { "Colors" };
    juce::ToggleButton visualizerToggle { "Visualizer" };
    juce::ValueTree selectionTree { "ArpSelection" };
    std::unique_ptr<ArpSelectionContext> selectionContext;
    std::unique_ptr<FooterInspector> inspector;
    std::unique_ptr<RiredaArpComponent> stepGrid;
    std::unique_ptr<FeatureHelpHotspot> helpHotspot;
    ActivityClock& activity;
    ArpCore::MiniMandalizerCore mandalizer { activity };

    const OMBRIX::Arp::RiredaArpEngine* clockSource = nullptr;
    bool helpHotspotShown = false;
    ArpPalette appliedPalette;
    bool paletteApplied = false;
    CachedLayer stillLayer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArpPanel)
};
} // namespace OMBRIX::UI
