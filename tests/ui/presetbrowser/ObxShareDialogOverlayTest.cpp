// The Share Preset form on its own: what it pre-fills from the preset,
// the status line that names the first thing missing in the order the
// fields come, the chosen files, the keys and buttons that close it, the
// card's layout at a wide and a narrow window, and a picture of it in the
// dark and the Albino theme.
#include "ui/presetbrowser/ObxShareDialogOverlay.h"

#include "ui/presetbrowser/BrowserPaneHost.h"
#include "ui/presetbrowser/BrowserPaneTestOverlay.h"
#include "services/online/ShareSubmissionClient.h"
#include "support/GuiHarness.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

using namespace ombrix;
using namespace OMBRIX::Testing;

namespace
{
// Holds the form in a host and records what leaves it: closes counts the close requests, submitted
// keeps the submissions, asked keeps the file patterns. Tests act on the form's own controls and
// then read these records.
struct FormFixture
{
    explicit FormFixture (const char* theme = "ombrix.black") : host (theme)
    {
        host.hold (form, { 0, 0, 900, 700 });
        form.onClose = [this]
        { ++closes; };
        form.onSubmit = [this] (ObxShareDialogSubmission s)
        { submitted.push_back (std::move (s)); };
        // Stands in for the file dialog and answers at once, inside the call, with whatever
        // nextChoice holds at that moment.
        form.chooseFile = [this] (const juce::String& patterns, std::function<void (const juce::File&)> answer)
        {
            asked.add (patterns);
            answer (nextChoice);
        };
    }

    /** Clicks Choose MP3 or Choose Artwork and answers the chooser with the file (an empty File: dismissed). */
    void choose (juce::TextButton& button, const juce::File& file)
    {
        // Set before the click, because the stub reads it while the click is being handled.
        nextChoice = file;
        const auto before = asked.size();
        button.triggerClick();
        // triggerClick only posts a message, so the chooser is asked once messages run; one more
        // entry in asked shows that it was.
        EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                            { return asked.size() > before; }));
    }

    /** Sets a field's text as typing does; its change message arrives asynchronously. */
    void type (ObxShareDialogOverlay::Field field, const juce::String& text)
    {
        form.getField (field).setText (text, true);
        GuiHarness::pump (20);
    }

    void click (juce::Button& button)
    {
        // The posted click has an effect only after the pump, so callers can check the result
        // straight after this method.
        button.triggerClick();
        GuiHarness::pump (20);
    }

    // Members are destroyed in reverse order: the form goes before the host that holds it, and the
    // harness, built first, goes last.
    GuiHarness harness;
    BrowserPaneHost host;
    ObxShareDialogOverlay form;
    ScopedTestFolder folder;
    // A default File is the answer of a dismissed chooser.
    juce::File nextChoice;
    juce::StringArray asked;
    int closes = 0;
    std::vector<ObxShareDialogSubmission> submitted;
};

// A preset with awkward lists: the genres hold a repeat, a variant in another letter case with
// blanks around it, and an empty entry, and the character list repeats a genre. The empty author
// tests the fallback names.
PresetInfo techno()
{
    PresetInfo p;
    p.name = "Night Drive";
    p.author = "";
    p.description = "Rolling bass";
    p.descriptors.genre = { "Techno", " techno ", "Techno", "" };
    p.descriptors.type = { "Bass" };
    p.descriptors.character = { "Dark", "Techno" };
    return p;
}
} // namespace

