// The dock's candidate list: its rows and their A and B chips, the details
// of one row under it, which actions are open for a candidate and what
// each zone says, against the fake engine and against restored candidates.
#include <gtest/gtest.h>

#include "services/korrin/KorrinErrors.h"
#include "services/korrin/KorrinSavedCandidates.h"
#include "support/FakeKorrinEngine.h"
#include "support/FakeKorrinOscillators.h"
#include "support/GuiHarness.h"
#include "support/ScopedTestFolder.h"
#include "ui/korrin/KorrinDockView.h"

namespace
{
using OMBRIX::Testing::GuiHarness;
using ombrix::korrin::CandidateZoneKind;
using ombrix::korrin::KorrinCandidate;
using ombrix::korrin::KorrinJobPhase;
using List = ombrix::korrin::KorrinDockView::CandidateList;

struct ListRig
{
    GuiHarness gui;
    OMBRIX::Testing::ScopedTestFolder folder;
    OMBRIX::Testing::FakeKorrinEngine engine;
    OMBRIX::Testing::FakeOscillators oscillators;
    ombrix::korrin::KorrinSession session { oscillators.hooks(), folder / "KORRIN", folder / "ledger.json", engine.baseUrl() };
    std::unique_ptr<ombrix::korrin::KorrinDockView> dock = std::make_unique<ombrix::korrin::KorrinDockView> (session);

    ListRig()
    {
        dock->setSize (252, 600);
        gui.show (*dock);
    }

    List& list() { return dock->getCandidateList(); }
    const std::vector<KorrinCandidate>& candidates() const { return session.getViewState().candidates; }

    /** Paints the list, so its zones describe what it shows now. */
    void paint() { GuiHarness::snapshot (list()); }

    CandidateZoneKind kindAt (float x, float y)
    {
        paint();
        return list().zoneAt ({ x, y }).kind;
    }

    void click (float x, float y)
    {
        paint();
        gui.click (list(), { x, y });
    }

    /** Candidates as a saved sound brings them back. */
    void restore (const std::vector<KorrinCandidate>& saved)
    {
        auto tree = session.createStateTree();
        tree.setProperty ("candidates", ombrix::korrin::writeSavedCandidates (saved, folder / "KORRIN"), nullptr);
        session.restoreFromStateTree (tree);
    }

    KorrinCandidate readyFile (const juce::String& id, const juce::String& seed)
    {
        KorrinCandidate c;
        c.state = 1;
        c.artifact.artifactId = id;
        c.artifact.suggestedName = id;
        c.artifact.seed = seed;
        c.file = (folder / "KORRIN").getChildFile ("2026-12-31").getChildFile (id + ".wav");
        c.file.create();
        c.file.replaceWithText ("RIFF");
        return c;
    }
};

// With the list 232 px wide: rows of 26 px and 3 px apart; chips A at x 175..199 and B at 203..227; details 66 px.
constexpr float kRow = 29.0f, kChipA = 185.0f, kChipB = 213.0f;
} // namespace

