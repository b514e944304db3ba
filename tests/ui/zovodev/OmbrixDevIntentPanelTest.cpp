// The Zovodev panel's flows on a real processor with scripted attempts:
// the gate and the consent, the base kinds and the edit check, the modes,
// generate, preview, accept, restore and save, closing on a preview, the
// cards following an undo and a redo of an accept, the Transform interlock
// and its rollback, the finish guard, a preview whose restore fails, and the
// feedback and save hooks with what they log.
#include <gtest/gtest.h>

#include "engine/fx/VavavovuzEngine.h"
#include "intent/generation/GenerationFixtures.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "processor/fx/FxRack.h"
#include "processor/state/SoundState.h"
#include "processor/state/StateTestHelpers.h"
#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "support/ScopedTestFolder.h"
#include "ui/zovodev/GenesisCandidateLabels.h"
#include "ui/zovodev/GenesisPanelTexts.h"
#include "ui/zovodev/OmbrixDevIntentPanel.h"
#include "ui/zovodev/ProcessorGenesisSound.h"

#include <atomic>
#include <functional>
#include <optional>

using namespace OMBRIX::Processor;

using namespace ombrix::intent;
using namespace OMBRIX::Testing;

namespace
{
/** The uploader's handle, counting what the panel asks of it. */
struct CountingUploader : OMBRIX::DatasetUploaderService
{
    // Keeps the values in the order they came, so a test can tell "never told" from "told false".
    void setParticipationEnabled (bool participate) override { participation.add (participate); }
    void requestPurge() override {}
    void requestUploadPass() override { ++passes; }
    void requestArchiveDeletion() override {}

    juce::Array<bool> participation;
    int passes = 0;
};

/** The processor's parts, with a preview that fails and leaves a parameter changed when asked to. */
struct InjectableSound : ProcessorGenesisSound
{
    // Hands the base class the processor's own parts and keeps a reference to the processor, which
    // therefore has to outlive this object.
    InjectableSound (TarnwickAudioProcessor& p)
        : ProcessorGenesisSound (p.getSoundState(), p.getIntentTransactions(), p.parameters, p.getPresetManager(),
                                 p.getOscillatorTables().getCatalogue()),
          processor (p)
    {
    }

    // The flag is read at each call, so a test can run some previews normally and then make the
    // next one fail on the same panel.
    bool previewCandidate (const juce::ValueTree& c, juce::String& message, IntentPreviewReport& report) override
    {
        if (! failPreviewWithoutRestore)
            return ProcessorGenesisSound::previewCandidate (c, message, report);
        return failLeavingAnEdit (message, report);
    }

    // Fails in the same way as previewCandidate; this signature has no report to fill, so a local
    // one takes the values.
    bool previewFullPreset (const juce::ValueTree& c, juce::String& message) override
    {
        IntentPreviewReport ignored;
        return failPreviewWithoutRestore ? failLeavingAnEdit (message, ignored) : ProcessorGenesisSound::previewFullPreset (c, message);
    }

    // Moves the cutoff for real before it returns false, so the live sound does differ from the
    // one before the preview. The message and the report both name the parameter, and the report
    // says that no restore was applied.
    bool failLeavingAnEdit (juce::String& message, IntentPreviewReport& report)
    {
        processor.parameters.getParameter ("FILTER1_CUTOFF")->setValueNotifyingHost (0.123f);
        message = "Rollback failed at FILTER1_CUTOFF.";
        report.previewApplyAttempted = true;
        report.previewApplyFirstFailure = "FILTER1_CUTOFF";
        report.restoreAppliedOnFailure = false;
        return false;
    }

    // Counts the copies the panel asks for through this interface. Copies a test takes straight
    // from the processor's sound state do not pass here and leave the count alone.
    juce::ValueTree copyState() override
    {
        ++copies;
        return ProcessorGenesisSound::copyState();
    }

    // An unset library means the preset index's own records; a set but empty one means a library
    // without presets. The two must stay apart for the fallback to Create to be tested.
    std::vector<ombrix::PresetInfo> libraryRecords() override
    {
        return library.has_value() ? *library : ProcessorGenesisSound::libraryRecords();
    }

    TarnwickAudioProcessor& processor;
    bool failPreviewWithoutRestore = false;
    int copies = 0;
    std::optional<std::vector<ombrix::PresetInfo>> library; ///< replaces the preset index's records when set
};

// Stages six passing attempts, 0 to 5; the flag says whether they are staged as Transform or as
// Create attempts. The runs checked below end with four candidates.
AttemptScript fourPasses (bool transform)
{
    return stage ({ { 0, Staged::pass }, { 1, Staged::pass }, { 2, Staged::pass }, { 3, Staged::pass }, { 4, Staged::pass }, { 5, Staged::pass } },
                  transform);
}

/** Create attempts pass; Transform attempts pass, or change nothing when transformsFail. The test says which run
    comes next through the phase. */
struct PhasedScript
{
    // Shared, because the script is moved into the panel and keeps its own handle: next() on the
    // test's object still reaches it there. Atomic, so that it may be read on another thread than
    // the test's.
    std::shared_ptr<std::atomic<bool>> transformPhase = std::make_shared<std::atomic<bool>> (false);

    // Both scripts are built now, but the choice between them is made at each attempt. With
    // transformsFail the Transform script has no staged pass at all.
    AttemptScript make (bool transformsFail) const
    {
        return [phase = transformPhase, create = fourPasses (false), transform = transformsFail ? stage ({}, true) : fourPasses (true)] (int i)
        { return phase->load() ? transform (i) : create (i); };
    }

    void next (bool transform) const { transformPhase->store (transform); }
};

// Each test gets its own processor, data folder and uploader, but the UI settings file is shared,
// so the two keys the panel uses are set before a test and removed after it. A test that needs
// consent or an unseen welcome writes the key before it calls open().
struct ZovodevPanel : ::testing::Test
{
    void SetUp() override
    {
        auto& settings = getUiSettingsFile();
        settings.setValue ("genesisWelcomeSeen", true);
        // An absent key reads as sharing off, so a test has no consent unless it asks for it.
        settings.removeValue ("genesisParticipationEnabled");
    }

    void TearDown() override
    {
        // The panel goes before the settings are cleaned up and before the processor, folder and
        // uploader it was given are destroyed.
        panel.reset();
        auto& settings = getUiSettingsFile();
        settings.removeValue ("genesisWelcomeSeen");
        settings.removeValue ("genesisParticipationEnabled");
    }

    // Builds a panel on the fixture's processor. Calling it again replaces the panel while the
    // processor keeps its sound and undo history.
    OmbrixDevIntentPanel& open (AttemptScript script = fourPasses (false))
    {
        GenesisPanelSources sources;
        auto s = std::make_unique<InjectableSound> (processor);
        // The panel takes ownership of the sound just below, so the plain pointer is taken first.
        // It is valid as long as that panel lives and is replaced with the next one.
        sound = s.get();
        sources.sound = std::move (s);
        sources.uploader = &uploader;
        sources.dataFolder = folder.get();
        sources.script = std::move (script);
        panel = std::make_unique<OmbrixDevIntentPanel> (std::move (sources));
        panel->setBounds (0, 0, 480, 420);
        return *panel;
    }

