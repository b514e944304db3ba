// Forge preset files and the Forge user library: the names files get, what
// a load accepts from an untrusted file, and the page's SAVE, LOAD and SAVE
// TO LIBRARY flows answered through a dialog spy.
#include "ui/forge/ForgePresetFiles.h"

#include "ui/forge/ForgePanel.h"
#include "ui/forge/ForgePresetFlows.h"

#include "processor/TarnwickAudioProcessor.h"
#include "processor/wavetables/OscillatorTables.h"
#include "processor/wavetables/WavetableSelection.h"
#include "support/GuiHarness.h"
#include "support/ParameterHost.h"
#include "support/ScopedTestFolder.h"
#include "support/SteppedActivityClock.h"
#include "ui/forge/ForgeDialogSpy.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Forge;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// A page whose file dialogs are answered by the test. The state shared with the spy is what the
// test reads and answers through, because the spy itself belongs to the page. The page is declared
// last and so is destroyed before the host and the clock it refers to.
struct FilesRig
{
    // Without a wavetable selection the page still saves and loads files; the library test passes
    // one to see its recipes listed for the oscillators.
    explicit FilesRig (WavetableSelection* wavetables = nullptr)
    {
        ForgePageSources sources { host.state, activity.clock };
        sources.wavetables = wavetables;
        page = std::make_unique<ForgePanel> (sources);
        page->setFileDialogs (std::make_unique<ForgeDialogSpy> (dialogs));
        page->setSize (1000, 700);
    }

    /** SAVE clicked and answered with the file. */
    void saveTo (const juce::File& file)
    {
        // triggerClick posts the click to the message loop instead of running it, so the loop has
        // to be pumped before the chooser is pending.
        page->getSaveButton().triggerClick();
        GuiHarness::pump (10);
        // A failing ASSERT leaves this helper but not the test that called it; here it keeps
        // choose from running without a chooser.
        ASSERT_NE (dialogs->pendingChooser, nullptr);
        dialogs->choose (file);
    }

    /** LOAD clicked and answered with the file. */
    void loadFrom (const juce::File& file)
    {
        // The click is posted here as well, so the chooser appears after the pump and not before.
        page->getLoadButton().triggerClick();
        GuiHarness::pump (10);
        ASSERT_NE (dialogs->pendingChooser, nullptr);
        dialogs->choose (file);
    }

    // The page's present design in the one-line form that SAVE writes. Tests compare whole designs
    // by comparing these strings.
    juce::String designJson() const { return forgePresetText (page->captureSnapshot().toJson(), false); }

    ParameterHost host;
    SteppedActivityClock activity;
    // Shared and not owned by the spy alone, so that recorded messages and pending answers stay
    // within the test's reach.
    std::shared_ptr<ForgeDialogSpy::State> dialogs = std::make_shared<ForgeDialogSpy::State>();
    std::unique_ptr<ForgePanel> page;
};

// Wraps raw JSON members in the preset's root object. Nothing is escaped, so the caller writes the
// quotes: "xyPadX": 0.25 becomes the single member of the inner object.
juce::String presetWith (const juce::String& innerMembers)
{
    return "{\"OmbrixForgePreset\": {" + innerMembers + "}}";
}

