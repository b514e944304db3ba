/*
    LfoHubPanel: the editors of the eight global LFOs, a page of them at a
    time behind a row of tabs along its top edge: LFO 1-4 and 5-8 in a 2 x 2
    grid on the Global page (layout flag 1), pairs on the Synth page. Each
    tab has a light that follows how strongly its LFOs move, from the values
    the audio thread publishes: a value of 0.25 or more lights it fully, and
    it decays by 0.9 every 33 ms. The lights step on the editor's activity
    clock: a free-running LFO moves by itself, so they settle with the
    editor and stand still at rest, and a step repaints only the lights
    whose look changed. The hub has its own help button, shown in the
    editor's help mode. Message thread only.
*/
#pragma once

#include "ui/controls/PanelBase.h"
#include "ui/editor/EditorServices.h"
#include "ui/lookandfeel/CachedLayer.h"
#include "ui/lookandfeel/SkinPalette.h"
#include "ui/rendering/ActivityClock.h"

#include <array>
#include <memory>
#include <vector>

namespace OMBRIX::Modulation
{
class GlobalLfoBank;
}

namespace OMBRIX::UI
{
class FeatureHelpHotspot;
class LfoModulePanel;

class LfoHubPanel : public PanelBase, public juce::SettableTooltipClient
{
public:
    /** lfos: the global LFOs, whose published values and rings the hub shows. */
    LfoHubPanel (const OMBRIX::Modulation::GlobalLfoBank& lfos, EditorServices& editor, juce::AudioProcessorValueTreeState& parameterState,
                 SliderAttachmentList& sliderAttachments, ComboBoxAttachmentList& comboBoxAttachments,
                 ButtonAttachmentList& buttonAttachments, int layoutFlag, ActivityClock& clock);
    ~LfoHubPanel() override;

    /** Shows or hides the hub's help button, fronting it when shown. */
    void setHelpHotspotVisible (bool show);
    bool isHelpHotspotShown() const noexcept { return helpShown; }

    /** Shows the page (clamped to the pages there are). */
    void setPage (int page);
    int getCurrentPage() const noexcept { return currentPage; }
    int getNumPages() const noexcept { return (int) pages.size(); }

    /** The colours the hub and its LFO panels paint with while no themed look governs them; repaints. */
    void applySkinPalette (const SkinPalette& newPalette);
    const SkinPalette& getSkinPalette() const noexcept { return palette; }

    /** The tab under a point of the hub; -1 for none. */
    int tabIndexAt (juce::Point<int> position) const noexcept;

    /** "LFO 1–4" and the like. */
    juce::String getTabLabel (int tab) const;

    /** The light of a tab, 0..1. */
    float getPageActivity (int tab) const noexcept;

    LfoModulePanel& getModule (int lfoIndex) const noexcept { return *modules[(size_t) juce::jlimit (0, 7, lfoIndex)]; }

    static constexpr float kActivityDecay = 0.9f;
    /** The period of the lights' steps while the clock is awake, in ms. */
    static constexpr int kActivityIntervalMs = 33;

    /** One 33 ms step of the lights: each follows its LFO's published value at once and decays by
        kActivityDecay, the step scaled by the clock's liveness so that the lights come to a stop as the
        editor settles; then the lights whose look changed repaint. */
    void updateActivity();

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    struct Page
    {
        int firstLfo, count;
    };

    juce::Rectangle<float> tabBounds (int tab) const noexcept;
    juce::Rectangle<float> lightBounds (int tab) const noexcept;
    /** What a light draws at a level: 0 for the idle dot, else the glow's alpha byte (at least 1). */
    static int lightLook (float level) noexcept;
    void repaintStrip();

    int layoutFlag;
    const OMBRIX::Modulation::GlobalLfoBank& lfos;
    std::vector<std::unique_ptr<LfoModulePanel>> modules;
    std::vector<Page> pages;
    SkinPalette palette;
    int currentPage = 0, hoveredTab = -1;
    std::array<float, 8> lfoActivity {};
    std::vector<float> pageActivity;
    std::unique_ptr<FeatureHelpHotspot> help;
    bool helpShown = false;
    CachedLayer backgroundLayer;
    ActivityClock& clock;
    ActivityClock::Subscription lightSteps;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoHubPanel)
};
} // namespace OMBRIX::UI
