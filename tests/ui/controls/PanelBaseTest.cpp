// The panel base: its one-call controls bind to parameters, and every panel of
// an editor appends to the editor's own attachment lists.
#include "ui/controls/PanelBase.h"

#include "support/GuiHarness.h"
#include "support/ParameterHost.h"
#include "ui/modulation/ModulatableKnob.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// Stands in for the editor that owns the attachments. Each test declares it after the host and
// before its panels and controls, so at scope end it would outlive the controls its attachments
// listen to; that is why the tests empty it by hand first.
struct EditorLists
{
    SliderAttachmentList sliders;
    ComboBoxAttachmentList comboBoxes;
    ButtonAttachmentList buttons;
};

struct TestPanel : PanelBase
{
    // The panel appends to the caller's lists rather than to its own, so two panels given the same
    // lists share them.
    TestPanel (ParameterHost& host, EditorLists& lists) : PanelBase (host.state, lists.sliders, lists.comboBoxes, lists.buttons)
    {
        setSize (200, 100);
    }
};

TEST (PanelBase, AddComboBoxNumbersTheItemsAndShowsTheCurrentChoiceAtOnce)
{
    ParameterHost host;
    EditorLists lists;
    TestPanel panel (host, lists);
    juce::ComboBox box;
    panel.addComboBox (box, { "Low", "Mid", "High" }, "MODE");

    EXPECT_EQ (box.getParentComponent(), &panel);
    EXPECT_TRUE (box.isVisible());
    ASSERT_EQ (box.getNumItems(), 3);
    // Ids run one above the index because JUCE keeps id 0 for "nothing selected".
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (box.getItemId (i), i + 1);
    // MODE starts at its second choice: index 1 gives id 2, the text "Mid".
    EXPECT_EQ (box.getSelectedId(), 2);
    EXPECT_EQ (box.getText(), "Mid");

    box.setSelectedId (3); // as the user's pick does
    // setSelectedId notifies asynchronously by default, so the message loop must run before the
    // choice reaches the parameter.
    GuiHarness::pump (20);
    EXPECT_EQ (host.state.getParameter ("MODE")->getCurrentValueAsText(), "High");
    ASSERT_EQ (lists.comboBoxes.size(), 1u);
    lists.comboBoxes.clear(); // the editor's lists go before the controls
}

TEST (PanelBase, UnknownIdsAndEmptyListsStillAddTheControl)
{
    ParameterHost host;
    EditorLists lists;
    TestPanel panel (host, lists);
    juce::ComboBox unbound, empty;
    panel.addComboBox (unbound, { "A", "B" }, "NOT_A_PARAMETER");
    // The id is known here, so this box gets the single attachment counted below even though it
    // has no items to show.
    panel.addComboBox (empty, {}, "MODE");
    EXPECT_EQ (unbound.getNumItems(), 2);
    // Id 0 means that no item is selected: without a parameter there is no current choice to show.
    EXPECT_EQ (unbound.getSelectedId(), 0) << "unbound";
    EXPECT_EQ (empty.getNumItems(), 0);
    EXPECT_EQ (lists.comboBoxes.size(), 1u) << "no attachment to an unknown id (JUCE asserts on one)";

    ModulatableKnob knob (host.state, 15, -1, {}, {}, 0);
    juce::Label label;
    panel.addSlider (knob, label, "Mix", false, "NOT_A_PARAMETER");
    EXPECT_TRUE (knob.isVisible());
    EXPECT_TRUE (knob.getParameterId().isEmpty()) << "the knob keeps no unknown id";
    EXPECT_EQ (knob.getLabel(), "Mix");
    // The false passed to addSlider leaves the text box at 0 by 0; with true, the next test gets
    // 50 by 20.
    EXPECT_EQ (knob.getTextBoxWidth(), 0);
    EXPECT_EQ (knob.getTextBoxHeight(), 0);
    EXPECT_TRUE (lists.sliders.empty()) << "no attachment to an unknown id (JUCE asserts on one)";
    // The slider list is already empty, but the combo box list still holds the attachment to the
    // local box.
    lists = {};
}

TEST (PanelBase, AddSliderStylesBindsAndTellsAKnobItsParameter)
{
    ParameterHost host;
    EditorLists lists;
    TestPanel panel (host, lists);
    ModulatableKnob knob (host.state, 15, -1, {}, {}, 0);
    juce::Label label;
    panel.addSlider (knob, label, "Level", true, "LEVEL");

    EXPECT_EQ (knob.getParameterId(), "LEVEL");
    EXPECT_EQ (knob.getLabel(), "Level");
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::TextBoxBelow);
    EXPECT_EQ (knob.getTextBoxWidth(), 50);
    EXPECT_EQ (knob.getTextBoxHeight(), 20);
    EXPECT_TRUE (knob.isTextBoxEditable());
    // Exact comparison works because 0.25 has an exact binary form.
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.25) << "bound to the parameter";
    EXPECT_EQ (label.getText(), "Level");
    EXPECT_EQ (label.getJustificationType(), juce::Justification::centred);
    EXPECT_FALSE (label.isColourSpecified (juce::Label::textColourId)) << "the theme's caption colour applies";
    EXPECT_FALSE (knob.isColourSpecified (juce::Slider::textBoxTextColourId)) << "the theme's text box colour applies";
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), 12.0f);
    lists = {};
}

TEST (PanelBase, PanelsOfOneEditorAppendToItsListsInOrder)
{
    ParameterHost host;
    EditorLists lists;
    TestPanel first (host, lists), second (host, lists);
    juce::Slider a, b;
    juce::Label labelA, labelB;
    first.addSlider (a, labelA, "A", false, "LEVEL");
    // This is the attachment's own address, not its slot's, so it still identifies the first
    // binding if the second append moves the list's storage.
    const auto* firstBinding = lists.sliders.back().get();
    // Both sliders bind to LEVEL, so only the addresses tell the two attachments apart.
    second.addSlider (b, labelB, "B", false, "LEVEL");
    ASSERT_EQ (lists.sliders.size(), 2u);
    EXPECT_EQ (lists.sliders[0].get(), firstBinding);
    EXPECT_NE (lists.sliders[1].get(), firstBinding);
    lists = {};
}
} // namespace
