/*
    OmbrixNativeReadoutOverlay: the floating value card a control shows next
    to itself while it is hovered, pressed or dragged: a title, the value,
    an optional base line and a detail, with the control's accent. The card
    lives in the host (the editor's top level) as a child that ignores the
    mouse. The process-wide readout mode decides whether cards show at all.

    For now the card sits beside the control's area, right of it unless the
    host has no room there, and a release keeps it for a short grace time;
    the placement rules, hover delays, the card's styling and the shared
    owner between controls grow here. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
/** Whether controls show the native card (0), JUCE's own value popup (1) or nothing (2). */
enum class ReadoutMode
{
    Native = 0,
    Legacy = 1,
    Off = 2
};

class OmbrixNativeReadoutOverlay : public juce::Component, private juce::Timer
{
public:
    /** The process-wide mode: Native at every start, never saved. */
    static ReadoutMode readoutMode;

    /** Time a released card stays, in milliseconds. */
    static constexpr int kReleaseGraceMs = 150;

    OmbrixNativeReadoutOverlay();
    ~OmbrixNativeReadoutOverlay() override;

    /** Shows or updates the card for the source inside the host, beside area (in the source's
        coordinates; anchor is its centre of interest). Kind: 0 hover, 1 press, 2 drag, 3
        exclusive, 4 release. Accent is ARGB (alpha 0 paints white). Nothing under Legacy or Off. */
    void show (juce::Component* source, juce::Component* host, juce::Point<int> anchor, juce::Rectangle<int> area,
               const juce::String& title, const juce::String& value, const juce::String& base,
               const juce::String& detail, juce::uint32 accent, bool subdued, int kind, bool force);

    /** Hides the card at once. */
    void hideNow();

    /** Hides the card after the release grace, when it still shows the source. */
    void hideFor (juce::Component* source);

    /** What the card shows now. */
    bool isCardShown() const noexcept { return isVisible(); }
    const juce::String& getTitle() const noexcept { return title; }
    const juce::String& getValueText() const noexcept { return value; }
    const juce::String& getBaseText() const noexcept { return base; }
    const juce::String& getDetailText() const noexcept { return detail; }

    void paint (juce::Graphics&) override;

private:
    void timerCallback() override;

    juce::Component::SafePointer<juce::Component> source;
    juce::String title, value, base, detail;
    juce::Colour accent;
    bool subdued = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixNativeReadoutOverlay)
};
} // namespace OMBRIX::UI