    // Starts a run and delivers messages until it ends, for at most 20 seconds. A successful run
    // also previews the first candidate, so a caller finds a live preview afterwards.
    void generate (const juce::String& prompt)
    {
        panel->getPromptEditor().setText (prompt, true);
        panel->runGeneration();
        ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                            { return ! panel->isGenerating(); },
                                            20000));
    }

    // Reads the log as one JSON object per line and returns the event names in the order they were
    // written. Without a log file the result is empty.
    juce::StringArray loggedEvents()
    {
        juce::StringArray events;
        juce::StringArray lines;
        panel->getDataLogger().getLogFile().readLines (lines);
        for (const auto& line : lines)
            if (line.isNotEmpty())
                events.add (juce::JSON::parse (line)["event"].toString());
        return events;
    }

    // Later matches overwrite earlier ones, so the newest event of that name is returned. Without
    // a match the var stays void, which callers detect with isObject().
    juce::var lastLoggedEvent (const juce::String& name)
    {
        juce::StringArray lines;
        panel->getDataLogger().getLogFile().readLines (lines);
        juce::var found;
        for (const auto& line : lines)
            if (const auto parsed = juce::JSON::parse (line); parsed["event"].toString() == name)
                found = parsed;
        return found;
    }

    // Changes the live sound with a value from 0 to 1 and notifies the host, without going through
    // the panel, which has to notice the change by itself.
    void setParameter (const char* id, float normalised)
    {
        processor.parameters.getParameter (id)->setValueNotifyingHost (normalised);
    }

    TarnwickAudioProcessor processor;
    ScopedTestFolder folder;
    CountingUploader uploader;
    InjectableSound* sound = nullptr;
    // Declared last, so it is destroyed before the members it points into.
    std::unique_ptr<OmbrixDevIntentPanel> panel;
};

// NamedValueSet keeps the order of insertion, which is what lets a test compare the order of a
// report's keys.
juce::StringArray memberNames (const juce::NamedValueSet& values)
{
    juce::StringArray names;
    for (const auto& v : values)
        names.add (v.name.toString());
    return names;
}
} // namespace

// The welcome decides whether the panel can be used, and consent decides whether anything is
// written: interactive follows welcomeSeen and the notice follows the lack of sharing. The middle
// row is the one that separates them, as it generates normally with sharing off.
TEST_F (ZovodevPanel, TheGateFollowsTheWelcomeAloneAndNothingIsSharedWithoutConsent)
{
    const struct
    {
        bool sharing, welcomeSeen;
        bool welcomeShown, noticeShown, interactive;
    } rows[] = {
        { false, false, true, true, false },
        { false, true, false, true, true },
        { true, true, false, false, true },
    };

    for (const auto& row : rows)
    {
        // Both keys are written before open(), so the panel starts with this row's answers.
        getUiSettingsFile().setValue ("genesisWelcomeSeen", row.welcomeSeen);
        getUiSettingsFile().setValue ("genesisParticipationEnabled", row.sharing);
        // Clears the counts of the row before; the panel is given the same object's address each
        // time.
        uploader = {};
        auto& p = open();
        p.getPromptEditor().setText ("dark evolving pad", true);
        GuiHarness::pump(); // the editor tells its change asynchronously
        const auto& view = p.getViewModel().state;
        EXPECT_EQ (view.welcomeNoticeShown, row.welcomeShown);
        EXPECT_EQ (view.learningOffNoticeShown, row.noticeShown);
        EXPECT_EQ (view.interactive, row.interactive);
        EXPECT_EQ (view.generateEnabled, row.interactive);
        EXPECT_EQ (p.getStartCreatingButton().isVisible(), ! row.welcomeSeen);
        EXPECT_EQ (p.getOptInButton().isVisible(), ! row.sharing) << "the opt-in is offered until the user shares";

        if (! row.interactive)
        {
            // Behind the gate a run is refused even though a prompt was typed, and there is
            // nothing to wait for.
            p.runGeneration();
            EXPECT_EQ (p.getStatusText(), "Enter a sound description first.");
            EXPECT_FALSE (p.isGenerating());
            continue;
        }

        generate ("dark evolving pad");
        ASSERT_EQ (p.getGenerationResult().candidates.size(), 4);
        p.acceptPreview();
        EXPECT_EQ (p.currentBaseState(), GenesisBaseState::acceptedCurrent);

        if (row.sharing)
        {
            // The preview was not asked for by the test: the run made it, and acceptPreview() then
            // accepted it.
            EXPECT_EQ (loggedEvents(), juce::StringArray ({ "generate", "preview", "accept" }));
        }
        else
        {
            // With sharing off the log file is not even created, although the same generate,
            // preview and accept took place.
            EXPECT_FALSE (p.getDataLogger().getLogFile().exists());
            EXPECT_TRUE (folder.get().findChildFiles (juce::File::findFilesAndDirectories, true).isEmpty())
                << "the data folder stays empty without consent";
            EXPECT_EQ (uploader.passes, 0);
            EXPECT_TRUE (uploader.participation.isEmpty());
        }
        panel.reset();
    }
}

// Leaving the welcome must not count as consent. The first click opens the gate and changes
// nothing else checked here; the second stores the consent, tells the uploader, asks for one pass
// and enables the logger.
TEST_F (ZovodevPanel, StartCreatingLeavesSharingOffAndTheOptInIsItsOwnButton)
{
    getUiSettingsFile().setValue ("genesisWelcomeSeen", false);
    auto& p = open();
    EXPECT_TRUE (p.isGated());
    // triggerClick() posts its click as a message, so the result can be checked only after a pump.
    p.getStartCreatingButton().triggerClick();
    GuiHarness::pump();
    EXPECT_FALSE (p.isGated());
    EXPECT_FALSE (p.participationEnabled);
    EXPECT_FALSE (getUiSettingsFile().getBoolValue ("genesisParticipationEnabled", false));

    p.getOptInButton().triggerClick();
    GuiHarness::pump();
    EXPECT_TRUE (p.participationEnabled);
    EXPECT_TRUE (getUiSettingsFile().getBoolValue ("genesisParticipationEnabled", false));
    EXPECT_EQ (uploader.participation, juce::Array<bool> (true));
    EXPECT_EQ (uploader.passes, 1);
    EXPECT_TRUE (p.getDataLogger().enabled.load());
}