TEST (ObxShareDialogOverlay, ThePresetFillsTheFormAndTheSummaryNamesWhatIsMissing)
{
    FormFixture f;
    // Leaves a token behind before the form is filled, so the empty field checked below proves
    // that showForPreset clears it.
    f.form.getField (ObxShareDialogOverlay::tokenField).setText ("left over", false);
    f.form.showForPreset (techno());
    EXPECT_EQ (f.form.getField (ObxShareDialogOverlay::titleField).getText(), "Night Drive");
    EXPECT_EQ (f.form.getField (ObxShareDialogOverlay::creatorField).getText(), "User") << "an empty author is sent as User";
    EXPECT_EQ (f.form.getSummaryLabel().getText(), "Selected preset: Night Drive  |  Unknown creator") << "but shown as unknown";
    // " techno " is trimmed and stays because its case differs from "Techno"; the second "Techno"
    // and the empty entry go.
    EXPECT_EQ (f.form.getField (ObxShareDialogOverlay::genreField).getText(), "Techno, techno") << "repeats compared with letter case";
    // The lists are joined before repeats are dropped: Bass from type, then Techno and techno from
    // genre, then Dark. The Techno in character is already listed and goes.
    EXPECT_EQ (f.form.getField (ObxShareDialogOverlay::tagsField).getText(), "Bass, Techno, techno, Dark") << "type, genre, character, engine, freeform";
    EXPECT_EQ (f.form.getField (ObxShareDialogOverlay::tokenField).getText(), "") << "no token is carried over";
    EXPECT_FALSE (f.form.getRightsToggle().getToggleState());

    // Fills the same form a second time; values from the first preset must not remain. With an
    // author given, summary and creator field show the same name.
    auto unnamed = techno();
    unnamed.name = {};
    unnamed.author = "Ana";
    f.form.showForPreset (unnamed);
    EXPECT_EQ (f.form.getSummaryLabel().getText(), "Selected preset: Untitled preset  |  Ana");
    EXPECT_EQ (f.form.getField (ObxShareDialogOverlay::creatorField).getText(), "Ana");
    EXPECT_EQ (f.form.getHelpLabel().getText(), "Beta: generate a fresh share_submission token from " + online::resolveShareTokenPageUrl());
    // The token field wraps over several lines, yet Return adds no line break to it, unlike in the
    // description.
    EXPECT_TRUE (f.form.getField (ObxShareDialogOverlay::tokenField).isMultiLine());
    EXPECT_FALSE (f.form.getField (ObxShareDialogOverlay::tokenField).getReturnKeyStartsNewLine());
    EXPECT_TRUE (f.form.getField (ObxShareDialogOverlay::descriptionField).getReturnKeyStartsNewLine());
}

TEST (ObxShareDialogOverlay, TheStatusNamesTheFirstThingMissingAndShareWaitsForAll)
{
    FormFixture f;
    f.form.showForPreset (techno());
    const auto mp3 = f.folder / "preview.mp3", wav = f.folder / "preview.wav";
    // A few bytes are enough: the form accepts this file as the preview by its name and its
    // existence, not by its audio content.
    mp3.replaceWithText ("ID3");
    wav.replaceWithText ("RIFF");
    // Checks the three signs of readiness together: the status text, whether Share is enabled, and
    // its opacity, which falls to 0.38 while something is missing.
    const auto expectStatus = [&] (const char* text, bool ready)
    {
        EXPECT_EQ (f.form.getStatusText(), text);
        EXPECT_EQ (f.form.getShareButton().isEnabled(), ready) << text;
        EXPECT_NEAR (f.form.getShareButton().getAlpha(), ready ? 1.0f : 0.38f, 0.005f) << text;
    };

    // Blanks alone count as a missing title.
    f.type (ObxShareDialogOverlay::titleField, "   ");
    expectStatus ("Complete title, creator, genre, tags, and description.", false);
    f.type (ObxShareDialogOverlay::titleField, " Night Drive ");
    // Commas alone count as a filled genre, so the status moves on to the preview; the submission
    // below carries ",," unchanged.
    f.type (ObxShareDialogOverlay::genreField, ",,");
    expectStatus ("Attach the required MP3 preview before sharing.", false);

    // The file exists, but its extension is wrong: the form shows its name and still asks for an
    // MP3.
    f.choose (f.form.getChoosePreviewButton(), wav);
    EXPECT_EQ (f.form.getPreviewNameLabel().getText(), "preview.wav");
    EXPECT_EQ (f.form.getPreviewNameLabel().findColour (juce::Label::textColourId), juce::Colour (0xffffac48)) << "not an MP3: amber";
    expectStatus ("Attach the required MP3 preview before sharing.", false);
    f.choose (f.form.getChoosePreviewButton(), mp3);
    EXPECT_EQ (f.form.getPreviewNameLabel().findColour (juce::Label::textColourId), f.host.palette().textDim);
    expectStatus ("Paste a fresh Tolvaran share_submission token before sharing.", false);
    // The empty File leaves the earlier path in place, though the chooser was asked a third time.
    f.choose (f.form.getChoosePreviewButton(), {});
    EXPECT_EQ (f.form.getSubmission().previewPath, mp3.getFullPathName()) << "a dismissed chooser keeps the choice";
    EXPECT_EQ (f.asked, juce::StringArray ({ "*.mp3", "*.mp3", "*.mp3" }));

    // Blanks around the token are accepted here and trimmed in the submission, which holds
    // "tok-1".
    f.type (ObxShareDialogOverlay::tokenField, "  tok-1  ");
    expectStatus ("Confirm rights ownership before sharing.", false);
    f.click (f.form.getRightsToggle());
    expectStatus ("Ready to submit this preset to Community sharing.", true);
    EXPECT_EQ (f.form.getStatusLabel().findColour (juce::Label::textColourId), f.host.palette().accent);

    // Deleting the file sends the form no message, so the test asks for the check again. The
    // preview must still exist at that time, not only when it was chosen.
    ASSERT_TRUE (mp3.deleteFile());
    f.form.refreshValidation();
    expectStatus ("Attach the required MP3 preview before sharing.", false);
    f.click (f.form.getShareButton());
    EXPECT_TRUE (f.submitted.empty()) << "a disabled Share sends nothing";

    mp3.replaceWithText ("ID3");
    // This file is never created, and the form still takes its path.
    f.choose (f.form.getChooseArtworkButton(), f.folder / "cover.gif");
    EXPECT_EQ (f.form.getArtworkNameLabel().getText(), "cover.gif") << "the client judges the artwork, not the form";
    // The MP3 is back on disk; checking again enables Share before the click.
    f.form.refreshValidation();
    f.click (f.form.getShareButton());
    ASSERT_EQ (f.submitted.size(), 1u);
    const auto& s = f.submitted.front();
    // The title was typed as " Night Drive " and is sent trimmed.
    EXPECT_EQ (s.title, "Night Drive");
    EXPECT_EQ (s.genre, ",,");
    EXPECT_EQ (s.shareToken, "tok-1");
    EXPECT_EQ (s.previewPath, mp3.getFullPathName());
    EXPECT_EQ (s.artworkPath, (f.folder / "cover.gif").getFullPathName());
    EXPECT_TRUE (s.rightsConfirmed);
    EXPECT_EQ (s.preset.name, "Night Drive");
}

