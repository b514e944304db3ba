/*
    ForgeLivePanel: the Forge page's Diver Uror view, where the realtime
    material engines of oscillators A and B are edited. It lays out two
    oscillator columns (A left with a cyan bar, B right with an amber one)
    above the modulation strip, all scaled to the panel's size, and offers
    OPEN MATRIX. The columns' source and shaping sections grow here.
    Message thread only.
*/
#pragma once

#include "ui/forge/ForgeLivePanelLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace OMBRIX::UI
{
class ForgeLivePanel : public juce::Component
{
public:
    ForgeLivePanel();
    ~ForgeLivePanel() override;

    /** OPEN MATRIX asks for the Reredo Rivoze page; empty makes it do nothing. */
    std::function<void()> onOpenMatrix;

    /** The oscillator the view plays, 0 or 1; the editor writes it and repaints the view. */
    int selectedOscillator = 0;

    /** The layout scale of the last resize, 0.7 .. 1.6. */
    float getUiScale() const noexcept { return layout.uiScale; }
    const ForgeLivePanelLayout& getLayout() const noexcept { return layout; }
    juce::TextButton& getOpenMatrixButton() noexcept { return openMatrixButton; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::TextButton openMatrixButton { "OPEN MATRIX" };
    ForgeLivePanelLayout layout = layOutForgeLivePanel (0, 0, 0);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeLivePanel)
};
} // namespace OMBRIX::UI