TEST (ForgePresetFiles, NamesKeepTheWholeRecipeNameInsideTheLibraryFolder)
{
    const ScopedTestFolder folder;
    // Each character a file name may not hold becomes one underscore, so seven of them give seven.
    // Leading dots go as well: ../../escape ends as _.._escape, and a name of nothing but dots or
    // spaces falls back to Untitled_Forge.
    const struct
    {
        const char* recipe;
        const char* file;
    } cases[] = {
        { "a/b:c", "a_b_c.ombrixforge" },
        { "Bass v1.2", "Bass v1.2.ombrixforge" }, // the text after the dot is no extension
        { "Bass v1.3", "Bass v1.3.ombrixforge" },
        { "  Lead  ", "Lead.ombrixforge" },
        { "", "Untitled_Forge.ombrixforge" },
        { "   ", "Untitled_Forge.ombrixforge" },
        { "..", "Untitled_Forge.ombrixforge" },
        { "../../escape", "_.._escape.ombrixforge" },
        { "<>|?*\"\\", "_______.ombrixforge" },
    };
    for (const auto& c : cases)
    {
        const auto file = forgeLibraryFileFor (folder.get(), c.recipe);
        EXPECT_EQ (file.getFileName(), c.file) << c.recipe;
        // Checked for every case: whatever the recipe is called, its file lies directly in the
        // library folder.
        EXPECT_EQ (file.getParentDirectory(), folder.get()) << c.recipe;
    }
    // The optional number goes in front of the extension, which is how recipes that map onto one
    // file name are told apart.
    EXPECT_EQ (forgeLibraryFileFor (folder.get(), "a/b:c", 2).getFileName(), "a_b_c (2).ombrixforge");
    EXPECT_EQ (forgeLibraryRecipeName ("  "), "Untitled_Forge");

    // A file from the chooser follows another rule than a library name: what follows its last dot
    // is an extension and is replaced, so sound.txt becomes sound.ombrixforge, while the recipe
    // Bass v1.2 keeps its .2.
    EXPECT_EQ (forgePresetFileFor (folder / "sound").getFileName(), "sound.ombrixforge");
    EXPECT_EQ (forgePresetFileFor (folder / "sound.txt").getFileName(), "sound.ombrixforge");
    EXPECT_EQ (forgePresetFileFor (folder / "sound.ombrixforge").getFileName(), "sound.ombrixforge");
}

TEST (ForgePresetFiles, AFileIsReadOnlyWhenItIsAJsonObjectOfAtMostFourMebibytes)
{
    const ScopedTestFolder folder;
    const auto write = [&folder] (const char* name, const juce::String& text)
    {
        const auto file = folder / name;
        file.replaceWithText (text);
        return file;
    };
    juce::var json;
    EXPECT_EQ (readForgePresetFile (write ("junk.ombrixforge", "not json {"), json), ForgePresetRead::invalid);
    EXPECT_EQ (readForgePresetFile (write ("empty.ombrixforge", ""), json), ForgePresetRead::invalid);
    EXPECT_EQ (readForgePresetFile (folder / "missing.ombrixforge", json), ForgePresetRead::invalid);
    // A folder exists but holds no text to read, so it is refused like a missing file.
    EXPECT_EQ (readForgePresetFile (folder.get(), json), ForgePresetRead::invalid); // a folder
    // Valid JSON of the wrong kind has a result of its own, because the page reports an invalid
    // file with a message and turns this one away without any.
    EXPECT_EQ (readForgePresetFile (write ("array.ombrixforge", "[1, 2]"), json), ForgePresetRead::notObject);
    EXPECT_EQ (readForgePresetFile (write ("object.ombrixforge", presetWith ("\"xyPadX\": 0.25")), json), ForgePresetRead::object);

    // Just over the limit, though it would parse: a huge file never reaches the parser.
    const auto big = presetWith ("\"presetName\": \"" + juce::String::repeatedString ("x", (int) kMaxForgePresetFileBytes) + "\"");
    EXPECT_EQ (readForgePresetFile (write ("big.ombrixforge", big), json), ForgePresetRead::invalid);
}

