/*
    ForgeLivePanel: the Forge page's Diver Uror view, where the realtime
    material engines of oscillators A and B are edited. It lays out two
    oscillator columns (A left with a cyan bar, B right with an amber one),
    each a source section (LIVE, engine, material views) over a shaping
    section of knobs and deep controls, above the
    modulation strip with the source orbs and OPEN MATRIX, all scaled to
    the panel's size.

    While shown it refreshes every 33 ms on the editor's activity clock:
    a full re-read of both slots whenever the coordinator's state revision
    moved (an engine choice, a live switch, a preset load), the values of
    every control, the route rows that have routes and the material
    previews (asked for every third tick, only by sections that show). A hidden panel, or
    an editor at rest, does no periodic work. The controls offer routes
    once the panel sits under a route source (the editor). Message thread
    only.
*/
#pragma once

#include "ui/forge/ForgeLivePanelLayout.h"
#include "ui/forge/ForgeLiveShapingPalette.h"
#include "ui/forge/ForgeLiveShapingSection.h"
#include "ui/forge/ForgeLiveSourceSection.h"
#include "ui/forge/ForgePageSources.h"
#include "ui/lookandfeel/CachedLayer.h"
#include "ui/modulation/SourceOrb.h"
#include "ui/visualisers/ClockFrames.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace OMBRIX::UI
{
class KnobRouteSource;

class ForgeLivePanel : public juce::Component
{
public:
    /** The refresh period while shown, in ms. */
    static constexpr int kRefreshMs = 33;

    explicit ForgeLivePanel (ForgePageSources sources);
    ~ForgeLivePanel() override;

    /** OPEN MATRIX asks for the Reredo Rivoze page; empty makes it do nothing. */
    std::function<void()> onOpenMatrix;

    /** The oscillator the view plays, 0 or 1; the editor writes it and repaints the view. */
    int selectedOscillator = 0;

    /** Re-reads both slots: rebuilds a shaping section whose engine changed, refreshes its values
        and enables it only for a known engine. */
    void refreshFromState();
    /** Gives both shaping sections the skin's shaping colours. */
    void setShapingPalette (const ForgeLiveShapingPalette& palette);

    //==============================================================================
    /** The layout scale of the last resize, 0.7 .. 1.6. */
    float getUiScale() const noexcept { return layout.uiScale; }
    const ForgeLivePanelLayout& getLayout() const noexcept { return layout; }
    juce::AudioProcessorValueTreeState& getParameters() const noexcept { return sources.parameters; }
    obfl::RdnaCoordinator* getCoordinator() const noexcept { return sources.diverUror; }
    /** The preview service, made on first use; null without one. */
    obfl::RdnaPreviewService* getPreviewService() const;
    ActivityClock& getActivity() const noexcept { return sources.activity; }
    /** The editor (or a test's stand-in) once found among the parents, else null. */
    KnobRouteSource* getRouteSource() const noexcept { return routeSource; }
    ForgeLiveShapingSection& getShapingSection (int slot) noexcept { return *shapingSections[(size_t) (slot & 1)]; }
    ForgeLiveSourceSection& getSourceSection (int slot) noexcept { return *sourceSections[(size_t) (slot & 1)]; }
    juce::TextButton& getOpenMatrixButton() noexcept { return openMatrixButton; }
    /** Whether the 33 ms refresh is subscribed (it runs while the panel shows and the clock is awake). */
    bool isRefreshRunning() const noexcept { return frames.isRunning(); }
    /** Refresh ticks run so far. */
    int getTickCount() const noexcept { return ticks; }
    /** The cards and the strip beneath the sections, kept as an image. */
    const CachedLayer& getCardsLayer() const noexcept { return cards; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    void tick();
    void paintCards (juce::Graphics&) const;

    ForgePageSources sources;
    std::array<std::unique_ptr<ForgeLiveSourceSection>, 2> sourceSections;
    std::array<std::unique_ptr<ForgeLiveShapingSection>, 2> shapingSections;
    juce::OwnedArray<SourceOrb> sourceOrbs;
    /** OPEN MATRIX in the view's own flat chip, whatever the editor's theme. */
    ForgeLiveFaderLook buttonLook;
    juce::TextButton openMatrixButton { "OPEN MATRIX" };
    ForgeLivePanelLayout layout = layOutForgeLivePanel (0, 0, 0);
    CachedLayer cards;
    KnobRouteSource* routeSource = nullptr;
    /** The coordinator's state revision the last full refresh read. */
    std::uint32_t lastStateRevision = 0;
    bool revisionRead = false;
    int ticks = 0;
    ClockFrames frames { sources.activity, *this, kRefreshMs, [this]
                         { tick(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeLivePanel)
};
} // namespace OMBRIX::UI
