/*
    A stand-in for the browser overlay in the pane tests: a component that
    carries a BrowserLookAndFeel in a chosen theme, so the panes placed in
    it find their palette up the parent chain as they do in the browser.
*/
#pragma once

#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/presetbrowser/BrowserLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::Testing
{
class BrowserPaneHost : public juce::Component
{
public:
    explicit BrowserPaneHost (const char* themeKey = "ombrix.black")
    {
        look.applySkin (UI::buildSkinPalette (*UI::findThemeByKey (themeKey)));
        setLookAndFeel (&look);
    }

    ~BrowserPaneHost() override
    {
        removeAllChildren();
        setLookAndFeel (nullptr);
    }

    /** Adds the pane at the bounds; the host keeps its size to hold it. */
    void hold (juce::Component& pane, juce::Rectangle<int> bounds)
    {
        addAndMakeVisible (pane);
        pane.setBounds (bounds);
        setSize (juce::jmax (getWidth(), bounds.getRight()), juce::jmax (getHeight(), bounds.getBottom()));
    }

    const ombrix::BrowserPalette& palette() const noexcept { return look.getPalette(); }

private:
    ombrix::BrowserLookAndFeel look;
};
} // namespace OMBRIX::Testing