TEST (ForgePresetFiles, TweaksAreKeptOnlyWhenFiniteAndWithinTheirParametersRanges)
{
    const auto book = makeRecipeBook();
    auto generator = book.front().makeGenerator();
    const auto parameters = generator->getParameters();
    // front() on an empty list is undefined, so the test stops here if the generator has no
    // parameters.
    ASSERT_FALSE (parameters.empty());
    const auto& info = parameters.front();

    using Tweak = OMBRIX::Generators::ParameterSnapshot;
    // Five tweaks go in and three come out, in the same order: one above the range, one below it
    // that has no key and is matched by its id, and one for a parameter the generator does not
    // have. The NaN and the infinity are dropped, since clamping gives a NaN no meaningful value.
    const auto kept = clampForgeTweaks (*generator, { Tweak { info.id, info.key, info.max + 100.0f },
                                                      Tweak { info.id, {}, info.min - 100.0f, 1 },
                                                      Tweak { info.id, info.key, std::numeric_limits<float>::quiet_NaN() },
                                                      Tweak { info.id, info.key, std::numeric_limits<float>::infinity() },
                                                      Tweak { 9999, "no.such.key", 5.0f } });
    ASSERT_EQ (kept.size(), 3u);
    EXPECT_EQ (kept[0].value, info.max);
    EXPECT_EQ (kept[1].value, info.min);
    EXPECT_EQ (kept[2].value, 5.0f); // nothing to clamp it to: the generator ignores it

    // An overflowing number parses as null: dropped rather than read as 0.
    juce::var json;
    ASSERT_EQ (parseForgePresetText (presetWith ("\"corners\": [{\"recipe\": \"Classic Saw\", \"tweaks\": [{\"id\": "
                                                 + juce::String (info.id) + ", \"key\": \"" + info.key + "\", \"value\": 1e999}, {\"id\": "
                                                 + juce::String (info.id) + ", \"key\": \"" + info.key + "\", \"value\": 0.5}]}]"),
                                     json),
               ForgePresetRead::object);
    // Works on the parsed JSON in place and has to run before parseForgeSnapshot, which turns the
    // values into numbers.
    dropNonFiniteForgeTweaks (json);
    const auto snapshot = parseForgeSnapshot (json);
    // Of the two tweaks for one parameter, the one with the overflowing value is gone and 0.5 has
    // moved to index 0.
    ASSERT_EQ (snapshot.corners[0].tweaks.size(), 1u);
    EXPECT_FLOAT_EQ (snapshot.corners[0].tweaks[0].value, 0.5f);
}

TEST (ForgePresetFiles, SaveWritesTheDesignOfTheClickOnOneLineUnderTheForgeExtension)
{
    const ScopedTestFolder folder;
    FilesRig rig;
    rig.page->getNameEditor().setText ("Clicked", false);
    // Taken before the click, while the name is still Clicked, so it is the design the file has to
    // hold.
    const auto expected = rig.designJson();

    // Clicked by hand instead of through saveTo, because the edit below has to fall between the
    // click and the answer.
    rig.page->getSaveButton().triggerClick();
    GuiHarness::pump (10);
    ASSERT_EQ (rig.dialogs->choosers.size(), 1u);
    EXPECT_EQ (rig.dialogs->choosers[0].title, "Save Forge Preset");
    EXPECT_EQ (rig.dialogs->choosers[0].pattern, "*.ombrixforge");
    EXPECT_TRUE (rig.dialogs->choosers[0].save);
    // An edit while the chooser is open is not the design that was saved.
    rig.page->getNameEditor().setText ("Edited later", false);
    rig.dialogs->choose (folder / "sound.txt");

    // The chosen name is not written as it stands: .txt gives way to the Forge extension and no
    // second file is left behind.
    EXPECT_FALSE ((folder / "sound.txt").exists());
    const auto text = (folder / "sound.ombrixforge").loadFileAsString();
    EXPECT_EQ (text, expected);
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    EXPECT_TRUE (rig.dialogs->messages.empty());

    // Nothing chosen: nothing written, nothing said.
    rig.saveTo ({});
    EXPECT_TRUE (rig.dialogs->messages.empty());
}

