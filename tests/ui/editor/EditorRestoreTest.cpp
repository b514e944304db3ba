// A restore with the editor open is read, not rewritten: whatever page
// shows, the views follow the restored sound and write nothing back, so a
// save right after the restore gives what the same restore gives without an
// editor (a route with no lane keeps its "-1", the FX chain its cards).
#include "ui/editor/EditorTestFixture.h"

#include "processor/fx/FxRack.h"
#include "processor/state/StateTestHelpers.h"

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::Testing;

class EditorRestore : public EditorTest
{
};

/** A sound with a modulation route that has no FX lane and a two-module FX chain. */
juce::MemoryBlock soundToRestore()
{
    TarnwickAudioProcessor source;
    setPlain (source, "MOD1_SRC", 1.0f);
    setPlain (source, "MOD1_DST", 3.0f);
    setPlain (source, "MOD1_DEPTH", 0.4f);
    source.parameters.state.setProperty ("MOD1_LANE", -1, nullptr);
    source.getFxRack().addModule (0, "Delay");
    source.getFxRack().addModule (1, "Reverb");
    setPlain (source, "FILTER1_CUTOFF", 2345.0f);
    return saveState (source);
}

juce::String differenceOf (const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    const auto xa = juce::AudioProcessor::getXmlFromBinary (a.getData(), (int) a.getSize());
    const auto xb = juce::AudioProcessor::getXmlFromBinary (b.getData(), (int) b.getSize());
    if (xa == nullptr || xb == nullptr)
        return "unreadable";
    juce::StringArray lines;
    for (const auto* ea : xa->getChildIterator())
    {
        const auto* eb = xb->getChildByName (ea->getTagName());
        if (ea->hasTagName ("PARAM") || (eb != nullptr && eb->isEquivalentTo (ea, false)))
            continue;
        lines.add ("child " + ea->getTagName());
    }
    for (int i = 0; i < juce::jmax (xa->getNumAttributes(), xb->getNumAttributes()); ++i)
    {
        const auto name = i < xa->getNumAttributes() ? xa->getAttributeName (i) : xb->getAttributeName (i);
        if (xa->getStringAttribute (name) != xb->getStringAttribute (name) || xa->hasAttribute (name) != xb->hasAttribute (name))
            lines.add (name + ": " + xa->getStringAttribute (name) + " / " + xb->getStringAttribute (name));
    }
    return lines.joinIntoString ("; ");
}
} // namespace

TEST_F (EditorRestore, ARestoreWithTheEditorOpenOnAnyPageIsSavedBackAsItWasRestored)
{
    const auto blob = soundToRestore();

    // What the restore itself makes of the blob, with no editor to write anything.
    juce::MemoryBlock expected;
    {
        TarnwickAudioProcessor alone;
        restore (alone, blob);
        GuiHarness::pump (200);
        expected = saveState (alone);
    }

    for (int page = 0; page < 9; ++page)
    {
        SCOPED_TRACE ("page " + juce::String (page));
        TearDown();
        SetUp();
        auto& e = openEditor();
        gui.show (e);
        e.showPage (page);
        GuiHarness::pump (200);

        restore (*processor, blob);
        GuiHarness::pump (300);
        const auto saved = saveState (*processor);
        EXPECT_TRUE (saved == expected) << differenceOf (saved, expected);
        EXPECT_EQ ((int) state().getProperty ("MOD1_LANE", 99), -1) << "the route's lane is kept";
    }
}
