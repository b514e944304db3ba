/*
    PresetBrowserOverlay: the full-window preset browser. The editor gives
    it the whole content area and a card area inside it, shows and closes
    it, and sets its performance backdrop while it lies over the
    performance page. It takes its colours from the nearest
    CustomLookAndFeel up its parents. For now it paints the backdrop and
    the card; the source rail, the table, the details pane and the fades
    grow here.

    The browser is not modal: only its card takes clicks, so the header
    and the strips around the card stay in reach while it is open. Its
    close control and Escape close it.
*/
#pragma once

#include "processor/PresetPreviewEngine.h"
#include "ui/lookandfeel/SkinPalette.h"
#include "ui/presetbrowser/BrowserDrawing.h"
#include "ui/presetbrowser/BrowserLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

class PresetManager;

namespace ombrix
{
class PresetBrowserOverlay : public juce::Component
{
public:
    explicit PresetBrowserOverlay (PresetManager& presetManager);
    ~PresetBrowserOverlay() override;

    //==============================================================================
    /** The play/stop button of a Community preset's preview. */
    std::function<void (const juce::String& url)> onTogglePreview;
    /** Stops and forgets the preview. */
    std::function<void()> onStopPreview;
    /** What the preview player is doing, polled while a Community preset is shown. */
    std::function<online::PresetPreviewEngine::Snapshot()> getPreviewSnapshot;
    /** Fired when the browser closes. */
    std::function<void()> onClosed;
    /** Fired after the browser loaded a preset. */
    std::function<void()> onPresetLoaded;

    //==============================================================================
    /** 1 while shown, 0 while closed. */
    float getFadeTarget() const noexcept { return fadeTarget; }

    /** The card in the overlay's coordinates; a different one lays out and repaints. */
    void setCardArea (juce::Rectangle<int> area);
    juce::Rectangle<int> getCardArea() const noexcept { return cardArea; }

    /** Paints a dark backdrop under the card while set (over the performance page). */
    void setPerformanceBackdrop (bool on) { performanceBackdrop = on; }
    bool hasPerformanceBackdrop() const noexcept { return performanceBackdrop; }

    /** Re-reads the theme colours and shows the browser (only fronts and focuses it when shown). */
    void show();

    /** Closes the browser and fires onClosed; nothing when hidden. */
    void close();

    /** Copies the skin of the nearest CustomLookAndFeel up the parent chain into the browser's
        own look, derives its palette and restyles the controls inside. */
    void applyThemeColours();
    const OMBRIX::UI::SkinPalette& getPalette() const noexcept { return browserLook.getSkin(); }
    const BrowserPalette& getBrowserPalette() const noexcept { return browserLook.getPalette(); }

    /** The close control at the card's top right corner. */
    juce::Button& getCloseButton() noexcept { return *closeButton; }

    void paint (juce::Graphics&) override;
    void resized() override;
    /** Only the card takes clicks; the backdrop around it lets them through. */
    bool hitTest (int x, int y) override;
    /** Escape closes the browser. */
    bool keyPressed (const juce::KeyPress&) override;

protected:
    PresetManager& presetManager;

private:
    BrowserLookAndFeel browserLook; // declared first: the children use it until they go
    BrowserCardShadowCache cardShadow;
    std::unique_ptr<juce::Button> closeButton;
    juce::Rectangle<int> cardArea;
    float fadeTarget = 0.0f;
    bool performanceBackdrop = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowserOverlay)
};
} // namespace ombrix