// Follows one candidate through the whole path: generated, previewed, accepted, offered for saving
// and undone. Save is locked during the preview and opens with the accept.
TEST_F (ZovodevPanel, CreatePreviewsTheFirstCandidateAcceptMakesItCurrentAndSaveOpensTheDialog)
{
    getUiSettingsFile().setValue ("genesisParticipationEnabled", true);
    auto& p = open();
    // Copied before anything is generated, to be compared with the sound after the undo at the
    // end.
    const auto before = processor.getSoundState().copyCurrentState();
    EXPECT_EQ (p.currentBaseState(), GenesisBaseState::none);
    EXPECT_EQ (p.baseLabel(), "Base: No Zovodev sound yet");
    EXPECT_TRUE (p.getModeDecisionText().startsWith ("Auto: ") || p.getModeDecisionText().startsWith ("Context: "))
        << "the starter prompt is read at once: " << p.getModeDecisionText();

    p.getPromptEditor().setText ("dark evolving pad", true);
    p.runGeneration();
    // The status and the busy flag are set within runGeneration() itself, before any message is
    // delivered.
    EXPECT_EQ (p.getStatusText(), "Generating candidates...");
    EXPECT_TRUE (p.getViewModel().state.busy);
    p.runGeneration(); // ignored while the first runs
    ASSERT_TRUE (GuiHarness::pumpUntil ([&p]
                                        { return ! p.isGenerating(); },
                                        20000));
    EXPECT_EQ (loggedEvents(), juce::StringArray ({ "generate", "preview" })) << "one run: the second press was ignored";
    EXPECT_TRUE (p.getGenerationResult().uiExitedWaitingState);

    EXPECT_EQ (p.currentBaseState(), GenesisBaseState::previewUnaccepted);
    EXPECT_EQ (p.baseShortLabel(), "Previewing Candidate 1 - not Current");
    EXPECT_EQ (p.getViewModel().state.cards[0].state, GenesisCardState::previewing);
    EXPECT_TRUE (p.getStatusText().startsWith ("Preview 1: ")) << p.getStatusText();
    EXPECT_FALSE (p.getSaveButton().isEnabled());

    // Without a handler the panel has no dialog to open, and reports that as an error instead of
    // doing nothing.
    p.onSavePreset = nullptr;
    p.acceptPreview();
    EXPECT_EQ (p.currentBaseState(), GenesisBaseState::acceptedCurrent);
    EXPECT_EQ (p.baseLabel(), "Base: Candidate 1 accepted as Current");
    EXPECT_TRUE (p.isStatusNotice());
    EXPECT_TRUE (p.getSaveButton().isEnabled());
    EXPECT_TRUE (p.getFeedbackButton().isEnabled());
    EXPECT_EQ (p.getViewModel().state.cards[0].state, GenesisCardState::current);

    p.openPresetSaveDialog();
    EXPECT_EQ (p.getStatusText(), "Save dialog unavailable in this editor context.");
    EXPECT_TRUE (p.isStatusError());
    int dialogs = 0;
    p.onSavePreset = [&dialogs]
    { ++dialogs; };
    p.openPresetSaveDialog();
    EXPECT_EQ (dialogs, 1);
    EXPECT_EQ (p.getStatusText(), "Opening Save Preset dialog.");
    // openPresetSaveDialog() was called twice and opened one dialog, yet there were two passes:
    // the call without a handler asks for one too.
    EXPECT_EQ (uploader.passes, 2) << "each save dialog wakes the uploader";

    // The sound from before the first preview is one undo step away.
    processor.getSoundState().undo();
    // The preview and its accept together made a single step, so one undo skips the previewed
    // sound and lands on the one before it.
    EXPECT_EQ (sound->hashRestoredSound (processor.getSoundState().copyCurrentState()), sound->hashRestoredSound (before));
}

// Two previews follow each other here, candidate 1 from the run and then candidate 3. Restore must
// go back to the sound before the first of them, not to the preview in between.
TEST_F (ZovodevPanel, RestoreBringsBackTheSoundBeforeThePreview)
{
    auto& p = open();
    const auto before = sound->hashRestoredSound (processor.getSoundState().copyCurrentState());
    generate ("dark evolving pad");
    ASSERT_EQ (p.currentBaseState(), GenesisBaseState::previewUnaccepted);
    p.previewCandidate (2);
    EXPECT_EQ (p.baseShortLabel(), "Previewing Candidate 3 - not Current");
    p.restorePreviousSound();
    EXPECT_EQ (p.getStatusText(), "Restored previous sound. Preview cleared.");
    EXPECT_EQ (p.currentBaseState(), GenesisBaseState::restoredPrevious);
    EXPECT_EQ (sound->hashRestoredSound (processor.getSoundState().copyCurrentState()), before);
}

// Manual edits are found by comparing the sound with the accepted one, not by remembering that
// something moved, so putting the old value back clears the mark.
TEST_F (ZovodevPanel, AnEditAfterAcceptFlipsTheBaseLineAndUndoingItFlipsItBack)
{
    auto& p = open();
    generate ("dark evolving pad");
    p.acceptPreview();
    auto* cutoff = processor.parameters.getParameter ("FILTER1_CUTOFF");
    const auto accepted = cutoff->getValue();

    p.checkForManualEdits();
    EXPECT_FALSE (p.hasManualEdits());
    // Picks the far side of the range so that the value is sure to move by at least 0.4: an
    // accepted 0.5 goes to 0.9, and 0.6 goes to 0.1.
    cutoff->setValueNotifyingHost (accepted > 0.5f ? 0.1f : 0.9f);
    EXPECT_TRUE (GuiHarness::pumpUntil ([&p]
                                        { return p.getViewModel().state.baseLabel == "Base: Current sound + edits"; },
                                        1500))
        << "the 500 ms check notices the edit";
    EXPECT_EQ (p.currentBaseState(), GenesisBaseState::acceptedCurrentWithManualEdits);

    cutoff->setValueNotifyingHost (accepted);
    EXPECT_TRUE (GuiHarness::pumpUntil ([&p]
                                        { return ! p.hasManualEdits(); },
                                        1500));
    EXPECT_EQ (p.baseShortLabel(), "Base: Candidate 1 is Current");

    // A live preview is never an edit.
    p.previewCandidate (1);
    // The accepted sound is no longer the one playing, so a difference from it says nothing about
    // an edit.
    cutoff->setValueNotifyingHost (0.3f);
    p.checkForManualEdits();
    EXPECT_FALSE (p.hasManualEdits());
}

// An undo that brings a removed module back gives it a new id. The edit check has to look past the
// id, or the accepted sound would read as edited although it is the same again.
TEST_F (ZovodevPanel, AnUndoThatRecreatesAnFxModuleOfTheAcceptedSoundIsNoEdit)
{
    auto& rack = processor.getFxRack();
    // addModule returns the new module's id, so an empty string means that it was not added.
    ASSERT_TRUE (rack.addModule (0, "Delay").isNotEmpty());
    ASSERT_TRUE (rack.addModule (1, "Reverb").isNotEmpty());
    auto& p = open();
    generate ("dark evolving pad");
    p.acceptPreview();
    p.checkForManualEdits();
    ASSERT_FALSE (p.hasManualEdits());

    // Taken after the accept and just before the removal, so it is the id the module has in the
    // accepted sound.
    const auto removedId = rack.getFxEngine()->getSlot (0).id;
    rack.removeModule (removedId);
    EXPECT_TRUE (GuiHarness::pumpUntil ([&p]
                                        { return p.hasManualEdits(); },
                                        1500));

    processor.getSoundState().undo();
    // Makes sure the case under test really arises: with the old id back, the check below would
    // pass without proving anything.
    ASSERT_NE (rack.getFxEngine()->getSlot (0).id, removedId) << "the undo made the module anew";
    EXPECT_TRUE (GuiHarness::pumpUntil ([&p]
                                        { return ! p.hasManualEdits(); },
                                        1500));
    EXPECT_EQ (p.baseShortLabel(), "Base: Candidate 1 is Current");
}

