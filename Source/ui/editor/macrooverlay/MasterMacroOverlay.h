/*
    MasterMacroOverlay: the macro column, "MACRO // MATRIX", between the
    pages and the master strip. Eight orbs, one per macro parameter MACRO1
    .. MACRO8, in two columns of four. An orb shows its macro's value as an
    arc around a hexagonal knob and its name in a strip below. The user
    drags an orb to set the macro (one host gesture per drag), double-clicks
    it to reset it to 0 (or, while Note DNA WRITE is armed, to remove the
    macro's lock on the selected note), double-clicks the name to rename
    it, drags the small handle onto a modulatable control to use the macro
    as a modulation source, and opens a menu with the right button.

    Names live in the parameter state tree as "MACRO1_LABEL" ..
    "MACRO8_LABEL". A missing property reads as its default name and is not
    written: opening an editor leaves the state as it was. The tree's
    listener may be called on any thread (a host restoring its state): it
    copies the names on that thread, where reading the tree is safe, and the
    message thread takes the copy.

    Each orb takes 16 ms frames from the editor's activity clock only while
    something on it moves or waits (an eased value, a press flash, the
    handle's hover, a drag, a hover readout, MIDI learn); a change of its
    parameter from anywhere wakes it (and the clock). While MIDI learn waits
    or its report shows, the orb keeps a 100 ms frame at rest, since a
    controller can arrive with nothing else moving.
    Menu results and posted updates hold SafePointers. The overlay's hex
    grid is cached as an image; the panel with the orbs' still bodies is
    painted from a cached layer where that gives the same pixels, else the
    grid and the vignette are, at the display's pixel scale. Drawing is in
    MacroOverlayDrawing.cpp.
*/
#pragma once

#include "processor/EditorQueries.h"
#include "processor/state/UndoHistory.h"
#include "ui/lookandfeel/CachedLayer.h"
#include "ui/rendering/ActivityClock.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <memory>

namespace OMBRIX::Processor
{
class MidiLearnManager;
}

namespace OMBRIX::UI
{
class FeatureHelpHotspot;
class NoteDnaInteractionService;
class OmbrixNativeReadoutOverlay;
struct SkinPalette;

class MasterMacroOverlay : public juce::Component, private juce::ValueTree::Listener, private juce::AsyncUpdater
{
public:
    static constexpr int kNumMacros = 8;

    /** One macro's name as shown and its last known normalised value. */
    struct MacroSlot
    {
        juce::String label;
        float value = 0.0f;
    };

    /** Each orb's colour (ARGB), by index: readout accent, drag image and arcs. */
    static constexpr std::array<juce::uint32, kNumMacros> macroColours { 0xff00e0ff, 0xff00ff88, 0xffff4422, 0xffcc00ff,
                                                                         0xffffcc00, 0xffff0066, 0xff2288ff, 0xffeeeeff };

    /** "MACRO 1" .. "MACRO 8". */
    static juce::String defaultLabel (int index);

    /** "MACRO1_LABEL" .. "MACRO8_LABEL". */
    static juce::Identifier labelProperty (int index);

    class MacroOrb : public juce::Component,
                     public juce::SettableTooltipClient,
                     private juce::AudioProcessorParameter::Listener,
                     private juce::AsyncUpdater
    {
    public:
        MacroOrb (MacroSlot* slot, int index, juce::AudioProcessorValueTreeState* parameters, OMBRIX::Processor::MidiLearnManager* midiLearn,
                  MasterMacroOverlay* owner);
        ~MacroOrb() override;

        /** "MACRO1" .. "MACRO8". */
        juce::String macroParameterId() const;

        /** Sets the slot's label and the rename field's text; repaints. */
        void setLabelText (const juce::String& text);

        /** Shows or refreshes the value card (kind: 0 hover, 1 press, 2 drag, 4 release). */
        void refreshReadout (int kind, bool force);

        /** A 15 x 15 disc in the orb's colour with a white ring, dragged onto controls. */
        juce::Image makeDragImage() const;

        /** The right-click menu as it would open now. */
        juce::PopupMenu buildMenu();

        /** Acts on a chosen menu item id (the MIDI-learn ids). */
        void handleMenuResult (int result);

        /** Stores the rename field's text, upper-cased, as the macro's name. */
        void commitRename();

        /** MIDI learn was requested: the card waits for a controller of this binding. */
        void startWaitingForMidiLearn (const OMBRIX::Processor::MidiLearnBindingInfo& binding);

        /** Follows the binding while waiting, and ends the "MIDI ASSIGNED" report when due. */
        void followMidiLearn (const OMBRIX::Processor::MidiLearnBindingInfo& binding, double nowMs);

        /** The handle square at the body's lower right. */
        juce::Rectangle<float> handleArea() const;
        bool isOnHandle (juce::Point<float> position) const;

        /** The hexagonal body and the value track: what the orb shows whatever its value and
            state. The column paints it into its own cached layer; an orb painted without the
            column under it (a snapshot of the orb alone) paints it itself. */
        void paintBody (juce::Graphics&) const;

        //==============================================================================
        // State the drawing, the editor and the tests read
        MacroSlot& getSlot() const noexcept { return *slot; }
        int getIndex() const noexcept { return index; }
        float getDisplayedValue() const noexcept { return displayedValue; }
        float getPulse() const noexcept { return pulse; }
        bool isDragging() const noexcept { return dragging; }
        int getWriteMode() const noexcept { return writeMode; }
        bool isWaitingForMidiLearn() const noexcept { return midiLearnWaiting; }
        double getAssignedUntilMs() const noexcept { return assignedUntilMs; }
        juce::Label& getNameEditor() noexcept { return nameEditor; }
        OmbrixNativeReadoutOverlay* getReadout() const noexcept { return readout.get(); }

        void mouseMove (const juce::MouseEvent&) override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void mouseDoubleClick (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;
        void resized() override;

        /** One frame: eases the value, the flash and the handle's hover, follows MIDI learn, and
            gives the frames up once nothing on the orb moves or waits. */
        void frame();
        /** Whether the orb takes frames (something on it moves or waits). */
        bool isAnimating() const noexcept { return frames.isSubscribed(); }

    private:
        juce::RangedAudioParameter* parameter() const;
        void hideReadout();
        /** Takes frames from the clock (at rest the orb gives them up itself), with a slow frame at
            rest while MIDI learn waits or reports. */
        void wake();
        bool isAtRest() const;
        void parameterValueChanged (int, float) override;
        void parameterGestureChanged (int, bool) override {}
        void handleAsyncUpdate() override;

        MacroSlot* slot;
        int index;
        juce::AudioProcessorValueTreeState* parameters;
        OMBRIX::Processor::MidiLearnManager* midiLearn;
        MasterMacroOverlay* owner;
        juce::Label nameEditor;
        std::unique_ptr<OmbrixNativeReadoutOverlay> readout;
        bool dragging = false;
        bool handlePressed = false;
        int writeMode = 0; ///< 0 the drag moves the parameter, 1 it writes a Note DNA lock, 2 refused
        float dragStartValue = 0.0f;
        juce::Point<float> mouseDownPos;
        bool hovered = false;
        bool overHandle = false;
        float pulse = 0.0f;
        float handleHover = 0.0f;
        float displayedValue = 0.0f;
        bool midiLearnWaiting = false;
        int learnedChannel = 0;
        int learnedCc = -1;
        std::uint32_t learnGeneration = 0;
        double assignedUntilMs = 0.0;
        ActivityClock::Subscription frames;
        int framesRestMs = 0;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MacroOrb)
    };