TEST (ForgePresetFiles, SaveAsksBeforeTheNewExtensionReplacesAnotherFile)
{
    const ScopedTestFolder folder;
    FilesRig rig;
    const auto other = folder / "sound.ombrixforge";
    other.replaceWithText ("keep me");

    // The chooser was asked about sound.txt, which does not exist, while the write would land on
    // sound.ombrixforge, which does. The page therefore has to ask by itself.
    rig.saveTo (folder / "sound.txt");
    ASSERT_EQ (rig.dialogs->questions.size(), 1u);
    rig.dialogs->answer (2); // Cancel
    EXPECT_EQ (other.loadFileAsString(), "keep me");

    rig.saveTo (folder / "sound.txt");
    rig.dialogs->answer (1); // Replace
    // The file is rewritten after the second answer alone; Cancel above left its old text in
    // place.
    EXPECT_EQ (other.loadFileAsString(), rig.designJson());

    // The chooser itself asked about a file it showed: no second question.
    rig.saveTo (other);
    // Still the two questions from the saves above, as the chosen file and the written one are now
    // the same.
    EXPECT_EQ (rig.dialogs->questions.size(), 2u);
}

TEST (ForgePresetFiles, AFailedSaveSaysWhichFile)
{
    const ScopedTestFolder folder;
    FilesRig rig;
    // A plain file in the place of the parent folder makes the write fail without touching any
    // permissions.
    const auto blocker = folder / "blocker";
    blocker.replaceWithText ("a file where a folder should be");
    rig.saveTo (blocker.getChildFile ("sound"));
    ASSERT_EQ (rig.dialogs->messages.size(), 1u);
    EXPECT_EQ (rig.dialogs->messages[0].title, "Save Error");
    // The message names the file that was tried, with the extension already added, and not the
    // name chosen.
    EXPECT_EQ (rig.dialogs->messages[0].text, "Could not save preset to file: " + blocker.getChildFile ("sound.ombrixforge").getFullPathName());
    EXPECT_EQ (rig.dialogs->messages[0].icon, juce::MessageBoxIconType::WarningIcon);
}

TEST (ForgePresetFiles, LoadSetsThePageOrRefusesWhatIsNoPreset)
{
    const ScopedTestFolder folder;
    FilesRig rig;
    const auto before = rig.designJson();
    const auto file = folder / "in.ombrixforge";

    file.replaceWithText ("{ junk");
    rig.loadFrom (file);
    ASSERT_EQ (rig.dialogs->messages.size(), 1u);
    EXPECT_EQ (rig.dialogs->messages[0].title, "Load Error");
    EXPECT_EQ (rig.dialogs->messages[0].text, "Invalid JSON in preset file.");
    // A refused file leaves the whole design as it was, not just the fields a user would look at.
    EXPECT_EQ (rig.designJson(), before);

    file.replaceWithText ("[{\"OmbrixForgePreset\": {\"xyPadX\": 0.1}}]");
    rig.loadFrom (file);
    // An array parses, so there is no second message; the page just stays unchanged.
    EXPECT_EQ (rig.dialogs->messages.size(), 1u);
    EXPECT_EQ (rig.designJson(), before);

    // Each value here needs a repair: x 1.7 is clamped to 1 and y -3 to 0, the reversed z range
    // 0.8 to 0.3 is put in order, the name untitled becomes MyForgeSound and the finish mode raw
    // ends as 0. The file is still accepted, with no message.
    file.replaceWithText (presetWith ("\"presetName\": \"untitled\", \"xyPadX\": 1.7, \"xyPadY\": -3, \"finishMode\": \"raw\", "
                                      "\"zStart\": 0.8, \"zEnd\": 0.3, \"corners\": [{\"recipe\": \"No Such Recipe\"}, "
                                      "{\"recipe\": \"Gritty PWM\"}]"));
    rig.loadFrom (file);
    auto& page = *rig.page;
    EXPECT_EQ (rig.dialogs->messages.size(), 1u);
    EXPECT_EQ (page.getXyPad().getPositionX(), 1.0f);
    EXPECT_EQ (page.getXyPad().getPositionY(), 0.0f);
    EXPECT_EQ (page.getFinishMode(), 0);
    EXPECT_EQ (page.getNameEditor().getText(), "MyForgeSound");
    EXPECT_FLOAT_EQ (page.captureSnapshot().zStart, 0.3f);
    EXPECT_FLOAT_EQ (page.captureSnapshot().zEnd, 0.8f);
    EXPECT_EQ (page.getCornerRecipeName (0), "Classic Saw"); // an unknown recipe breeds from the first entry
    EXPECT_EQ (page.getCornerRecipeName (1), "Gritty PWM");
    // The box has to follow the loaded recipe, or a later rebuild would breed from the old choice.
    // Gritty PWM is the third entry, so its id is 3.
    EXPECT_EQ (page.getRecipeBox (1).getSelectedId(), 3);
    // The file lists two corners of four. A missing one is set to the first recipe and does not
    // keep what it had.
    EXPECT_EQ (page.getCornerRecipeName (2), "Classic Saw"); // a corner the file leaves out
}

