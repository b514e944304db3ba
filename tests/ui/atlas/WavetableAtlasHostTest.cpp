// The atlas host: whether the oscillator can show an atlas, how a preview's
// truth is settled before it is shown, the log of what changed, and the
// frames it hands the hybrid's atlas view.
#include <gtest/gtest.h>

#include "AtlasPreviewFixtures.h"
#include "processor/wavetables/AtlasSourceStub.h"
#include "support/GuiHarness.h"
#include "ui/atlas/WavetableAtlasHost.h"
#include "ui/atlas/WavetableAtlasVisualizer.h"
#include "ui/visualisers/PrismOrreryHybrid.h"

using namespace OMBRIX::Processor;

using namespace ombrix::ui;
using OMBRIX::Testing::AtlasClockStub;
using OMBRIX::Testing::AtlasSourceStub;
using OMBRIX::Testing::GuiHarness;

namespace
{
// Rig for one oscillator's host over a stub source, a clock moved by hand and a list that receives
// the log. The host is declared last, so it is destroyed first, while the source, clock and lines
// it was given still exist.
struct HostRig
{
    AtlasSourceStub source;
    AtlasClockStub clock;
    std::vector<juce::String> lines;
    std::unique_ptr<WavetableAtlasHost> host;

    HostRig()
    {
        // Engine 1 with forge mode 0 is a pair for which the host can show an atlas, so tests that
        // leave the parameters alone start from a capable oscillator.
        source.parameters["OSC1_WT_POSITION"] = 0.0f;
        source.parameters["OSC1_ENGINE_TYPE"] = 1.0f;
        source.parameters["osc1_forge_mode"] = 0.0f;
        host = std::make_unique<WavetableAtlasHost> (source, 1, "OSC1_WT_POSITION", "OSC1_ENGINE_TYPE", "osc1_forge_mode", clock.clock());
        // The sink holds this rig's address, so a rig must stay where it was built.
        host->setLogSink ([this] (const juce::String& line)
                          { lines.push_back (line); });
    }

    /** A real preview captured ageMs before the rig's clock. */
    WavetablePreview realPreview (double ageMs, std::uint64_t revision = 1) const
    {
        // The age counts back from the clock as it stands at this call. A test that moves the
        // clock afterwards makes the preview older, so one that needs a fresh preview later must
        // ask for a new one.
        auto p = fixtures::analysedPreview (0, 0.9f, 0.9f);
        p.revision = p.contentRevision = p.identityRevision = revision;
        p.structure.sourcePreviewRevision = (std::int64_t) revision;
        p.captureTime = clock.ms - ageMs;
        p.sourceSlot = 1;
        return p;
    }
};
} // namespace

TEST (WavetableAtlasHost, CapabilityFollowsEngineAndForgeMode)
{
    struct Case
    {
        float engine, forge;
        bool capable;
    };
    // Engine 2 depends on forge mode, which must lie above 0.5: 0.5 itself fails and 0.51 passes.
    // Engine 1.9 counts as 1, not rounded up to 2, since it is capable with forge mode at 0.
    const Case cases[] = { { 2.0f, 0.5f, false }, { 2.0f, 0.51f, true }, { 1.0f, 0.0f, true }, { 1.9f, 0.0f, true }, { 0.0f, 0.0f, false } };
    for (const auto& c : cases)
    {
        // The parameters change after the host is built, so the host has to read them when asked;
        // values kept from its construction would give the answer for engine 1 in every case.
        HostRig rig;
        rig.source.parameters["OSC1_ENGINE_TYPE"] = c.engine;
        rig.source.parameters["osc1_forge_mode"] = c.forge;
        EXPECT_EQ (rig.host->isSourceAtlasCapable(), c.capable) << "engine " << c.engine << " forge " << c.forge;
    }
}

TEST (WavetableAtlasHost, StaleOrUntrustworthyRealPreviewsAreDemoted)
{
    HostRig rig;
    struct Case
    {
        const char* what;
        double age;
        bool stackValid;
        int truth;
        const char* reason;
    };
    // The age limit is pinned only between 100 and 200 ms. The broken stack is just 10 ms old, so
    // its demotion to kind 2 cannot come from its age.
    const Case cases[] = {
        { "fresh", 100.0, true, 1, "" },
        { "200 ms old", 200.0, true, 2, "stalePreview" },
        { "a broken stack", 10.0, false, 2, "invalidRealFrameStack" },
    };
    for (const auto& c : cases)
    {
        auto p = rig.realPreview (c.age);
        p.frameStackValid = c.stackValid;
        // The preview is settled in place: kind, reason and freshness are written back into p,
        // which is why each case builds its own.
        rig.host->finalisePreview (p, true);
        EXPECT_EQ (p.sourceKind, c.truth) << c.what;
        EXPECT_EQ (p.statusReason, juce::String (c.reason)) << c.what;
        EXPECT_EQ (p.fresh, c.truth == 1) << c.what;
    }
    auto stale = rig.realPreview (200.0);
    rig.host->finalisePreview (stale, true);
    EXPECT_EQ (stale.structure.failureReason, 6);
    EXPECT_EQ (stale.activeFrameMode, 1) << "a selected frame is no longer tracked";

    // With false as the second argument the host fills in the labels of an empty preview, and also
    // the oscillator number, 1, with which the rig built it.
    WavetablePreview none;
    rig.host->finalisePreview (none, false);
    EXPECT_EQ (none.statusReason, "noPreviewData");
    EXPECT_EQ (none.sourceLabel, "No Preview Data");
    EXPECT_EQ (none.oscillator, 1);
}

