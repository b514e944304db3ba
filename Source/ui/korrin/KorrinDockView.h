/*
    KorrinDockView: the compact Korrin panel of the sample editor's dock. The
    user types a prompt, chooses what to make and the settings, starts,
    cancels and repeats generations, watches the engine and the job, and
    works the candidates in the list below: load into oscillator A or B,
    keep, reject, reuse a seed.

    Like the overlay it is a view on the session and nothing more: it reads
    the published view state on each change message and acts through the
    session's operations, so both views always show the same settings. It
    tells the session only while it is on the screen, and only then runs
    its 250 ms timer, which lets the A and B marks follow samples the user
    loads into the oscillators by other means. It repaints only when the
    session changes or the user acts. Message thread only.
*/
#pragma once

#include "services/korrin/KorrinSession.h"
#include "ui/korrin/KorrinMakeSwitch.h"
#include "ui/korrin/KorrinPromptField.h"
#include "ui/korrin/KorrinStrengthBar.h"
#include "ui/korrin/KorrinTileButton.h"
#include "ui/korrin/KorrinValueCell.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>
#include <vector>

namespace ombrix::korrin
{
/** The job's status line of the CANDIDATES header (upper case) and its colour. */
std::pair<juce::String, juce::Colour> formatKorrinJobStatusLine (const KorrinViewState& view);
/** The engine's status word of the PROMPT header and its colour. */
std::pair<juce::String, juce::Colour> korrinDockStatusWord (const KorrinViewState& view);

/** One framed dock section with its lamp and title; only the frame for an empty title. */
void drawDockSection (juce::Graphics&, juce::Rectangle<float> bounds, const juce::String& title);

enum class CandidateZoneKind
{
    none = 0,
    row = 1, ///< the whole row: opens or closes its details
    loadA = 2,
    loadB = 3,
    keep = 4,
    reject = 5,
    useSeed = 6
};

struct CandidateZone
{
    CandidateZoneKind kind = CandidateZoneKind::none;
    int index = -1;
    juce::Rectangle<float> bounds;

    bool operator== (const CandidateZone& other) const noexcept { return kind == other.kind && index == other.index; }
};

class KorrinDockView : public juce::Component,
                       private juce::ChangeListener,
                       private juce::Timer
{
public:
    /** The candidates: a row each with its A and B chips, and the details of one row under it. */
    class CandidateList : public juce::Component,
                          public juce::TooltipClient
    {
    public:
        explicit CandidateList (KorrinDockView& owner);

        /** The available action, or the row, under the point; none for an action that is not available. */
        CandidateZone zoneAt (juce::Point<float> position) const;
        void setHoveredZone (const CandidateZone& zone);
        const CandidateZone& getHoveredZone() const noexcept { return hovered; }
        /** The zones of the last paint. */
        const std::vector<CandidateZone>& getZones() const noexcept { return zones; }

        int expandedRow = -1; ///< the row whose details show, -1 for none

        /** The text shown when there are no candidates, and its colour. */
        static std::pair<juce::String, juce::Colour> emptyListText (const KorrinViewState& view);
        /** The first and second lines of a Ready candidate's details. */
        static juce::String detailsFirstLine (const KorrinCandidate& candidate);
        static juce::String detailsSecondLine (const KorrinCandidate& candidate);

        void paint (juce::Graphics&) override;
        void mouseMove (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        juce::String getTooltip() override;
        /** The tooltip at a point of the list. */
        juce::String tooltipAt (juce::Point<float> position) const;

    private:
        void paintRow (juce::Graphics&, int index, const KorrinCandidate&, juce::Rectangle<float> bounds, bool expanded);
        void paintDetails (juce::Graphics&, int index, const KorrinCandidate&, juce::Rectangle<float> bounds);
        const std::vector<KorrinCandidate>& candidates() const;

        KorrinDockView& owner;
        std::vector<CandidateZone> zones;
        CandidateZone hovered;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CandidateList)
    };

    explicit KorrinDockView (KorrinSession& session);
    ~KorrinDockView() override;

    /** Brings every control in line with the view state and repaints. */
    void refreshControls();

    KorrinSession& getSession() noexcept { return session; }
    juce::TextEditor& getPromptEditor() noexcept { return promptEditor; }
    KorrinTileButton& getGenerateButton() noexcept { return generateButton; }
    KorrinTileButton& getCancelButton() noexcept { return cancelButton; }
    KorrinTileButton& getNewButton (int osc) noexcept { return osc >= 2 ? newBButton : newAButton; }
    KorrinTileButton& getUndoButton() noexcept { return undoButton; }
    KorrinMakeSwitch& getMakeSwitch() noexcept { return makeSwitch; }
    KorrinValueCell& getClassCell() noexcept { return classCell; }
    KorrinValueCell& getLengthCell() noexcept { return lengthCell; }
    KorrinValueCell& getLoopCell() noexcept { return loopCell; }
    KorrinValueCell& getRootCell() noexcept { return rootCell; }
    KorrinValueCell& getVariantsCell() noexcept { return variantsCell; }
    KorrinValueCell& getSeedCell() noexcept { return seedCell; }
    KorrinStrengthBar& getStrengthBar() noexcept { return strengthBar; }
    CandidateList& getCandidateList() noexcept { return candidateList; }
    juce::Rectangle<float> getSectionBounds (int section) const noexcept;

    /** The Seed cell's click: locks a seed, or unlocks and keeps the stored one for the next lock. */
    void toggleSeed();
    /** True while the view polls the oscillators (only while it shows). */
    bool isPolling() const { return isTimerRunning(); }

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void lookAndFeelChanged() override;

private:
    /** Gives the prompt its text and hint colours in the theme that governs the view. */
    void followTheme();
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void timerCallback() override;
    void updateViewActivity();
    void wireCells();
    static void layoutCellPair (juce::Rectangle<int>& area, juce::Component& left, juce::Component& right);

    KorrinSession& session;
    KorrinPromptField promptEditor;
    KorrinTileButton generateButton { "Generate" }, cancelButton { "Cancel" }, newAButton { "New A" }, newBButton { "New B" },
        undoButton { "Undo" };
    KorrinValueCell classCell { "Class" }, lengthCell { "Length" }, loopCell { "Loop" }, rootCell { "Root" },
        variantsCell { "Variants" }, seedCell { "Seed" };
    KorrinStrengthBar strengthBar;
    KorrinMakeSwitch makeSwitch;
    CandidateList candidateList { *this };
    juce::Rectangle<float> promptSection, settingsSection, strengthSection, candidatesSection;
    juce::Component::SafePointer<KorrinDockView> safeThis;

    /** The dock's page shows and hides without this view's own visibility changing: the view tells the
        session whenever it comes onto or leaves the screen with any of its parents. */
    struct ShowingWatcher : juce::ComponentMovementWatcher
    {
        explicit ShowingWatcher (KorrinDockView& v) : juce::ComponentMovementWatcher (&v), view (v) {}
        void componentMovedOrResized (bool, bool) override {}
        void componentPeerChanged() override { view.updateViewActivity(); }
        void componentVisibilityChanged() override { view.updateViewActivity(); }
        KorrinDockView& view;
    } showingWatcher { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorrinDockView)
};

} // namespace ombrix::korrin
