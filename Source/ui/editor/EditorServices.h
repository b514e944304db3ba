/*
    EditorServices: the one door from a view to the editor that holds it.
    A view asks the editor for its theme, for a page or an overlay to be
    shown, and for the few things every knob and readout below the editor
    shares; it never names the editor's class nor searches its parents for
    it. The editor implements this interface and its child factory hands
    it to the views it makes, so every view's dependencies stand in its
    constructor. Message thread only.
*/
#pragma once

namespace juce
{
class Component;
class LookAndFeel;
class String;
} // namespace juce

namespace OMBRIX::UI
{
struct KnobServices;
struct ThemeEntry;

class EditorServices
{
public:
    virtual ~EditorServices() = default;

    /** The registry entry of the theme in force; the first registry entry when its key names none. */
    virtual const ThemeEntry& getActiveTheme() const = 0;

    /** The look-and-feel the editor gives its children, for a control a view draws in the editor's look. */
    virtual juce::LookAndFeel& getEditorLookAndFeel() = 0;

    /** The component over the whole window that hosts value readouts and popups a page must not clip. */
    virtual juce::Component& getPopupHost() = 0;

    /** What the modulatable knobs below the editor use: the route index, the processor's parts and the clock. */
    virtual KnobServices getKnobServices() = 0;

    //==============================================================================
    // Navigation
    /** Shows the page of that name (as the page table names it); an unknown name does nothing. */
    virtual void showPageByName (const juce::String& name) = 0;
    /** Shows the R&D page. */
    virtual void showRdPanel() = 0;
    /** The sample editor over the Synth page for oscillator 1 or 2 (clamped). */
    virtual void showSampleEditor (int oscillator) = 0;
    /** Switches the Forge page to its Diver Uror view on oscillator 0 or 1 (clamped); no page change. */
    virtual void showForgeLiveOscillator (int oscillator) = 0;
};
} // namespace OMBRIX::UI