// The first word of the decision tells its source: "Auto" for a cue in the prompt, "Context" when
// there is none and the state decides, "Manual" for a pick by hand. A manual pick outlasts a
// change of the prompt but is spent by one run.
TEST_F (ZovodevPanel, ModesAreChosenByCueByContextOrByHandForOneRun)
{
    auto& p = open();
    const auto type = [&p] (const juce::String& prompt)
    {
        p.getPromptEditor().setText (prompt, true);
        GuiHarness::pump(); // the editor tells its change asynchronously
    };
    type ("make it brighter");
    EXPECT_EQ (p.getModeDecisionText(), "Auto: Transform");
    EXPECT_EQ (p.getModeIndex(), 1);
    type ("bright and airy");
    EXPECT_EQ (p.getModeDecisionText(), "Context: Create") << "no cue and nothing happened yet";
    type ("warm pad");
    EXPECT_EQ (p.getModeDecisionText(), "Auto: Create");

    p.selectModeManually (2);
    type ("bright and airy pad");
    EXPECT_EQ (p.getModeDecisionText(), "Manual: Library Seed");
    // A set but empty library keeps the preset index out of the run, so no seed can match whatever
    // presets are installed.
    sound->library = std::vector<ombrix::PresetInfo>();
    generate ("bright and airy pad");
    EXPECT_TRUE (p.getDetailsLog().contains ("No matching library seed found; fell back to Create.")) << p.getDetailsLog();
    EXPECT_EQ (p.getGenerationResult().seedMode, SeedMode::CreateFromInit);

    type ("bright and airy");
    EXPECT_EQ (p.getModeDecisionText(), "Context: Create") << "the manual pick served one run; the mode stays";

    // A preset that scores 2.5 or more seeds the run; one that does not load is passed over.
    const auto file = folder / "Dusk Pad.obxpreset";
    // The preset file holds the processor's present state as XML, so it can be loaded as a seed.
    ASSERT_TRUE (processor.getSoundState().copyCurrentState().createXml()->writeTo (file));
    ombrix::PresetInfo missing, dusk;
    missing.name = "Gone Pad";
    missing.file = folder / "missing.obxpreset";
    missing.descriptors.type = { "pad" };
    dusk.name = "Dusk Pad";
    dusk.file = file;
    dusk.descriptors.type = { "pad" };
    // Both records have the same type and so fit the prompt alike, and the one whose file does not
    // exist comes first. The run has to go on to the second instead of failing or falling back to
    // Create.
    sound->library = std::vector<ombrix::PresetInfo> { missing, dusk };
    p.selectModeManually (2);
    generate ("warm pad");
    EXPECT_EQ (p.getGenerationResult().seedSource, "library:Dusk Pad");
    EXPECT_TRUE (p.getDetailsLog().contains ("Seeded from library preset 'Dusk Pad' with match score ")) << p.getDetailsLog();
}

// A Transform needs an accepted base, so a run requested over a live preview is held back and the
// user is asked what to do. Meanwhile the restore, details and accept buttons serve as the three
// answers, and Save stays locked.
TEST_F (ZovodevPanel, ATransformOverAPreviewShowsTheInterlock)
{
    getUiSettingsFile().setValue ("genesisParticipationEnabled", true);
    auto& p = open();
    generate ("dark evolving pad");
    p.previewCandidate (1);

    p.selectModeManually (1);
    p.getPromptEditor().setText ("more reverb", true);
    // The run does not start: isGenerating() is false at once, with no wait.
    p.runGeneration();
    EXPECT_FALSE (p.isGenerating());
    // Slot 1 is being previewed, which the text counts as Candidate 2.
    EXPECT_EQ (p.getStatusText(), "Accept Candidate 2 as Current before Transforming.");
    EXPECT_EQ (p.getRestoreButton().getButtonText(), "Restore Previous");
    EXPECT_EQ (p.getDetailsButton().getButtonText(), "Cancel");
    EXPECT_EQ (p.getAcceptButton().getButtonText(), "Accept + Generate");
    EXPECT_FALSE (p.getSaveButton().isEnabled());
    EXPECT_EQ (p.getSaveButton().getTooltip(), "Save is available after a sound is accepted as Current.");
    EXPECT_TRUE (p.getDetailsLog().contains ("\nTransform changes the current sound. Preview is temporary."));

    // Showing the question is logged as an event of its own, before the user has answered.
    const auto shown = lastLoggedEvent ("transform_base_interlock");
    ASSERT_TRUE (shown.isObject());
    EXPECT_EQ (shown["transformBaseInterlockChoice"].toString(), "shown");
    EXPECT_EQ (shown["genesisBaseState"].toString(), "preview_unaccepted");

    // Cancel answers the question only. The preview goes on playing, and the details button gets
    // its usual text back.
    p.cancelTransformInterlock();
    EXPECT_EQ (p.getStatusText(), "Preview still active. Accept as Current before Transforming.");
    EXPECT_EQ (p.currentBaseState(), GenesisBaseState::previewUnaccepted);
    EXPECT_EQ (p.getDetailsButton().getButtonText(), "Technical Details");
}

TEST_F (ZovodevPanel, TheInterlockReportHasItsTenKeysInOrder)
{
    getUiSettingsFile().setValue ("genesisParticipationEnabled", true);
    auto& p = open();
    generate ("dark evolving pad");
    p.selectModeManually (1);
    // The manual Transform meets the preview left by generate(), so this call shows the interlock
    // and logs its event.
    p.runGeneration();

    const auto event = lastLoggedEvent ("transform_base_interlock");
    ASSERT_TRUE (event.isObject());
    juce::StringArray keys;
    for (const auto& member : event.getDynamicObject()->getProperties())
        keys.add (member.name.toString());
    const juce::StringArray report { "genesisBaseState", "genesisBaseLabel", "activePreviewCandidateId", "activePreviewCandidateIndex",
                                     "acceptedCurrentCandidateId", "acceptedCurrentCandidateIndex", "manualEditsSinceAccept",
                                     "transformBaseInterlockShown", "transformBaseInterlockChoice", "transformBaseSnapshotHash" };
    // The event may hold other members around the report, so the ten are looked up by their first
    // key and compared as one unbroken run.
    const auto first = keys.indexOf (report[0]);
    // Must stop the test on a missing key: indexOf() then gives -1, and the pointer below would
    // start before the array.
    ASSERT_GE (first, 0);
    EXPECT_EQ (juce::StringArray (keys.strings.begin() + first, report.size()), report);
}