TEST (ForgePresetFiles, ADesignSavedAndLoadedIsTheSameDesignWithItsTweaksInRange)
{
    const ScopedTestFolder folder;
    FilesRig saver;
    saver.page->getRecipeBox (2).setSelectedId (5, juce::sendNotificationSync);
    GuiHarness::pump (30); // the rebuild runs on the next loop turn
    // Has to come after the pump: a rebuild still waiting would replace corner 2's generator and
    // lose its tweak.
    for (int corner = 0; corner < 4; ++corner)
    {
        auto* generator = saver.page->getParentGenerator (corner);
        const auto info = generator->getParameters().back();
        // A value 30 percent into the range, for example 3 in a range from 0 to 10, valid whatever
        // the parameter's limits are.
        generator->setParameter (info.id, info.min + (info.max - info.min) * 0.3f);
    }
    saver.page->getXyPad().setPosition (0.2f, 0.7f);
    saver.page->setZRange (0.1f, 0.6f);
    // No extension given; the loader below finds the file as design.ombrixforge.
    saver.saveTo (folder / "design");

    FilesRig loader;
    loader.loadFrom (folder / "design.ombrixforge");
    // Comparing the full text covers the recipes, tweaks, pad position and z range in one step.
    EXPECT_EQ (loader.designJson(), saver.designJson());

    // A tweak far out of range comes in at its parameter's edge, an overflowing one not at all.
    const auto info = loader.page->getParentGenerator (0)->getParameters().front();
    // Builds one tweak as raw JSON, with the value passed as text because 1e999 has no float to
    // stand for it. Both corners below use Classic Saw, so the id and key taken from corner 0 fit
    // both.
    const auto tweak = [&info] (const juce::String& value)
    { return "{\"id\": " + juce::String (info.id) + ", \"key\": \"" + info.key + "\", \"value\": " + value + "}"; };
    loader.page->applyForgeJsonToPage (presetWith ("\"corners\": [{\"recipe\": \"Classic Saw\", \"tweaks\": [" + tweak ("1e30") + "]}, "
                                                                                                                                  "{\"recipe\": \"Classic Saw\", \"tweaks\": ["
                                                   + tweak ("1e999") + "]}]"));
    EXPECT_EQ (loader.page->getParentGenerator (0)->getParameter (info.id), info.max);
    // The tweak was dropped, so the new generator keeps its default and not 0 or the parameter's
    // edge.
    EXPECT_EQ (loader.page->getParentGenerator (1)->getParameter (info.id), info.defaultValue);
}