TEST (ObxShareDialogOverlay, EscapeAloneCloseAndCancelCloseTheForm)
{
    FormFixture f;
    f.form.showForPreset (techno());
    // Escape with Ctrl or Shift held and an ordinary key return false, so they stay free for other
    // handlers, and closes remains 0.
    EXPECT_FALSE (f.form.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_FALSE (f.form.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FALSE (f.form.keyPressed (juce::KeyPress ('a')));
    EXPECT_EQ (f.closes, 0);
    EXPECT_TRUE (f.form.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    f.click (f.form.getCloseButton());
    f.click (f.form.getCancelButton());
    // One close each from the key, the close button and Cancel.
    EXPECT_EQ (f.closes, 3);
    EXPECT_EQ (f.form.getCloseButton().getTooltip(), "Close Share dialog");
}

TEST (ObxShareDialogOverlay, OnlyTheFocusedFieldHasACaretSoAnIdleFormRunsNoBlinkTimers)
{
    FormFixture f;
    f.form.showForPreset (techno());
    // Keyboard focus needs a component that is showing in a window, so the host is shown first.
    f.harness.show (f.host);
    for (int i = 0; i < ObxShareDialogOverlay::numFields; ++i)
        EXPECT_FALSE (f.form.getField ((ObxShareDialogOverlay::Field) i).isCaretVisible()) << i;
    auto& title = f.form.getField (ObxShareDialogOverlay::titleField);
    auto& token = f.form.getField (ObxShareDialogOverlay::tokenField);
    // Another test's window on the shared display may take the window focus meanwhile: the field asks again.
    const auto focus = [&f] (juce::TextEditor& field)
    {
        // The condition runs again at each poll, so it repairs lost focus as well as testing for
        // it.
        return GuiHarness::pumpUntil ([&]
                                      {
                                          if (! field.hasKeyboardFocus (false) && GuiHarness::takeFocus (f.host))
                                              field.grabKeyboardFocus();
                                          return field.hasKeyboardFocus (false); },
                                      3000);
    };
    ASSERT_TRUE (focus (title));
    EXPECT_TRUE (title.isCaretVisible());
    ASSERT_TRUE (focus (token));
    EXPECT_FALSE (title.isCaretVisible()) << "the caret goes with the focus";
    EXPECT_TRUE (token.isCaretVisible());
}

TEST (ObxShareDialogOverlay, TheCardIsCentredAndBoundedAtAWideAndANarrowWindow)
{
    FormFixture f;
    f.form.showForPreset (techno());
    // The width left by the margins is 900 - 64 = 836, capped at 620, so x is (900 - 620) / 2 =
    // 140. The height is 700 - 64 = 636, below its cap.
    f.form.setBounds (0, 0, 900, 700);
    EXPECT_EQ (f.form.getCardBounds(), juce::Rectangle<int> (140, 32, 620, 636)) << "margin 32, width capped at 620";
    EXPECT_EQ (f.form.getShareButton().getWidth(), 150);
    EXPECT_EQ (f.form.getCancelButton().getWidth(), 150);
    // The card ends at 760, so Share ends at 742 and starts at 592; Cancel ends 12 before that, at
    // 580.
    EXPECT_EQ (f.form.getShareButton().getRight(), f.form.getCardBounds().getRight() - 18);
    EXPECT_EQ (f.form.getCancelButton().getRight(), f.form.getShareButton().getX() - 12);
    EXPECT_EQ (f.form.getCloseButton().getBounds(), juce::Rectangle<int> (742 - 34 + 2, 48, 30, 32));
    const auto& viewport = f.form.getViewport();
    // The top is 32 + 14 + 36 + 8 = 90 and the height 510, so the scrolled area ends at 600, above
    // the buttons.
    EXPECT_EQ (viewport.getBounds(), juce::Rectangle<int> (158, 46 + 36 + 8, 584, 636 - 28 - 36 - 8 - 44 - 10));
    // The content is 698 high in a view of 510, so it scrolls vertically. It is 18 narrower than
    // the view, which leaves room for that bar and needs no horizontal one.
    EXPECT_EQ (viewport.getViewedComponent()->getHeight(), 698);
    EXPECT_EQ (viewport.getViewedComponent()->getWidth(), 584 - 18);
    EXPECT_TRUE (viewport.isVerticalScrollBarShown());
    EXPECT_FALSE (viewport.isHorizontalScrollBarShown());

    // The minimum width wins over the window: x is (300 - 360) / 2 = -30, so the card sticks out
    // equally on both sides. The margin has shrunk to 16, giving a height of 500 - 32 = 468.
    f.form.setBounds (0, 0, 300, 500);
    EXPECT_EQ (f.form.getCardBounds(), juce::Rectangle<int> (-30, 16, 360, 468)) << "at least 360 wide, wider than the window";
    EXPECT_EQ (viewport.getViewedComponent()->getWidth(), 360 - 36 - 18);
    // With margins of 44 there would be 1112 pixels of height; the cap of 640 holds instead, and
    // (1200 - 640) / 2 puts the card at y 280.
    f.form.setBounds (0, 0, 1600, 1200);
    EXPECT_EQ (f.form.getCardBounds(), juce::Rectangle<int> (490, 280, 620, 640)) << "margin 44 at most, the card capped both ways";
}

TEST (ObxShareDialogOverlay, PictureOfTheFormInTheDarkAndAlbinoThemes)
{
    constexpr int width = 900, height = 700;
    // Twice the window's width: the two themes are drawn side by side, one column for each pass of
    // the loop.
    juce::Image picture (juce::Image::ARGB, width * 2, height, true, juce::SoftwareImageType());
    juce::Graphics g (picture);
    int column = 0;
    for (const auto& key : { darkThemeKey(), juce::String ("ombrix.albino") })
    {
        SCOPED_TRACE (key);
        // A new fixture for each theme, gone at the end of the pass; by then its snapshot has been
        // copied into the shared picture.
        FormFixture f (key.toRawUTF8());
        f.form.showForPreset (techno());
        f.form.applyStyle();
        f.harness.show (f.host);
        const auto image = GuiHarness::snapshot (f.host);
        const auto card = f.form.getCardBounds();
        // Compares a point just inside the card's top edge with one near the window's corner. The
        // card starts at x 140, so (20, 20) lies in the backdrop.
        EXPECT_NE (image.getPixelAt (card.getCentreX(), card.getY() + 4), image.getPixelAt (20, 20)) << "the card stands out of the backdrop";
        // Taking the host's screen position from the field's gives the field's place within the
        // snapshot.
        const auto field = f.form.getField (ObxShareDialogOverlay::titleField).getScreenBounds() - f.host.getScreenPosition();
        EXPECT_FALSE (field.isEmpty());
        EXPECT_EQ (f.form.getField (ObxShareDialogOverlay::titleField).findColour (juce::TextEditor::textColourId), f.host.palette().text);
        g.drawImageAt (image, width * column++, 0);
    }
    EXPECT_TRUE (GuiHarness::save (picture, "share-dialog.png").existsAsFile());
}
