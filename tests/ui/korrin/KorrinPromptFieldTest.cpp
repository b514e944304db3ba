// The prompt field's hint is laid from layers while its words, colour, font,
// place and size hold: over any page it gives the pixels the editor's own
// drawing of the hint gives, every input changed alone draws it anew, and a
// field that shows no hint, or a hint given past the field, is drawn as the
// editor draws it.
#include <gtest/gtest.h>

#include "support/FakeKorrinEngine.h"
#include "support/FakeKorrinOscillators.h"
#include "support/GuiHarness.h"
#include "support/ImageDifference.h"
#include "support/ScopedTestFolder.h"
#include "ui/korrin/KorrinPromptField.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"

#include <functional>

namespace
{
using ombrix::korrin::KorrinPromptField;

struct FieldRig
{
    OMBRIX::Testing::GuiHarness gui;
    OMBRIX::Testing::ScopedTestFolder folder;
    OMBRIX::Testing::FakeKorrinEngine engine;
    OMBRIX::Testing::FakeOscillators oscillators;
    ombrix::korrin::KorrinSession session { oscillators.hooks(), folder / "KORRIN", folder / "ledger.json", engine.baseUrl() };
    OMBRIX::UI::CustomLookAndFeel look { OMBRIX::UI::ThemeID::black };
};

/** What the field draws over its text (the hint and the outline) over a copy of the page, straight or through its layers. */
juce::Image fieldOver (KorrinPromptField& field, const juce::Image& page, bool throughLayers)
{
    auto picture = page.createCopy();
    juce::Graphics g (picture);
    field.paintsThroughLayers = throughLayers;
    field.paintOverChildren (g);
    return picture;
}
} // namespace

TEST (KorrinPromptField, ItsHintIsLaidAsTheEditorDrawsItAndFollowsEveryInput)
{
    FieldRig rig;
    KorrinPromptField field (rig.session, {});
    field.setLookAndFeel (&rig.look);
    field.setSize (290, 32);
    field.setFont (juce::Font (14.0f));
    field.setIndents (10, 8);
    field.setHint ("Describe a sample...", juce::Colour (0x8c9fb4c8));
    const auto pageA = OMBRIX::Testing::noisyPicture (juce::Image::ARGB, 290, 32, 11);
    const auto pageB = OMBRIX::Testing::noisyPicture (juce::Image::ARGB, 290, 32, 12);

    const auto expectSame = [&] (const juce::Image& page, const char* when)
    {
        const auto straight = fieldOver (field, page, false);
        const auto d = OMBRIX::Testing::compareImages (straight, fieldOver (field, page, true));
        EXPECT_EQ (d.differing, 0) << when << ": " << d.describe();
        return straight;
    };
    auto before = expectSame (pageA, "first shown");
    EXPECT_GT (OMBRIX::Testing::compareImages (before, pageA).differing, 200) << "the hint is drawn";
    // Over another page the unchanged hint is laid again, not drawn again.
    const auto drawings = field.getHintLayerDrawings();
    expectSame (pageB, "over another page");
    fieldOver (field, pageA, true);
    EXPECT_EQ (field.getHintLayerDrawings(), drawings);

    struct Change
    {
        const char* what;
        std::function<void()> apply;
        bool drawsLayers; ///< whether the field still lays a hint of its own afterwards
    };
    const std::vector<Change> changes {
        { "the words", [&]
          { field.setHint ("Describe a loop...", juce::Colour (0x8c9fb4c8)); },
          true },
        { "the colour", [&]
          { field.setHint ("Describe a loop...", juce::Colour (0xc0ffa040)); },
          true },
        { "the font", [&]
          { field.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 14.0f, juce::Font::plain)); },
          true },
        { "the font's height", [&]
          { field.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 17.0f, juce::Font::plain)); },
          true },
        { "the font's style", [&]
          { field.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 17.0f, juce::Font::bold)); },
          true },
        { "the indents", [&]
          { field.setIndents (30, 4); },
          true },
        { "the justification", [&]
          { field.setJustification (juce::Justification::centredRight); },
          true },
        { "the border", [&]
          { field.setBorder ({ 0, 0, 0, 40 }); },
          true },
        { "the size", [&]
          { field.setSize (200, 32); },
          true },
        { "typed words, which take the hint away", [&]
          { field.setText ("rain", juce::dontSendNotification); },
          false },
        { "no words again, the hint laid from the layers it was drawn into", [&]
          { field.setText ({}, juce::dontSendNotification); },
          false },
        { "a hint given past the field, drawn by the editor", [&]
          { field.setTextToShowWhenEmpty ("Other words", juce::Colours::white); },
          false },
    };
    for (const auto& change : changes)
    {
        const auto drawn = field.getHintLayerDrawings();
        change.apply();
        const auto after = expectSame (pageA, change.what);
        EXPECT_GT (OMBRIX::Testing::compareImages (before, after).differing, 0) << change.what << " changes the picture";
        EXPECT_EQ (field.getHintLayerDrawings() > drawn, change.drawsLayers) << change.what;
        before = after;
    }
    field.setLookAndFeel (nullptr);
}