TEST (KorrinCandidateList, RowsChipsAndDetailsAgainstTheEngine)
{
    ListRig rig;
    rig.engine.setArtifactNames ({ "Bright Pluck", "Dark Pad", "Dusty Kick" });
    rig.session.setPrompt ("dusty vinyl kick");
    rig.session.generate (3);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return rig.session.getViewState().jobPhase == KorrinJobPhase::done; },
                                        15000));
    ASSERT_EQ (rig.candidates().size(), 3u);
    rig.session.pollOscillatorMatches();
    EXPECT_TRUE (rig.candidates()[0].inOscA);
    EXPECT_TRUE (rig.candidates()[1].inOscB);

    EXPECT_EQ (rig.kindAt (50, 10), CandidateZoneKind::row);
    EXPECT_EQ (rig.kindAt (kChipA, 10), CandidateZoneKind::loadA);
    EXPECT_EQ (rig.kindAt (kChipB, kRow + 10), CandidateZoneKind::loadB);
    EXPECT_EQ (rig.kindAt (201, 10), CandidateZoneKind::row) << "between the chips";
    EXPECT_EQ (rig.kindAt (50, 27), CandidateZoneKind::none) << "between rows";
    EXPECT_EQ (rig.kindAt (50, 3 * kRow + 10), CandidateZoneKind::none) << "below the last row";
    EXPECT_EQ (rig.list().tooltipAt ({ 50, 10 }), "Show details");
    EXPECT_EQ (rig.list().tooltipAt ({ kChipA, 10 }), "Load into OSC A (lit: it is in OSC A now)");

    // Row 02 opens its details under it and moves row 03 down by 66 px; a second click closes them.
    rig.click (50, kRow + 10);
    EXPECT_EQ (rig.list().expandedRow, 1);
    EXPECT_EQ (rig.kindAt (50, 2 * kRow + 10), CandidateZoneKind::none) << "the details hold no row";
    EXPECT_EQ (rig.kindAt (50, 2 * kRow + 66 + 10), CandidateZoneKind::row);
    rig.click (50, kRow + 10);
    EXPECT_EQ (rig.list().expandedRow, -1);
    EXPECT_EQ (rig.kindAt (50, 2 * kRow + 10), CandidateZoneKind::row);

    // B of row 03 loads it into oscillator B.
    rig.click (kChipB, 2 * kRow + 10);
    EXPECT_EQ (rig.oscillators.loadedInto.back(), 2);
    EXPECT_EQ (rig.oscillators.loadedFiles.back(), rig.candidates()[2].file);

    // Keep from the details of row 01; once kept, it can no longer be rejected, and its Reject says why.
    rig.click (50, 10);
    ASSERT_EQ (rig.list().expandedRow, 0);
    const float chips = 26.0f + 4.0f + 58.0f - 10.0f; // the chip row at the bottom of the details
    rig.paint();
    EXPECT_EQ (rig.list().tooltipAt ({ 20, chips }), "Mark this sample as a keeper");
    EXPECT_EQ (rig.kindAt (200, chips), CandidateZoneKind::none) << "Use this seed without a seed";
    rig.click (20, chips);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return rig.candidates()[0].keepMarked; },
                                        5000));
    EXPECT_TRUE (rig.candidates()[0].kept);
    EXPECT_EQ (rig.kindAt (20, chips), CandidateZoneKind::none) << "kept already";
    EXPECT_EQ (rig.kindAt (110, chips), CandidateZoneKind::none);
    EXPECT_EQ (rig.list().tooltipAt ({ 110, chips }), "Kept sounds can't be rejected.");
    rig.click (110, chips);
    GuiHarness::pump (100);
    EXPECT_FALSE (rig.candidates()[0].rejectMarked);
    EXPECT_FALSE (rig.candidates()[0].feedbackPending);

    // A candidate whose file went away keeps its row but not its chips: no hand over them, nothing on a click.
    ASSERT_TRUE (rig.candidates()[2].file.deleteFile());
    const auto loads = rig.oscillators.loadedInto.size();
    rig.list().expandedRow = -1;
    EXPECT_EQ (rig.kindAt (kChipA, 2 * kRow + 10), CandidateZoneKind::none);
    rig.gui.mouseMove (rig.list(), { kChipA, 2 * kRow + 10 });
    EXPECT_EQ (rig.list().getHoveredZone().kind, CandidateZoneKind::none);
    EXPECT_EQ (rig.list().getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
    rig.gui.mouseMove (rig.list(), { 50, 2 * kRow + 10 });
    EXPECT_EQ (rig.list().getHoveredZone().kind, CandidateZoneKind::row);
    EXPECT_EQ (rig.list().getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    rig.click (kChipA, 2 * kRow + 10);
    EXPECT_EQ (rig.oscillators.loadedInto.size(), loads);
}

TEST (KorrinCandidateList, SeedsRejectsAndZonesLeftFromAnOlderPaint)
{
    ListRig rig;
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return rig.session.getViewState().engineStatus.state == ombrix::korrin::KorrinEngineState::ready; },
                                        10000));
    rig.restore ({ rig.readyFile ("art-1", "1234"), rig.readyFile ("art-2", "12a"), rig.readyFile ("art-3", "0") });
    ASSERT_EQ (rig.candidates().size(), 3u);
    const float chips = 26.0f + 4.0f + 58.0f - 10.0f;

    // Use this seed wants a seed of digits only; 0 counts.
    rig.click (50, kRow + 10);
    EXPECT_EQ (rig.kindAt (200, kRow + chips), CandidateZoneKind::none) << "seed 12a";
    rig.click (50, 2 * kRow + 66 + 10);
    ASSERT_EQ (rig.list().expandedRow, 2);
    EXPECT_EQ (rig.kindAt (200, 2 * kRow + chips), CandidateZoneKind::useSeed) << "seed 0";
    rig.click (50, 10);
    ASSERT_EQ (rig.list().expandedRow, 0);
    rig.paint();
    EXPECT_EQ (rig.list().tooltipAt ({ 200, chips }), "Lock the seed to this candidate's: candidate 01 of the next Generate reuses it");
    rig.click (200, chips);
    EXPECT_TRUE (rig.session.getSettings().seedLocked);
    EXPECT_EQ (rig.session.getSettings().seed, 1234);

    // Reject reaches the engine and the ledger; a rejected sample cannot be rejected again, but may still be kept.
    rig.click (110, chips);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return rig.candidates()[0].rejectMarked; },
                                        5000));
    EXPECT_EQ (rig.kindAt (110, chips), CandidateZoneKind::none);
    EXPECT_EQ (rig.kindAt (20, chips), CandidateZoneKind::keep) << "a rejected sample may still be kept";

    // The list shrinks below the open row: zones of the last paint answer none, and the dock closes the row.
    rig.paint();
    rig.restore ({ rig.readyFile ("art-9", "7") });
    ASSERT_EQ (rig.candidates().size(), 1u);
    EXPECT_EQ (rig.list().zoneAt ({ 50, kRow + 66 + 10 }).kind, CandidateZoneKind::none) << "row 02 of the last paint is gone";
    EXPECT_EQ (rig.list().zoneAt ({ 50, 10 }).kind, CandidateZoneKind::row);
    GuiHarness::pump (30);
    EXPECT_EQ (rig.list().expandedRow, 0) << "row 01 is still there";
    rig.restore ({});
    GuiHarness::pump (30);
    EXPECT_EQ (rig.list().expandedRow, -1);
}