// The interlock keeps the prompt of the run it held. Accept + Generate accepts the preview first,
// then runs that prompt rather than the text now in the editor.
TEST_F (ZovodevPanel, AcceptAndGenerateRunsTheHeldTransform)
{
    getUiSettingsFile().setValue ("genesisParticipationEnabled", true);
    PhasedScript script;
    auto& p = open (script.make (false));
    generate ("dark evolving pad");
    // The script is already inside the panel; the switch reaches it through the shared flag, so
    // the next attempts are Transform ones.
    script.next (true);
    p.selectModeManually (1);
    p.getPromptEditor().setText ("more reverb", true);
    p.runGeneration();
    // Typed after the run was held, to show that the held prompt is put back.
    p.getPromptEditor().setText ("something else", true);

    p.acceptAndGenerate();
    EXPECT_EQ (p.getPromptEditor().getText(), "more reverb");
    // The held run starts a little later, through the message loop. Waiting for its end alone
    // would succeed at once, before it had begun.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&p]
                                        { return p.isGenerating(); },
                                        2000));
    ASSERT_TRUE (GuiHarness::pumpUntil ([&p]
                                        { return ! p.isGenerating(); },
                                        20000));
    const auto generateEvent = lastLoggedEvent ("generate");
    // The run's own event also records that the interlock was shown, so the log ties the two
    // together.
    EXPECT_TRUE ((bool) generateEvent["result"]["transformBaseInterlockShown"]) << juce::JSON::toString (generateEvent["result"]);
}

// Two failing Transforms on the same accepted sound, one with the live sound left alone and one
// with it moved during the run. Both must end on the base; only the second needs a rollback to get
// there.
TEST_F (ZovodevPanel, AFailedTransformRollsTheLiveSoundBack)
{
    PhasedScript script;
    auto& p = open (script.make (true)); // every Transform attempt changes nothing: the run fails
    generate ("dark evolving pad");
    script.next (true);
    p.acceptPreview();
    // Taken after the accept, as this is the sound a failed Transform has to leave behind.
    const auto base = sound->hashRestoredSound (processor.getSoundState().copyCurrentState());

    // Untouched: no rollback, the base is preserved.
    p.selectModeManually (1);
    generate ("more reverb");
    EXPECT_FALSE (p.getGenerationResult().passed);
    EXPECT_FALSE (p.getGenerationResult().liveStateMutatedDuringFailedGenerate);
    EXPECT_TRUE (p.getStatusText().endsWith (" Base preserved: Current sound.")) << p.getStatusText();
    EXPECT_EQ (p.currentBaseState(), GenesisBaseState::acceptedCurrent) << "a failed Transform keeps the accepted sound";

    // Moved while the engine worked: rolled back.
    p.selectModeManually (1);
    p.getPromptEditor().setText ("more reverb", true);
    p.runGeneration();
    // Moved after the run has started and before the wait that lets it finish, so the panel finds
    // a live sound other than the one the Transform began from.
    setParameter ("FILTER1_CUTOFF", 0.05f);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&p]
                                        { return ! p.isGenerating(); },
                                        20000));
    EXPECT_TRUE (p.getGenerationResult().liveStateMutatedDuringFailedGenerate);
    EXPECT_TRUE (p.getGenerationResult().restoreAppliedOnFailure);
    EXPECT_TRUE (p.getDetailsLog().contains ("R2-f failed-generation rollback: "));
    // The move was made by the test and not by the engine, but the rollback restores the whole
    // base and takes it back as well.
    EXPECT_EQ (sound->hashRestoredSound (processor.getSoundState().copyCurrentState()), base);
    EXPECT_TRUE (p.getGenerationResult().transformBasePreserved);
}

// Closing ends the wait at once and records an outcome, so the panel cannot be left showing a busy
// state. The accompanying text depends on the mode of the run that was dropped.
TEST_F (ZovodevPanel, ClosingThePanelMidRunDropsTheResultWithAnExplicitOutcome)
{
    auto& p = open();
    p.getPromptEditor().setText ("dark evolving pad", true);
    p.runGeneration();
    ASSERT_TRUE (p.isGenerating());
    p.setPanelActive (false);
    EXPECT_FALSE (p.isGenerating());
    // Gives a result that arrives late the time to come in; it must be ignored, so the candidates
    // stay empty.
    GuiHarness::pump (200);
    EXPECT_TRUE (p.getGenerationResult().candidates.isEmpty());
    EXPECT_EQ (p.getGenerationResult().userOutcomeKind, UserOutcomeKind::HardSafetyFailure);
    EXPECT_EQ (p.getStatusText(), "Zovodev could not finish safely. Please try again.");
    EXPECT_EQ (p.getGenerationResult().developerFailureReason, "Generation left without an explicit engine outcome.");
    EXPECT_TRUE (p.getGenerationResult().uiExitedWaitingState);

    // Nothing is being previewed now, so the Transform starts without the interlock and is cut off
    // in the same way.
    p.selectModeManually (1);
    p.runGeneration();
    p.setPanelActive (false);
    EXPECT_EQ (p.getStatusText(), "Zovodev could not run this Transform safely. Your patch is unchanged.");
}

