// The editor's text cursor outside an editor: a field in a window of its own
// (no activity clock above it) still gets the caret from the look and keeps
// JUCE's own blink, so no field goes without a cursor. Inside the editor
// the caret runs on the editor's clock (EditorShellAtRestTest).
#include "ui/common/EditorCaret.h"

#include "support/FieldCaret.h"
#include "support/GuiHarness.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::caretOf;
using OMBRIX::Testing::GuiHarness;
} // namespace

TEST (EditorCaret, AFieldUnderNoEditorKeepsJucesOwnBlink)
{
    GuiHarness gui;
    CustomLookAndFeel look { ThemeID::black };
    juce::Component window;
    window.setLookAndFeel (&look);
    window.setSize (200, 60);
    juce::TextEditor field;
    field.setBounds (10, 10, 180, 24);
    window.addAndMakeVisible (field);
    gui.show (window);

    auto* caret = dynamic_cast<EditorCaret*> (caretOf (field));
    ASSERT_NE (caret, nullptr);
    EXPECT_FALSE (caret->isOnActivityClock());
    GuiHarness::takeFocus (window);
    ASSERT_TRUE (gui.pumpUntil ([&]
                                {
                                    field.grabKeyboardFocus();
                                    return field.hasKeyboardFocus (false); },
                                3000));
    field.setText ("abc");
    field.moveCaretToEnd();

    int flips = 0;
    auto shown = caret->isVisible();
    gui.pumpUntil ([&]
                   {
                       flips += caret->isVisible() != shown ? 1 : 0;
                       shown = caret->isVisible();
                       return flips >= 2; },
                   3000);
    EXPECT_GE (flips, 2) << "JUCE's timer blinks it";
    window.setLookAndFeel (nullptr);
}