TEST (ForgePresetFiles, TheLibraryKeepsEachRecipeAndListsItForTheOscillators)
{
    // A real processor, because the test looks at its oscillator tables. It is declared before the
    // rig, which holds a pointer to its wavetable selection, and so outlives it.
    TarnwickAudioProcessor processor;
    auto& selection = processor.getWavetableSelection();
    FilesRig rig (&selection);
    const auto folder = forgeLibraryFolder();
    // Checked before the recursive delete, which must not run on an empty path. Whatever the
    // library folder holds is removed here and again at the end, so the file counts below start
    // from nothing.
    ASSERT_NE (folder, juce::File());
    folder.deleteRecursively();

    // The click is posted to the loop, so the prompt is pending after the pump. The first argument
    // of enter confirms the prompt, and false cancels it.
    const auto saveAs = [&rig] (const juce::String& name)
    {
        rig.page->getSaveToLibraryButton().triggerClick();
        GuiHarness::pump (10);
        ASSERT_NE (rig.dialogs->pendingPrompt, nullptr);
        rig.dialogs->enter (true, name);
    };
    rig.page->getNameEditor().setText ("Typed", false);
    rig.page->getSaveToLibraryButton().triggerClick();
    GuiHarness::pump (10);
    // The prompt opens with the name now in the page's editor.
    EXPECT_EQ (rig.dialogs->promptText, "Typed");
    rig.dialogs->enter (false, "ignored");
    // Cancelling leaves no trace: the folder itself is not created before there is something to
    // save.
    EXPECT_FALSE (folder.exists());

    saveAs ("a/b:c");
    const auto file = folder.getChildFile ("a_b_c.ombrixforge");
    ASSERT_TRUE (file.existsAsFile());
    // Library files are indented over several lines, unlike the single line SAVE writes, and their
    // line ends are a plain newline on every platform.
    EXPECT_TRUE (file.loadFileAsString().contains ("\n  "));
    EXPECT_FALSE (file.loadFileAsString().contains ("\r"));
    juce::var json;
    ASSERT_EQ (readForgePresetFile (file, json), ForgePresetRead::object);
    // The file keeps the recipe's full name although its own name is a_b_c. That lets a later save
    // tell the same recipe from another one that maps onto the same file.
    EXPECT_EQ (parseForgeSnapshot (json).presetName, "a/b:c");
    // The oscillators' list knows the new file as soon as the save is answered, without a separate
    // rescan by the test.
    EXPECT_TRUE (processor.getOscillatorTables().getUserForgeFiles().contains (file));
    EXPECT_EQ (rig.page->getNameEditor().getText(), "a/b:c");
    ASSERT_EQ (rig.dialogs->messages.size(), 1u);
    EXPECT_EQ (rig.dialogs->messages[0].title, "Saved");
    EXPECT_EQ (rig.dialogs->messages[0].text, "Saved to Forge Library: a_b_c");

    // Another recipe that maps onto the same file gets its own, numbered.
    saveAs ("a_b_c");
    EXPECT_TRUE (rig.dialogs->questions.empty());
    EXPECT_TRUE (folder.getChildFile ("a_b_c (2).ombrixforge").existsAsFile());

    // The same recipe again: asked; Cancel keeps it, Keep Both numbers it, Replace replaces it.
    const auto original = file.loadFileAsString();
    // Changes the design, so that the Replace below writes something different from the original
    // text.
    rig.page->getXyPad().setPosition (0.9f, 0.9f);
    // The answers build on each other, starting from two files: 3 cancels and leaves 2, 2 keeps
    // both and makes 3, and 1 replaces in place and stays at 3. Another order would need other
    // counts.
    for (const auto& [answer, files] : { std::pair { 3, 2 }, std::pair { 2, 3 }, std::pair { 1, 3 } })
    {
        saveAs ("a/b:c");
        ASSERT_NE (rig.dialogs->pendingQuestion, nullptr);
        rig.dialogs->answer (answer);
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles, "*.ombrixforge"), files) << answer;
    }
    EXPECT_TRUE (folder.getChildFile ("a_b_c (3).ombrixforge").existsAsFile());
    EXPECT_NE (file.loadFileAsString(), original);
    // Replacing a file must not list it twice: three files, three entries.
    EXPECT_EQ (processor.getOscillatorTables().getUserForgeFiles().size(), 3);

    saveAs ("   ");
    EXPECT_TRUE (folder.getChildFile ("Untitled_Forge.ombrixforge").existsAsFile());
    // The fallback name goes back into the editor too, so the page shows the name the recipe was
    // stored under.
    EXPECT_EQ (rig.page->getNameEditor().getText(), "Untitled_Forge");
    folder.deleteRecursively();
}
} // namespace