// A close ends whatever preview is live, but goes back no further than the last sound the user
// accepted. Each row sets up one state, returns the sound expected after the close, and says
// whether there is a preview to undo.
TEST_F (ZovodevPanel, ClosingThePanelOnAPreviewBringsBackTheSoundBeforeItAndKeepsWhatWasAccepted)
{
    struct Row
    {
        const char* name;
        /** Runs after the generation, which previews candidate 1, and returns the sound a close must leave. */
        std::function<juce::ValueTree (OmbrixDevIntentPanel&, const juce::ValueTree& beforeGeneration)> arrange;
        // Also says whether a preview must be live just before the close, which is asserted after
        // the arrangement.
        bool restores;
        GenesisBaseState base;
        juce::String status; ///< empty: the status stays as it was
    };
    const Row rows[] = {
        { "a preview", [] (OmbrixDevIntentPanel&, const juce::ValueTree& before)
          { return before; },
          true, GenesisBaseState::restoredPrevious, "Restored previous sound. Preview cleared." },
        { "the Transform interlock over a preview", [] (OmbrixDevIntentPanel& p, const juce::ValueTree& before)
          {
              p.selectModeManually (1);
              p.runGeneration();
              EXPECT_EQ (p.getDetailsButton().getButtonText(), "Cancel") << "the interlock is shown";
              // The held Transform never ran, so the sound from before the generation is still the
              // one to go back to.
              return before;
          },
          true, GenesisBaseState::restoredPrevious, "Restored previous sound. Transform canceled." },
        { "a preview over an accepted candidate", [this] (OmbrixDevIntentPanel& p, const juce::ValueTree&)
          {
              p.acceptPreview();
              // Copied between the accept and the next preview: the close must bring back this
              // accepted sound, not the one from before the generation.
              const auto accepted = processor.getSoundState().copyCurrentState();
              p.previewCandidate (2);
              return accepted;
          },
          true, GenesisBaseState::restoredPrevious, "Restored previous sound. Preview cleared." },
        { "an accepted candidate", [this] (OmbrixDevIntentPanel& p, const juce::ValueTree&)
          {
              p.acceptPreview();
              return processor.getSoundState().copyCurrentState();
          },
          false,
          GenesisBaseState::acceptedCurrent,
          {} },
    };
    for (const auto& row : rows)
    {
        auto& p = open();
        // The processor is shared by the rows and keeps the sound of the one before, so the
        // starting point is copied anew each time.
        const auto beforeGeneration = processor.getSoundState().copyCurrentState();
        generate ("dark evolving pad");
        const auto kept = row.arrange (p, beforeGeneration);
        ASSERT_EQ (processor.getIntentTransactions().isIntentPreviewActive(), row.restores) << row.name;
        // The size of the undo stack and the status are noted after the arrangement, so what is
        // compared later is the effect of the close alone.
        const auto steps = processor.getSoundState().getUndoHistory().getUndoStack().size();
        const auto status = p.getStatusText();

        p.setPanelActive (false); // what Escape, the close control and every other way out of the panel call

        EXPECT_FALSE (processor.getIntentTransactions().isIntentPreviewActive()) << row.name;
        // Counts the parameters that were compared. Without it an empty list of differences could
        // also mean that nothing was looked at; it must equal the processor's number of
        // parameters.
        int compared = 0;
        EXPECT_EQ (storedValuesNotKept (kept, processor.getSoundState().copyCurrentState(), &compared).joinIntoString ("\n"), "") << row.name;
        EXPECT_EQ (compared, processor.getParameters().size()) << row.name;
        // The restore on closing must not become something the user can undo, so the stack keeps
        // its size.
        EXPECT_EQ (processor.getSoundState().getUndoHistory().getUndoStack().size(), steps) << row.name << ": no undo step";
        EXPECT_EQ (p.currentBaseState(), row.base) << row.name;
        EXPECT_FALSE (p.getViewModel().state.transformInterlockShown) << row.name;
        for (const auto& card : p.getViewModel().state.cards)
            EXPECT_NE (card.state, GenesisCardState::previewing) << row.name;
        EXPECT_EQ (p.getStatusText(), row.status.isNotEmpty() ? row.status : status) << row.name;
        panel.reset();
    }
}

// The cards and the status describe the sound that is playing, so they have to move with the sound
// state's history, which can be stepped without the panel being told.
TEST_F (ZovodevPanel, TheCardsAndTheStatusFollowAnUndoAndARedoOfAnAccept)
{
    auto& p = open();
    const auto& view = p.getViewModel().state;
    const auto current = [&view] (int slot)
    {
        return "Candidate " + juce::String (slot + 1) + " is Current: " + view.cards[(size_t) slot].displayName + ". Transform or Save.";
    };
    // One digit per card, in slot order: 3 is a card that is Current, and 1 is a card that is
    // neither Current nor previewed. "3111" therefore means that candidate 1 is Current.
    const auto cardStates = [&view]
    {
        juce::String states;
        for (const auto& card : view.cards)
            states << (int) card.state;
        return states;
    };
    auto& soundState = processor.getSoundState();
    const auto step = [&p, &soundState] (bool undo)
    {
        GuiHarness::pump (50); // between two presses the last restore's notifications are delivered
        undo ? soundState.undo() : soundState.redo();
        // Called directly to save the wait for the timer: this check is where the panel notices
        // that the sound has become another one.
        p.checkForManualEdits(); // the 500 ms check, at once
    };

    generate ("dark evolving pad");
    p.acceptPreview();
    ASSERT_EQ (p.getStatusText(), current (0));
    ASSERT_EQ (cardStates(), "3111");

    // The accept taken back: the sound from before the preview plays, and nothing reads as Current.
    step (true);
    EXPECT_EQ (cardStates(), "1111");
    EXPECT_EQ (p.getStatusText(), "Undo brought back the sound from before Candidate 1.");
    // The exact base kind is left open; what matters is that nothing counts as accepted, with or
    // without edits.
    EXPECT_NE (p.currentBaseState(), GenesisBaseState::acceptedCurrent);
    EXPECT_NE (p.currentBaseState(), GenesisBaseState::acceptedCurrentWithManualEdits);
    EXPECT_FALSE (p.getSaveButton().isEnabled()) << "no accepted sound to save";
    EXPECT_FALSE (view.statusText.contains ("Current"));

    // Brought again: Current as the accept left it.
    step (false);
    EXPECT_EQ (cardStates(), "3111");
    EXPECT_EQ (p.getStatusText(), current (0));
    EXPECT_EQ (p.baseShortLabel(), "Base: Candidate 1 is Current");
    EXPECT_FALSE (p.hasManualEdits());
    EXPECT_TRUE (p.getSaveButton().isEnabled());

    // Two accepts: each undo goes one back, each redo one forward.
    p.previewCandidate (2);
    p.acceptPreview();
    ASSERT_EQ (cardStates(), "1131");
    step (true);
    EXPECT_EQ (cardStates(), "3111");
    EXPECT_EQ (p.getStatusText(), current (0));
    step (true);
    EXPECT_EQ (cardStates(), "1111");
    step (false);
    step (false);
    EXPECT_EQ (cardStates(), "1131");
    EXPECT_EQ (p.getStatusText(), current (2));

    // An edit after the accept is still an edit, not an undo.
    setParameter ("FILTER1_CUTOFF", 0.05f);
    p.checkForManualEdits();
    EXPECT_EQ (cardStates(), "1131");
    EXPECT_TRUE (p.hasManualEdits());
}

// When a preview fails, the status may claim that the patch was restored only if the report says
// so. Here the cutoff is left moved, so the status names the parameter instead.
TEST_F (ZovodevPanel, AFailedPreviewThatDidNotRestoreSaysSo)
{
    auto& p = open();
    generate ("dark evolving pad");
    // Clears the preview made by the run, so the failing one starts from the restored sound.
    p.restorePreviousSound();

    sound->failPreviewWithoutRestore = true;
    p.previewCandidate (1);
    EXPECT_TRUE (p.isStatusError());
    EXPECT_FALSE (p.getStatusText().contains ("Your patch was restored.")) << p.getStatusText();
    EXPECT_TRUE (p.getStatusText().contains ("FILTER1_CUTOFF")) << "it names what was left";
    EXPECT_EQ (p.getViewModel().state.cards[1].state, GenesisCardState::failed);

    // A failure the transactions rolled back exactly does say it.
    sound->failPreviewWithoutRestore = false;
    processor.parameters.getParameter ("FILTER1_CUTOFF")->setValueNotifyingHost (0.5f);
    // The same card can be tried again: a preview that succeeds replaces the failed mark.
    p.previewCandidate (1);
    EXPECT_EQ (p.getViewModel().state.cards[1].state, GenesisCardState::previewing);
}

