/*
    SourceOrb: the small round control that stands for one modulation source.
    Its core is a drag handle whose drag-and-drop description is the source
    id as a plain int, which every route target accepts. The orbs of the LFOs
    and envelopes are also small editors of their source: the outer ring
    shows one value and edits it by vertical drag or wheel, and a right click
    opens the orb's menu. The base does all the mouse handling and painting;
    a subclass says what the ring writes and what the menu holds.

    The orb keeps no listener on its parameters: it shows what it last wrote
    or read. Message thread only.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace OMBRIX::UI
{
class SourceOrb : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** Side of a new orb, in pixels. */
    static constexpr int kDefaultSize = 32;

    /** Pixels a core press must move before the drag and drop starts. */
    static constexpr int kDragThreshold = 3;

    /** Pixels of vertical ring drag that cover the whole value range. */
    static constexpr float kRingDragSpan = 180.0f;

    /** Value change per unit of wheel deltaY. */
    static constexpr float kWheelStep = 0.08f;

    SourceOrb (juce::AudioProcessorValueTreeState& parameterState, int sourceIndex, juce::Colour colour,
               const juce::String& label, bool interactive);
    ~SourceOrb() override;

    /** The source id 1..15 or 25. */
    int getSourceIndex() const noexcept { return sourceIndex; }
    juce::Colour getColour() const noexcept { return colour; }
    const juce::String& getLabel() const noexcept { return label; }
    const juce::String& getShortLabel() const noexcept { return shortLabel; }
    void setShortLabel (const juce::String& text) { shortLabel = text; }
    /** The value the ring shows, 0..1. */
    float getDisplayedValue() const noexcept { return value; }
    bool isInteractive() const noexcept { return interactive; }

    /** The orb square and its core square for the current size. */
    juce::Rectangle<float> getOrbSquare() const noexcept;
    juce::Rectangle<float> getCoreSquare() const noexcept;

    /** The menu a right click shows; empty for an orb without one. */
    juce::PopupMenu buildMenu();

    /** Acts on a chosen menu id (0, a dismissed menu, does nothing). */
    void chooseMenuItem (int itemId);

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

protected:
    /** Writes a ring value 0..1 to the source's parameter. */
    virtual void applyValue (float newValue) = 0;
    /** Open and close one edit of the ring (a drag, a wheel step). */
    virtual void beginValueGesture() {}
    virtual void endValueGesture() {}
    virtual void populateMenu (juce::PopupMenu&) {}
    virtual void handleMenuResult (int) {}

    /** Shows a value on the ring (clamped to 0..1) and repaints. */
    void setDisplayedValue (float newValue);

    /** Writes a normalised value inside a change gesture of its own. */
    static void writeInGesture (juce::RangedAudioParameter& parameter, float normalisedValue);

    juce::AudioProcessorValueTreeState& apvts;

private:
    juce::Colour backgroundReference() const;

    const int sourceIndex;
    const juce::Colour colour;
    const juce::String label;
    juce::String shortLabel;
    float value = 0.5f;
    const bool interactive;
    bool hovered = false;
    bool ringDragActive = false;
    bool dragArmed = false;
    float valueAtMouseDown = 0.5f;
    juce::Point<float> mouseDownPosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SourceOrb)
};
} // namespace OMBRIX::UI
