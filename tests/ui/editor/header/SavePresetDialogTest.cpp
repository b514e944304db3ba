// The Save Preset dialog's question icon sits above its name field: JUCE's
// own alert box sizes the icon by the window's height, and its "?" ran under
// the field a player types the name into.
#include "ui/editor/header/SavePresetDialog.h"

#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "ui/lookandfeel/ScopedCanonicalMenuLook.h"

#include <gtest/gtest.h>

#include <memory>

TEST (SavePresetDialog, ItsQuestionIconStaysAboveTheNameField)
{
    OMBRIX::Testing::GuiHarness gui;
    const OMBRIX::UI::ScopedCanonicalMenuLook look; // the default look while an editor is open
    const std::unique_ptr<juce::AlertWindow> window (OMBRIX::UI::createSavePresetDialog ("Glass Pad"));
    const auto* field = window->getTextEditor ("presetName");
    ASSERT_NE (field, nullptr);

    OMBRIX::Testing::GraphicsRecorder recorder (juce::Image (juce::Image::ARGB, window->getWidth(), window->getHeight(), true));
    {
        juce::Graphics g (recorder);
        window->paintEntireComponent (g, true);
    }
    const auto iconColour = juce::Colour (0xff00b0b9).withAlpha (0.4f);
    int iconFills = 0;
    for (const auto& fill : recorder.getFills())
    {
        if (fill.colour != iconColour)
            continue;
        ++iconFills;
        EXPECT_LE (fill.bounds.getBottom(), (float) field->getY()) << "icon " << fill.bounds.toString() << ", field " << field->getBounds().toString();
        EXPECT_GT (fill.bounds.getHeight(), 40.0f) << "the icon still reads as one";
    }
    EXPECT_EQ (iconFills, 1);
}