// One slot can be Current and have a failed preview at the same time. The card shows the failure,
// while the base kind still says that the sound was accepted.
TEST_F (ZovodevPanel, AFailedPreviewOutranksCurrentOnItsCard)
{
    auto& p = open();
    generate ("dark evolving pad");
    p.acceptPreview();
    EXPECT_EQ (p.getViewModel().state.cards[0].state, GenesisCardState::current);

    sound->failPreviewWithoutRestore = true;
    p.previewCandidate (0);
    EXPECT_EQ (p.currentBaseState(), GenesisBaseState::acceptedCurrent) << "the slot is still the Current one";
    EXPECT_EQ (p.getViewModel().state.cards[0].state, GenesisCardState::failed);
    EXPECT_EQ (p.getHeardChips(), juce::StringArray ("Preview restored"));
}

// Compares the whole list of names, so a key added, dropped or moved in the logged report fails
// the test.
TEST_F (ZovodevPanel, ThePreviewReportHasItsEighteenKeysInOrder)
{
    const juce::StringArray golden { "previewApplyAttempted", "previewApplyPassed", "previewApplyVerified", "previewApplyTouchedParamCount",
                                     "previewApplyVerifiedParamCount", "previewApplyFirstFailure", "previewApplyFailedParamIds",
                                     "verifiedLiveParamValues", "vavavovuzProjectionApplied", "vavavovuzDelayCleared",
                                     "vavavovuzReverbCleared", "postPreviewSnapshotHash", "restoreAppliedOnFailure",
                                     "candidatePreviewStateCleared", "candidateMaterializedLiveValueChecks",
                                     "postPreviewLiveParamValues", "failureWasSafeNoMutation", "uiExitedWaitingState" };
    IntentPreviewReport report;
    const auto values = OmbrixDevIntentPanel::previewReportValues (report, false, true);
    EXPECT_EQ (memberNames (values), golden);
    // With the same arguments this key follows restoreAppliedOnFailure: false in a fresh report,
    // true once the flag is set below.
    EXPECT_FALSE ((bool) values["failureWasSafeNoMutation"]);
    report.restoreAppliedOnFailure = true;
    EXPECT_TRUE ((bool) OmbrixDevIntentPanel::previewReportValues (report, false, true)["failureWasSafeNoMutation"]);
}

// A candidate can be rated once, and an accept can be saved once as far as the log goes. The stage
// of a rating depends on whether something has been accepted yet.
TEST_F (ZovodevPanel, FeedbackAndSaveHooksLogOnce)
{
    getUiSettingsFile().setValue ("genesisParticipationEnabled", true);
    auto& p = open();
    generate ("dark evolving pad");

    // The run's own preview is live and nothing is accepted, which makes the stage "on_candidate".
    p.submitFeedback ("positive", { "warm" }, "nice");
    auto feedback = lastLoggedEvent ("feedback");
    EXPECT_EQ (feedback["stage"].toString(), "on_candidate");
    EXPECT_EQ (p.getStatusText(), "Feedback sent");
    EXPECT_FALSE (p.isStatusNotice());
    p.setFeedbackPopoverOpen (true);
    EXPECT_FALSE (p.feedbackPopoverOpen) << "no second popover for that candidate";

    p.previewCandidate (2);
    p.acceptPreview();
    // A further preview runs while candidate 3 stays the accepted one. The rating is then logged
    // as "after_accept" and carries the accepted candidate's id, slot 2, not that of the one being
    // heard.
    p.previewCandidate (3);
    p.submitFeedback ("mixed", {}, {});
    feedback = lastLoggedEvent ("feedback");
    EXPECT_EQ (feedback["stage"].toString(), "after_accept");
    EXPECT_EQ (feedback["acceptedCandidateId"].toString(), p.getGenerationResult().candidates[2].id);

    // A new accept, so that the save below has one to report on.
    p.previewCandidate (2);
    p.acceptPreview();
    // Moves the sound away from the accepted one before it is saved; that difference is what the
    // refinement_delta event reports.
    setParameter ("FILTER1_CUTOFF", 0.77f);
    p.handlePresetSaved();
    EXPECT_EQ (p.currentBaseState(), GenesisBaseState::savedPresetCurrent);
    EXPECT_EQ (lastLoggedEvent ("save_outcome")["outcome"].toString(), "saved");
    EXPECT_TRUE (lastLoggedEvent ("refinement_delta").isObject());

    // Counts the logged lines before the repeat. The first save has used up the accept, so the
    // second must leave the number as it is.
    const auto count = loggedEvents().size();
    p.handlePresetSaved();
    EXPECT_EQ (loggedEvents().size(), count) << "a second save without a new accept logs nothing";
}

// The check runs on a timer for as long as the panel is open, so it must be cheap when nothing
// moves: a copy of the state is taken only after a change.
TEST_F (ZovodevPanel, AtRestTheEditCheckCopiesNothing)
{
    auto& p = open();
    generate ("dark evolving pad");
    p.acceptPreview();
    // Lets the check settle on the accepted sound first, so the count below starts from rest.
    p.checkForManualEdits();
    const auto copies = sound->copies;
    GuiHarness::pump (1200); // two ticks of the check with nothing changed
    EXPECT_EQ (sound->copies, copies) << "no copy and no hash while the sound rests";

    setParameter ("FILTER1_CUTOFF", 0.2f);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    p.checkForManualEdits();
    // Recorded in the test report and not compared with a limit, so a slow machine cannot fail the
    // test.
    RecordProperty ("editCheckMs", juce::String (juce::Time::getMillisecondCounterHiRes() - start, 2).toStdString());
    EXPECT_TRUE (p.hasManualEdits());
    EXPECT_EQ (sound->copies, copies + 1) << "a change costs one copy";
}