TEST (WavetableAtlasHost, LogsChangesAtOnceAndRevisionsAtMostOnceASecond)
{
    HostRig rig;
    auto p = rig.realPreview (10.0);
    rig.host->finalisePreview (p, true);
    rig.host->logPreviewState (p);
    ASSERT_EQ (rig.lines.size(), 1u);
    // The expected text ends in a space, so the fields after sourceValid can change without
    // breaking this check; the next one picks out the analysis fields.
    EXPECT_TRUE (rig.lines[0].startsWith ("[ATLAS][osc=1] truth=RealPreview source=Library previewRev=1 tableRev=1 fresh=1 sourceValid=1 "))
        << rig.lines[0];
    EXPECT_TRUE (rig.lines[0].contains (" class=HeroSmooth classConf=0.90 shellWorth=0.90 analysisFail=none analysisCostMs=0.000"))
        << rig.lines[0];

    rig.host->logPreviewState (p);
    EXPECT_EQ (rig.lines.size(), 1u) << "nothing changed";

    // The clock moves after each log, so the sixtieth call comes 59/60 s, about 983 ms, after the
    // first and still falls inside the second. Only the first call, where the truth changes from
    // real to fallback, adds a line.
    for (int tick = 0; tick < 60; ++tick) // a fallback whose revision moves every tick, for one second
    {
        // Built anew each tick from the moving clock, the preview is 10 ms old every time. It
        // never goes stale, so the logged reason is the fallback and not its age.
        auto fallback = rig.realPreview (10.0, 100 + (std::uint64_t) tick);
        fallback.sourceKind = 2;
        rig.host->finalisePreview (fallback, true);
        rig.host->logPreviewState (fallback);
        rig.clock.ms += 1000.0 / 60.0;
    }
    EXPECT_EQ (rig.lines.size(), 2u) << "the change of truth at once, the revisions not again within the second";
    EXPECT_TRUE (rig.lines[1].contains ("truth=AnalyticFallback"));
    EXPECT_TRUE (rig.lines[1].endsWith (" reason=analyticFallback"));

    // The loop's last step leaves the clock a full second past the line logged at its first tick.
    // The truth is unchanged, so this line is owed to the new revision alone.
    auto later = rig.realPreview (10.0, 200);
    later.sourceKind = 2;
    rig.host->finalisePreview (later, true);
    rig.host->logPreviewState (later);
    EXPECT_EQ (rig.lines.size(), 3u) << "a second on, the new revision is logged";
}

TEST (WavetableAtlasHost, ALiveAtlasReceivesEveryFrame)
{
    GuiHarness harness;
    HostRig rig;
    rig.source.previews[0] = std::make_shared<const WavetablePreview> (rig.realPreview (10.0));
    OMBRIX::UI::ActivityClock activity;
    OMBRIX::UI::PrismOrreryHybrid hybrid (activity);
    hybrid.setSize (320, 240);
    hybrid.setAnimationAllowed (true);
    rig.host->attachHybrid (&hybrid);
    rig.host->setPresentationLevel (7);
    rig.host->setAtlasEnabled (true);
    rig.host->updateVisibility();
    harness.show (hybrid);
    // Being live is awaited with messages running, for up to 3 s, since the component has only
    // just been shown.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return rig.host->isAtlasLive(); },
                                        3000));

    rig.host->pushFrame ({});
    const auto& view = hybrid.getImpl().atlas;
    EXPECT_EQ (view.getPreview().revision, 1u);
    EXPECT_EQ (view.truthKind(), 1);
    EXPECT_EQ (view.getHostKind(), 1);

    // No messages are pumped between the update and the check, so the atlas has to stop being live
    // within updateVisibility itself.
    rig.source.parameters["OSC1_ENGINE_TYPE"] = 0.0f;
    rig.host->updateVisibility();
    EXPECT_FALSE (rig.host->isAtlasLive()) << "a virtual-analog oscillator shows no atlas";
    harness.hide (hybrid);
}
