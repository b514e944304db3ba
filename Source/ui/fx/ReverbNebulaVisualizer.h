/*
    ReverbNebulaVisualizer: the reverb panel's display. It keeps the last 64
    level profiles the panel hands it and draws the newest input profile as a
    bright trace over fading ghosts of recent output profiles, tinted by the
    panel's mix and size. It owns no timer: the panel pushes data, and the
    view repaints when what it draws changed: a new entry, new macros, the
    bypass or the view. A push that leaves the whole ring as it was (a
    silent reverb, once its ghosts have all gone silent too) repaints
    nothing. The history is a fixed ring inside the component, so a push
    allocates nothing. Message thread only.
*/
#pragma once

#include "ui/fx/ReverbNebulaMath.h"
#include "ui/lookandfeel/CachedLayer.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Vavavovuz
{
struct FxVisualizerSkin;

class ReverbNebulaVisualizer : public juce::Component
{
public:
    static constexpr int kHistorySize = 64;

    ReverbNebulaVisualizer();
    ~ReverbNebulaVisualizer() override;

    void setExpandedView (bool shouldBeExpanded);
    void setBypassed (bool shouldBeBypassed);
    /** The panel's size, tone and mix, each 0..1; repaints when they changed. */
    void setMacroValues (float newSize, float newTone, float newMix);
    /** Adds the frame's profiles as the newest history entry; repaints unless the ring holds the same
        entry throughout, before and after. */
    void pushTelemetryFrame (const Vavavovuz::ReverbTelemetryFrame& frame);

    bool isExpandedView() const noexcept { return expandedView; }
    bool isBypassed() const noexcept { return bypassed; }
    int getHistoryCount() const noexcept { return historyCount; }
    int getFramesPushed() const noexcept { return framesPushed; }
    float getMix() const noexcept { return mix; }
    float getSize() const noexcept { return size; }
    /** The entry this many steps older than the newest (0..historyCount - 1). */
    const NebulaColumns& getEntry (int age) const noexcept;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    const std::array<float, NebulaColumns::kNumColumns>& columnPositions (juce::Rectangle<float> plot, double sampleRate);
    struct Colours;
    static Colours coloursOf (const FxVisualizerSkin& skin, bool expanded);
    void paintCard (juce::Graphics& g, const Colours& colours, bool light, juce::Rectangle<float> card);
    void paintCompactTraces (juce::Graphics& g, const Colours& colours);
    void paintExpandedTraces (juce::Graphics& g, const Colours& colours);

    bool expandedView = false;
    bool bypassed = false;
    std::array<NebulaColumns, kHistorySize> history {};
    int writeIndex = 0;
    int historyCount = 0;
    int framesPushed = 0;
    /** How many entries in a row, the newest included, hold the same columns. */
    int sameEntries = 0;
    float size = 0.5f, tone = 0.5f, mix = 0.5f;

    std::array<float, NebulaColumns::kNumColumns> columnX {};
    juce::Rectangle<float> cachedPlotArea, plotArea;
    bool cacheValid = false;
    double cachedSampleRate = 0.0;
    /** The card's drop shadow, whose blur is most of a paint's cost; kept while size and skin stay. */
    OMBRIX::UI::CachedLayer shadowLayer { OMBRIX::UI::CachedLayer::Content::singleDrawing };
    /** The card and its plot well; gradients over the whole view, the rest of a paint's cost. */
    OMBRIX::UI::CachedLayer cardLayer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReverbNebulaVisualizer)
};
} // namespace Vavavovuz
