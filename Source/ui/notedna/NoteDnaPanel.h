/*
    NoteDnaPanel: the Note DNA page (page 6), where the locks of a note are
    inspected and edited. It always shows one note, the current note: the
    service's selected note, else the controller's edit note, else 0.

    The page is drawn on a fixed design canvas of 1217 x 770 units scaled
    into it (NoteDnaPanelLayout); the same rectangles decide what a click
    hits. It keeps no copy of the lock store beyond the current note's list
    (NoteDnaLockList); its edits go through NoteDnaLockActions and, for the
    selected lock's value, NoteDnaLockEditor, whose outcomes are the page's
    status toast. While the page is active and on screen, 33 ms frames on
    the editor's activity clock repaint only the areas that pulse (the
    current note's key, the lamps of active locks, the editor's effective
    marker); the pulse itself is read from the clock's animation time at
    paint time, so it slows to a still frame as the clock settles and no
    frame runs at rest. Message thread only.
*/
#pragma once

#include "ui/lookandfeel/CachedLayer.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/notedna/NoteDnaLockActions.h"
#include "ui/notedna/NoteDnaLockEditor.h"
#include "ui/notedna/NoteDnaLockList.h"
#include "ui/notedna/NoteDnaPageColours.h"
#include "ui/notedna/NoteDnaPageLayout.h"
#include "ui/rendering/ActivityClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

namespace OMBRIX::UI
{
class NoteDnaInteractionService;

class NoteDnaPanel : public juce::Component
{
public:
    /** Interval of the pulse repaints in milliseconds. */
    static constexpr int kPulseIntervalMs = 33;

    /** The pulse runs on the clock's frames and animation time. */
    NoteDnaPanel (NoteDnaInteractionService& service, ActivityClock& activity);
    ~NoteDnaPanel() override;

    /** Whether the control of a parameter can be shown; asks the editor. */
    std::function<bool (const juce::String& parameterId)> onCanRevealParameter;
    /** Shows the control of a parameter; false when no such control is visible afterwards. */
    std::function<bool (const juce::String& parameterId)> onRevealParameter;

    /** Takes the theme's skin and text colours. */
    void applyTheme (const ThemeEntry& entry);
    const juce::String& getThemeKey() const noexcept { return themeKey; }

    /** Reloads the current note's locks, keeping a selection that still exists. */
    void refreshLocks (bool repaintPage);

    /** The page is open and current (ignored when unchanged); repaints when it closes. */
    void setPageActive (bool active);
    bool isPageActive() const noexcept { return pageActive; }

    NoteDnaLockList& getLockList() noexcept { return lockList; }
    NoteDnaLockActions& getLockActions() noexcept { return lockActions; }
    NoteDnaLockEditor& getLockEditor() noexcept { return lockEditor; }

    //==============================================================================
    int currentNote() const { return lockList.currentNote(); }
    juce::String currentNoteName() const;

    /** Makes the note current (through the service when WRITE is armed or the page is open). */
    void selectNote (int note);
    /** Selects the previous (-1) or next (+1) note that holds locks, wrapping round. */
    void stepToNoteWithDna (int direction);
    int countNotesWithDna() const;

    NoteDnaPanelLayout computeLayout() const;
    /** What the point (page pixels) hits. */
    NoteDnaPanelHit hitAt (juce::Point<float> position) const;

    bool canJumpToSelectedTarget() const;

    /** 0.5 + 0.5 sin (0.002 t), t in ms: a period of about 3.14 s. */
    static float pulsePhaseAt (double timeMs);
    /** The pulse at the clock's animation time. */
    float pulsePhase() const;
    /** Whether the page takes the clock's pulse frames (active and on the screen). */
    bool receivesPulseFrames() const noexcept { return pulseFrames.isSubscribed(); }

    /** The areas the last paint found pulsing, in page pixels; empty when none. */
    juce::Rectangle<float> getNotePulseArea() const noexcept { return notePulseArea; }
    juce::Rectangle<float> getStatePulseArea() const noexcept { return statePulseArea; }
    juce::Rectangle<float> getEditorPulseArea() const noexcept { return editorPulseArea; }

    //==============================================================================
    void paint (juce::Graphics& g) override;
    /** Keeps an open value entry in the value field. */
    void resized() override;
    /** A page that goes out of sight closes its value entry without writing it. */
    void visibilityChanged() override;
    /** One pulse frame: repaints the pulsing areas, each grown by 2 px to whole pixels. */
    void pulseFrame();
    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

protected:
    NoteDnaInteractionService& service;

private:
    void updatePulseFrames();
    /** The pulsing areas as the timer repaints them: grown by 2 px to whole pixels. */
    std::vector<juce::Rectangle<int>> pulseRepaintAreas() const;
    void paintPage (juce::Graphics& g);
    void applyEntryColours();
    /** Opens the popup of the 296 targets; a choice adds a lock of it. */
    void showTargetRegistry();
    void jumpToSelectedControl();
    void drawBackground (juce::Graphics& g, const NoteDnaPanelLayout& layout) const;
    void drawSelectedLockEditor (juce::Graphics& g, const class NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout, float pulse);
    void drawStatusToast (juce::Graphics& g, const NoteDnaPanelLayout& layout) const;

    NoteDnaLockList lockList;
    NoteDnaLockActions lockActions;
    NoteDnaLockEditor lockEditor;
    juce::String themeKey;
    NoteDnaPageColours colours;
    CachedLayer stillLayer { CachedLayer::Content::layers, CachedLayer::Scales::any };
    bool pageActive = false;
    ActivityClock& activity;
    ActivityClock::Subscription pulseFrames;

    NoteDnaPanelHit hover;
    std::optional<juce::Point<float>> mousePosition;
    juce::Rectangle<float> notePulseArea, statePulseArea, editorPulseArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteDnaPanel)
};
} // namespace OMBRIX::UI