// Goes through the popover the way a user does: open, choose a sentiment, change it, pick tags,
// paste a comment and send. The last part sends a rating without the popover.
TEST_F (ZovodevPanel, ThePopoverGrowsOnceSendsTagsInButtonOrderAndCutsTheComment)
{
    getUiSettingsFile().setValue ("genesisParticipationEnabled", true);
    auto& p = open();
    // Makes room for the open popover: 270 + 124 = 394, the height the expected bounds below are
    // worked out from.
    p.setBounds (0, 0, 480, 270 + 124);
    generate ("dark evolving pad");
    ASSERT_TRUE (p.getFeedbackButton().isEnabled());

    int layouts = 0;
    p.onLayoutChanged = [&layouts]
    { ++layouts; };
    p.getFeedbackButton().triggerClick();
    GuiHarness::pump();
    auto& pop = p.getFeedbackPopover();
    ASSERT_TRUE (p.feedbackPopoverOpen);
    EXPECT_TRUE (pop.isVisible());
    EXPECT_EQ (pop.getHeight(), 116);
    // The top works out as 394 - 16 - 116 + 8 = 270, so the popover starts right below the panel's
    // usual height and ends at 386, 8 above the bottom. The width is 480 less 10 on each side.
    EXPECT_EQ (pop.getBounds(), juce::Rectangle<int> (10, 394 - 16 - 116 + 8, 460, 116));
    EXPECT_FALSE (pop.getSendButton().isEnabled()) << "no rating without a sentiment";
    EXPECT_EQ (pop.getVisibleTagCount(), 0);

    // Opening may have asked for a layout of its own, so the count starts again before the first
    // sentiment.
    layouts = 0;
    pop.getSentimentButton (0).triggerClick();
    GuiHarness::pump();
    // The first sentiment brings the tags in and adds 52 to the height. Changing to another one
    // swaps the tags in the same space, so no new layout is needed.
    EXPECT_EQ (pop.getHeight(), 168);
    EXPECT_TRUE (p.isFeedbackSentimentChosen());
    pop.getSentimentButton (1).triggerClick();
    GuiHarness::pump();
    EXPECT_EQ (layouts, 1) << "only the first sentiment grows the popover";
    EXPECT_EQ (pop.getTagKey (1), "needs_more_movement");

    pop.getSentimentButton (0).triggerClick();
    GuiHarness::pump();
    const juce::StringArray loveKeys { "nailed_it", "great_tone", "useful_as_is", "other" };
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (pop.getTagKey (k), loveKeys[k]);
    // Clicked in the order 3, 1 but expected in the order 1, 3: the tags are sent as the buttons
    // stand, not as they were pressed.
    pop.getTagButton (3).triggerClick();
    pop.getTagButton (1).triggerClick();
    GuiHarness::pump();

    pop.getCommentEditor().insertTextAtCaret (juce::String::repeatedString ("a", 3000)); // a paste
    EXPECT_EQ (pop.getCommentEditor().getText().length(), 2048) << "the comment stops at 2048 characters";
    pop.getSendButton().triggerClick();
    GuiHarness::pump();
    const auto feedback = lastLoggedEvent ("feedback");
    ASSERT_TRUE (feedback.isObject());
    const auto* tags = feedback["tags"].getArray();
    ASSERT_NE (tags, nullptr);
    ASSERT_EQ (tags->size(), 2);
    EXPECT_EQ ((*tags)[0].toString(), "great_tone");
    EXPECT_EQ ((*tags)[1].toString(), "other");
    EXPECT_FALSE (p.feedbackPopoverOpen);
    EXPECT_FALSE (p.getFeedbackButton().isEnabled()) << "one rating per candidate";

    // A caller past the editor is held to the same length.
    p.previewCandidate (1);
    p.submitFeedback ("positive", {}, juce::String::repeatedString ("b", 3000));
    // At most, not exactly: this path bypasses the editor, so what counts is that the logged text
    // does not exceed the limit.
    EXPECT_LE (lastLoggedEvent ("feedback")["text"].toString().length(), 2048);
}

// Consent is checked on both ways in, the popover and a direct submitFeedback(). Neither may show
// a success, create the log file or wake the uploader.
TEST_F (ZovodevPanel, WithSharingOffNoRatingIsTakenOrWritten)
{
    getUiSettingsFile().setValue ("genesisParticipationEnabled", false);
    auto& p = open();
    generate ("dark evolving pad");
    p.setFeedbackPopoverOpen (true);
    EXPECT_FALSE (p.feedbackPopoverOpen);
    EXPECT_FALSE (p.getFeedbackPopover().isVisible());
    p.submitFeedback ("positive", { "great_tone" }, "lovely");
    EXPECT_NE (p.getStatusText(), "Feedback sent");
    EXPECT_FALSE (p.getDataLogger().getLogFile().exists());
    EXPECT_EQ (uploader.passes, 0);
}

// Hovering picks the card whose tooltip is given, and moving within one card must not change it. A
// right press opens a menu and leaves the card's state alone.
TEST_F (ZovodevPanel, ARightPressOnACardOpensItsMenuAndHoverNamesTheCard)
{
    auto& p = open();
    p.setBounds (0, 0, 480, 270);
    generate ("dark evolving pad");
    ASSERT_EQ (p.getGenerationResult().candidates.size(), 4);
    GuiHarness gui;
    gui.show (p);

    gui.mouseMove (p, p.getCardBounds (0).getCentre());
    const auto first = p.getTooltip();
    gui.mouseMove (p, p.getCardBounds (0).getCentre() + juce::Point<float> (3.0f, 3.0f));
    EXPECT_EQ (p.getTooltip(), first);
    gui.mouseMove (p, p.getCardBounds (1).getCentre());
    EXPECT_NE (p.getTooltip(), first);
    EXPECT_TRUE (p.getTooltip().isNotEmpty());
    // This point lies between the cards, so the tooltip of the last one must be cleared and not
    // linger.
    gui.mouseMove (p, { 240.0f, 140.0f });
    EXPECT_TRUE (p.getTooltip().isEmpty()) << "nothing off the cards";

    // Card 3 is not the one being previewed, so a press that did start a preview would show as a
    // change of its state.
    const auto previewed = p.getViewModel().state.cards[2].state;
    gui.mouseDown (p, p.getCardBounds (2).getCentre(), juce::ModifierKeys::rightButtonModifier);
    GuiHarness::pump (100);
    EXPECT_EQ (p.getViewModel().state.cards[2].state, previewed) << "a right press does not preview";
    // Returns true only if a menu was open, which makes it the check and the clean-up in one.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "the card's menu opened";
    gui.mouseUp (p, p.getCardBounds (2).getCentre());
    GuiHarness::pump (50);
}

// The strip follows an order of precedence: a failure comes first, then the card under the mouse,
// then the candidate being previewed.
TEST_F (ZovodevPanel, TheStatusStripNamesTheCardInFocusUnlessTheStatusIsAFailure)
{
    auto& p = open();
    p.setBounds (0, 0, 480, 270);
    generate ("dark evolving pad");
    ASSERT_EQ (p.getGenerationResult().candidates.size(), 4);
    GuiHarness gui;
    gui.show (p);
    // Paints the panel into a recorder and asks which texts were drawn, so the test sees what
    // reaches the screen rather than the view model. The inner block ends the Graphics before the
    // recorder is read.
    const auto stripSays = [&p] (const juce::String& text)
    {
        juce::Image canvas (juce::Image::ARGB, p.getWidth(), p.getHeight(), true);
        OMBRIX::Testing::GraphicsRecorder recorder (canvas);
        {
            juce::Graphics g (recorder);
            p.paint (g);
        }
        return recorder.drewText (text);
    };
    const auto name = [&p] (int slot)
    { return candidateDisplayName (p.getGenerationResult(), slot); };

    gui.mouseMove (p, { 240.0f, 140.0f }); // off the cards: the preview is in focus
    EXPECT_TRUE (stripSays ("Preview 1: " + name (0) + " - not Current"));
    gui.mouseMove (p, p.getCardBounds (2).getCentre());
    EXPECT_TRUE (stripSays ("Candidate 3: " + name (2))) << "the hovered card outranks the preview";

    // The mouse still rests on card 3, so without the failure its name would go on showing in the
    // strip.
    sound->failPreviewWithoutRestore = true;
    p.previewCandidate (1);
    ASSERT_TRUE (p.isStatusError());
    EXPECT_FALSE (stripSays ("Candidate 3: " + name (2)));
    // The strip draws the shortened status, so the expected text is put through the same function.
    EXPECT_TRUE (stripSays (compactStatusText (p.getStatusText()))) << "a failure is never hidden";
}