TEST (KorrinCandidateList, DetailsAndEmptyListTexts)
{
    const auto dot = juce::String::fromUTF8 (" \xc2\xb7 ");
    KorrinCandidate c;
    c.state = 1;
    c.artifact.sampleClass = "pad";
    c.artifact.tempoKind = 2;
    c.artifact.tempoBpm = 92.4;
    c.artifact.hasRoot = true;
    c.artifact.rootMidi = 60;
    c.artifact.rootCents = 12.4;
    c.artifact.durationSec = 2.5;
    c.artifact.adapterId = "vinyl";
    c.artifact.adapterStrength = 0.8;
    c.artifact.qcFlags = { "clipping", "low_level" };
    c.artifact.seed = "77";
    EXPECT_EQ (List::detailsFirstLine (c), "Pad" + dot + "92 BPM loop (estimated)" + dot + "C3 +12 c" + dot + "2.50 s");
    EXPECT_EQ (List::detailsSecondLine (c), "Trained 0.80" + dot + "Clipping" + dot + "low level" + dot + "Seed 77");

    c.artifact.tempoKind = 1;
    c.artifact.tempoBpm = 97.25;
    c.artifact.rootCents = -0.4;
    c.artifact.sampleClass = {};
    EXPECT_EQ (List::detailsFirstLine (c), "Auto" + dot + "97.25 BPM loop" + dot + "C3" + dot + "2.50 s");
    c.artifact.tempoKind = 0;
    c.loop = true;
    c.artifact.hasRoot = false;
    c.artifact.rootIgnored = true;
    EXPECT_EQ (List::detailsFirstLine (c), "Auto" + dot + "Loop" + dot + "Note ignored" + dot + "2.50 s");
    c.artifact.rootIgnored = false;
    c.artifact.adapterStrength = 0.0;
    c.artifact.qcFlags.clear();
    c.artifact.seed = {};
    c.message = "Held: the sound changed.";
    EXPECT_EQ (List::detailsFirstLine (c), "Auto" + dot + "Loop" + dot + "Unpitched" + dot + "2.50 s");
    EXPECT_EQ (List::detailsSecondLine (c), "Held: the sound changed." + dot + "Base");

    ombrix::korrin::KorrinViewState view;
    EXPECT_EQ (List::emptyListText (view).first,
               "Type a prompt and press Generate. 01 and 02 go into OSC A and B; load any other with A or B.");
    view.engineStatus.state = ombrix::korrin::KorrinEngineState::problem;
    view.engineStatus.message = "The engine stopped answering.";
    EXPECT_EQ (List::emptyListText (view).first, "The engine stopped answering. Pressing Generate also tries again.");
    // ENGINE OFF above the list: the list says how to bring the engine up.
    view.engineStatusKnown = true;
    view.engineStatus.state = ombrix::korrin::KorrinEngineState::off;
    EXPECT_EQ (List::emptyListText (view).first, ombrix::korrin::korrinEngineOffHint());
}
