/*
    FooterInspector: edits the five per-step lanes (pitch, ratchet,
    probability, timing and velocity humanize) of every step selected in the
    step grid at once. Where the selected steps disagree, a lane shows
    "---"; moving its control writes the one new value into every selected
    step (nothing is written until the control really moves). It keeps no
    value of its own: it reads and writes the lanes through the page's
    ArpSelectionContext and follows the "ArpSelection" tree, refreshing
    whenever a step enters or leaves the selection. Each drag is one named
    undo step. The timing lane is shown in milliseconds of the current step
    length. Message thread only.
*/
#pragma once

#include "ui/arp/ArpCoreLookAndFeel.h"
#include "ui/arp/ArpParameterEdits.h"
#include "ui/arp/ArpStepLanes.h"
#include "ui/lookandfeel/CachedLayer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace OMBRIX::UI
{
class ArpSelectionContext;

class FooterInspector : public juce::Component, private juce::ValueTree::Listener
{
public:
    /** Its height: the step grid's footer band, which it stands over while steps are selected. */
    static constexpr int kHeight = 82;

    FooterInspector();
    ~FooterInspector() override;

    /** Follows the tree and reads and writes through the context (which must outlive the inspector). */
    void bind (juce::ValueTree selectionTree, ArpSelectionContext* context);

    /** Where drags open and close their named undo steps. */
    void setUndoSteps (ArpUndoSteps steps) { undoSteps = std::move (steps); }

    /** The step length in seconds that the timing lane's milliseconds refer to (0 = unknown). */
    void setStepSeconds (double seconds);
    double getStepSeconds() const noexcept { return stepSeconds; }

    /** Reads the five lanes over the selection and updates the controls. */
    void refreshFromSelection();

    bool hasSelectedSteps() const noexcept { return hasSelection; }
    bool isLaneMixed (FocusLane lane) const noexcept { return lanes[(size_t) lane].mixed; }
    juce::Slider& getControl (FocusLane lane) noexcept { return lanes[(size_t) lane].control; }

    /** What the lane's control shows: "---" when mixed, else its value text. */
    juce::String getDisplayedText (FocusLane lane) const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void lookAndFeelChanged() override;
    void parentHierarchyChanged() override;

private:
    struct Lane
    {
        juce::Slider control;
        juce::Label label;
        bool mixed = false;
    };

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int) override;
    void selectionChanged();

    double sliderValueFor (FocusLane lane, double parameterValue) const noexcept;
    double parameterValueFor (FocusLane lane, double sliderValue) const noexcept;
    juce::String valueText (FocusLane lane, double sliderValue) const;
    void writeLane (FocusLane lane);
    void paintStill (juce::Graphics&, const ArpPalette&);
    /** Takes the theme's palette; the sliders' text boxes are made again in its colours. */
    void followTheme();
    juce::RectangleList<int> translucentEdges() const;

    ArpCore::LookAndFeel inspectorLookAndFeel;
    std::array<Lane, kNumFocusLanes> lanes;
    ArpSelectionContext* selectionContext = nullptr;
    juce::ValueTree selectionTree;
    ArpUndoSteps undoSteps;
    bool hasSelection = false;
    double stepSeconds = 0.0;
    int openDrags = 0;
    CachedLayer stillLayer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FooterInspector)
};
} // namespace OMBRIX::UI