    /** noteDna (may be null) is the editor's Note DNA service the orbs' drags write locks through; the
        orbs move on the clock's frames. */
    MasterMacroOverlay (juce::AudioProcessorValueTreeState& parameters, OMBRIX::Processor::MidiLearnManager& midiLearn, NoteDnaInteractionService* noteDna,
                        ActivityClock& activity);
    ~MasterMacroOverlay() override;

    //==============================================================================
    bool showColoredRings = true;     ///< "Show Colored Rings"; not saved
    bool legacyDynamicValues = false; ///< "Legacy Dynamic Values"; not saved

    /** Shows or hides the column's help hotspot (help mode). */
    void setHelpHotspotVisible (bool show);
    bool isHelpHotspotShown() const noexcept { return helpHotspotVisible; }

    void toggleColoredRings();
    void toggleLegacyDynamicValues();

    /** The sound's undo history a rename is recorded in as one step; null (the default) records none. */
    void setUndoHistory (OMBRIX::Processor::UndoHistory* history) noexcept { undoHistory = history; }

    /** The right-click menu as it would open now. */
    juce::PopupMenu buildMenu();

    MacroOrb& getOrb (int index) const noexcept { return *orbs[(size_t) index]; }
    FeatureHelpHotspot& getHelpHotspot() const noexcept { return *macroHelp; }

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

    /** The panel with the orbs' bodies as cached (tests clear it to compare with a direct paint). */
    CachedLayer& getPanelLayer() noexcept { return panelLayer; }

protected:
    juce::AudioProcessorValueTreeState& parameters;
    OMBRIX::Processor::MidiLearnManager& midiLearn;
    NoteDnaInteractionService* const noteDna;
    ActivityClock& activity;

private:
    OMBRIX::Processor::UndoHistory* undoHistory = nullptr;

    /** The name stored for the macro, or its default when the tree has none. */
    juce::String storedLabel (int index) const;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeRedirected (juce::ValueTree&) override;
    void handleAsyncUpdate() override;
    /** Copies the eight names from the tree for the message thread, and posts their update. */
    void captureLabels();
    /** The rounded panel, its hex grid and vignette, the border and the title bar. */
    void paintPanel (juce::Graphics&);
    /** The lowest alpha of the panel's layer that may be blitted over the ground the column lies on. */
    juce::uint8 panelAlphaOverGround (const SkinPalette&) const;

    std::array<MacroSlot, kNumMacros> slots;
    std::array<std::unique_ptr<MacroOrb>, kNumMacros> orbs;
    std::unique_ptr<FeatureHelpHotspot> macroHelp;
    bool helpHotspotVisible = false;
    juce::CriticalSection capturedLabelsLock;
    std::array<juce::String, kNumMacros> capturedLabels; ///< the names as the tree's last change left them
    juce::Image gridCache;                               ///< the hex grid for the current size and colours
    juce::Colour gridLine, gridHighlight;
    CachedLayer gridLayer { CachedLayer::Content::singleDrawing };     ///< the grid at the pixel scale
    CachedLayer vignetteLayer { CachedLayer::Content::singleDrawing }; ///< the vignette at the pixel scale
    CachedLayer panelLayer;                                            ///< the panel with the orbs' bodies, for this size and skin
    bool orbBodiesPainted = false;                                     ///< set from this paint until the children have painted over it

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MasterMacroOverlay)
};
} // namespace OMBRIX::UI
