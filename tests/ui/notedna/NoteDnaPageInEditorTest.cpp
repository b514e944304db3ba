// The Note DNA page inside the real editor, used as a player does: open it
// from the header, arm WRITE on its card, go to the Synth page and turn the
// cutoff knob, find the lock listed on the page, and undo it from the header.
#include "processor/notedna/NoteDnaController.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "support/GuiHarness.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/notedna/NoteDnaPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace OMBRIX::Voice;

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::GuiHarness;

// The cutoff goes by two numberings here: the Note DNA controller takes this target id in
// getEffectiveValue, while the knob's constructor takes the destination number below. They are not
// interchangeable.
constexpr int kFilter1Cutoff = 22;
constexpr int kCutoff1Destination = 8;

class NoteDnaPageInEditor : public ::testing::Test
{
protected:
    // The settings are cleared and the welcome card switched off before the editor exists, so it
    // starts from known settings whatever an earlier test left behind.
    void SetUp() override
    {
        getUiSettingsFile().clear();
        getUiSettingsFile().setValue ("onboarding.enabled.v1", false); // no welcome card over the header
        processor = std::make_unique<TarnwickAudioProcessor>();
        editor = std::make_unique<TarnwickAudioProcessorEditor> (*processor);
        gui.show (*editor);

        // No page places a cutoff knob yet: the test puts the editor's own kind of knob, bound to
        // the cutoff, on the Synth page, where it finds the editor's knob services as any knob does.
        cutoff = std::make_unique<ModulatableKnob> (processor->parameters, kCutoff1Destination, -1, "FILTER1_CUTOFF", "Cutoff", 0);
        cutoff->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        // Without a text box the whole 80 by 80 square belongs to the dial, so a press at its
        // centre starts a drag.
        cutoff->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processor->parameters, "FILTER1_CUTOFF", *cutoff);
        auto& synth = *editor->getSynthPanel();
        synth.addAndMakeVisible (*cutoff);
        cutoff->setBounds (synth.getLocalBounds().withSizeKeepingCentre (80, 80));
        // The knob has to lie above the panel's other children, or one of them could take the
        // mouse at the centre. Passing false leaves the keyboard focus where it is.
        cutoff->toFront (false);
    }

    void TearDown() override
    {
        // The order matters: the attachment listens to both the knob and the parameters, the knob
        // is a child of a panel inside the editor, and the editor refers to the processor. Each
        // goes before what it depends on.
        attachment.reset();
        cutoff.reset();
        editor.reset();
        processor.reset();
        getUiSettingsFile().clear();
    }

    NoteDnaController& controller() { return processor->getNoteDnaLockStore().getController(); }
    NoteDnaPanel& page() { return *editor->getNoteDnaPanel(); }

    // Reads the page's own list and not the controller, so polling it tells when the page has
    // caught up with a new or undone lock.
    bool pageListsCutoff()
    {
        for (const auto& lock : page().getLockList().getLocks())
            if (lock.targetText == "FILTER1_CUTOFF")
                return true;
        return false;
    }

    GuiHarness gui;
    std::unique_ptr<TarnwickAudioProcessor> processor;
    std::unique_ptr<TarnwickAudioProcessorEditor> editor;
    std::unique_ptr<ModulatableKnob> cutoff;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
};

TEST_F (NoteDnaPageInEditor, ArmingWriteAndMovingTheCutoffAddsALockOnC4ThatThePageListsAndUndoRemoves)
{
    auto& button = editor->getHeader()->getNoteDnaButton();
    gui.doubleClick (button, button.getLocalBounds().getCentre().toFloat());
    // Being visible is not enough: the page takes clicks only while it is active, so the wait
    // covers both before the WRITE card is clicked.
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return page().isShowing() && page().isPageActive(); }));
    EXPECT_EQ (page().currentNote(), 60);

    gui.click (page(), page().computeLayout().writeCard.getCentre().translated (-60.0f, 0.0f));
    auto& service = *editor->getNoteDnaService();
    ASSERT_EQ (service.getState(), NoteDnaInteractionService::State::NoteSelected);
    EXPECT_EQ (service.getSelectedNote(), 60);

    // The Synth button is found by its target, so reordering the header does not matter. The
    // assertion on the next check stops the test before an end iterator is dereferenced.
    const auto& entries = editor->getHeader()->getNavEntries();
    const auto synthEntry = std::find_if (entries.begin(), entries.end(), [] (const HeaderPanel::NavEntry& e)
                                          { return e.target == HeaderPanel::Synth; });
    ASSERT_NE (synthEntry, entries.end());
    gui.click (*synthEntry->button, synthEntry->button->getLocalBounds().getCentre().toFloat());
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return cutoff->isShowing(); }));
    ASSERT_EQ (service.getState(), NoteDnaInteractionService::State::NoteSelected) << "WRITE stays armed off the page";

    // Read before the drag so that it can be compared exactly afterwards: with WRITE armed the
    // movement goes into note 60's lock, and the shared parameter must not move at all.
    const auto parameterBefore = processor->parameters.getRawParameterValue ("FILTER1_CUTOFF")->load();
    const auto centre = cutoff->getLocalBounds().getCentre().toFloat();
    gui.drag (*cutoff, centre, centre.translated (0.0f, 60.0f)); // down: the cutoff starts at the top
    EXPECT_FALSE (controller().getNoteLocks (60).empty());
    EXPECT_NE (controller().getEffectiveValue (60, kFilter1Cutoff), parameterBefore) << "the note sounds its own cutoff";
    EXPECT_EQ (processor->parameters.getRawParameterValue ("FILTER1_CUTOFF")->load(), parameterBefore) << "the parameter stays";
    GuiHarness::save (GuiHarness::snapshot (*editor), "note-dna-cutoff-knob-in-editor.png");

    gui.doubleClick (button, button.getLocalBounds().getCentre().toFloat());
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return page().isShowing() && pageListsCutoff(); }))
        << "the page lists the new lock";
    GuiHarness::save (GuiHarness::snapshot (*editor), "note-dna-page-in-editor.png");

    auto& undo = editor->getHeader()->getUndoButton();
    // The list is polled because the page may follow the undo only after the click returns. The
    // controller is then asked directly, which shows that the lock itself is gone and not just its
    // row.
    gui.click (undo, undo.getLocalBounds().getCentre().toFloat());
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return ! pageListsCutoff(); }));
    EXPECT_TRUE (controller().getNoteLocks (60).empty());
}
} // namespace
