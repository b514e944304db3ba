// The legibility audit: every run of text the real editor draws, on every
// page and overlay and in every theme the editor applies, at scales 1, 1.5
// and 2, is read back from a recording renderer with the pixels it landed
// on. A run fails where its contrast with that ground is below 4.5:1 (3:1
// for text of 18 px and more, for bold text of 14 px and more, and for a
// disabled control), where its font is below 9 px (8 px on the views and in
// the states read later, where the dense drawings' smallest sizes grow to
// 8), or where its ink is cut off by the component that drew it. Text under
// later drawing, text at alpha 0 and text in a scrolled list (cut off by the
// list, not by its component) are left out. Each control is also read in
// every state it draws beyond the one it shows: with the pointer over it,
// selected (a toggle or one of a group of choices), disabled and with the
// keyboard focus; what the state changes or adds around it is audited alike,
// a disabled control's text at 3:1. Each view is a test of its own, so that
// the views run side by side.
//
// What the audit still finds is listed in legibility-known.txt beside this
// file (theme | view | text | rule, one finding a line): a finding not in the
// list fails, and so does a line of the list that no longer finds anything,
// so the list only shrinks as the pages are mended. OMBRIX_LEGIBILITY_REWRITE=1
// writes each view's lines afresh from what the audit finds.
#include "ui/editor/EditorTestFixture.h"

#include "processor/state/PresetFolders.h"
#include "support/ControlNames.h"
#include "support/EditorViews.h"
#include "support/GraphicsRecorder.h"
#include "support/InteractiveControls.h"
#include "support/TextRunOwners.h"
#include "ui/editor/onboarding/OnboardingCard.h"
#include "ui/lookandfeel/ThemeRegistry.h"

#include <map>
#include <set>

namespace
{
using namespace OMBRIX::Testing;
using Run = GraphicsRecorder::TextRun;

/** The smallest text at scale 1: 9 px on the pages the audit has read from the first (in their
    normal state), 8 px on the views and in the states it reads since, where the smallest sizes of the
    drawings grow to 8. */
float minimumPixelHeight (const juce::String& view, bool normalState)
{
    static const juce::StringArray firstRead { "Synth", "Filter", "Matrix", "Arp", "FX", "Global", "Forge", "Forge live engines",
                                               "Note DNA", "KORRIN", "Zovodev", "Zovodev compact", "Help", "Browser" };
    return normalState && firstRead.contains (view) ? 9.0f : 8.0f;
}

struct Finding
{
    juce::String where, text, why;
    juce::String key; ///< theme | view | text | rule: what the list of known findings names
};

juce::File knownFindingsFile()
{
    return juce::File (OMBRIX_LEGIBILITY_KNOWN_FILE);
}

bool isLarge (const Run& run)
{
    return run.pixelHeight >= 18.0f || (run.font.isBold() && run.pixelHeight >= 14.0f);
}

juce::String hex (juce::Colour c)
{
    return "#" + c.toDisplayString (false).toLowerCase();
}

/** What the audit finds in runs painted from the root; `disabled` reads every run as a disabled control's. */
std::vector<Finding> audit (juce::Component& root, const juce::String& where, const std::vector<Run>& runs, int& runsChecked,
                            float minimumHeight = 9.0f, bool disabled = false)
{
    std::vector<Finding> findings;
    for (const auto& run : runs)
    {
        ++runsChecked;
        const auto* owner = ownerOf (root, run);
        const bool enabled = owner->isEnabled() && ! disabled;
        const auto needed = (! enabled || isLarge (run)) ? 3.0f : 4.5f;
        const auto place = where + " at (" + juce::String ((int) run.bounds.getX()) + "," + juce::String ((int) run.bounds.getY()) + ") in "
                           + pathOf (root, owner);
        const auto keyOf = [&] (const char* rule)
        { return where + " | " + run.text + " | " + rule; };
        if (run.contrast < needed)
            findings.push_back ({ place, run.text,
                                  "contrast " + juce::String (run.contrast, 2) + " < " + juce::String (needed, 1) + " (" + hex (run.colour)
                                      + (run.colour.getAlpha() < 255 ? " a" + juce::String (run.colour.getAlpha()) : juce::String())
                                      + " on " + hex (run.background) + ")",
                                  keyOf ("contrast") });
        if (run.pixelHeight < minimumHeight - 0.01f)
            findings.push_back ({ place, run.text, "font " + juce::String (run.pixelHeight, 1) + " px < " + juce::String ((int) minimumHeight),
                                  keyOf ("size") });
        if (run.clipped && ! insideViewport (owner))
            findings.push_back ({ place, run.text, "cut off by its component", keyOf ("cut off") });
    }
    return findings;
}

/** What the audit finds in one painting of the root, at a display scale (2 as on a high-density
    screen, where the looks' cached layers and fonts are drawn at twice the pixels). */
std::vector<Finding> audit (juce::Component& root, const juce::String& where, int& runsChecked, juce::Image* painted = nullptr,
                            float scale = 1.0f, float minimumHeight = 9.0f)
{
    return audit (root, where, paintedRuns (root, scale, painted), runsChecked, minimumHeight);
}

const float kScales[] = { 1.0f, 1.5f, 2.0f };

juce::String scaleSuffix (float scale)
{
    return scale > 1.0f ? " @" + juce::String (scale, scale == 2.0f ? 0 : 1) + "x" : juce::String();
}

/** A state a control draws, and how to put it in it and back. */
struct ControlState
{
    const char* name;
    std::function<bool (juce::Component&)> applies;
    std::function<void (juce::Component&)> enter, leave;
};

bool sameRun (const Run& a, const Run& b)
{
    return a.text == b.text && a.colour == b.colour && a.bounds.toNearestInt() == b.bounds.toNearestInt();
}

class EditorLegibility : public EditorTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        // The browser lists whatever the library holds: the audit reads an empty one, as a new
        // player's, whatever earlier tests of the process saved.
        for (const auto& folder : { ombrix::getUserPresetsFolder(), ombrix::getCommunityPresetsFolder(), ombrix::getPacksFolder() })
            folder.deleteRecursively();
        EditorTest::SetUp();
    }
};

TEST (LegibilityAudit, FailsOnAGreyLabelAndPassesItsReadableTwin)
{
    GuiHarness gui;
    struct Panel : juce::Component
    {
        juce::Colour text;
        juce::Colour againInRim; ///< transparent: no second pass
        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colour (0xff1c1d1f));
            g.setColour (text);
            g.setFont (12.0f);
            g.drawText ("CUTOFF", getLocalBounds(), juce::Justification::centred, false);
            if (againInRim.isTransparent())
                return;
            // As a cached layer does after blitting its text: paint again, clipped to the rim, where
            // the text lands no ink (here in another colour, which would show if it were read).
            juce::RectangleList<int> rim (getLocalBounds());
            rim.subtract (getLocalBounds().reduced (1));
            g.setColour (againInRim);
            if (g.reduceClipRegion (rim))
                g.drawText ("CUTOFF", getLocalBounds(), juce::Justification::centred, false);
        }
    };
    const struct
    {
        juce::uint32 text;
        float height;
        juce::uint32 againInRim;
        bool fails;
    } cases[] = {
        { 0xff2a2b2d, 30, 0, true },           // the grey slot number of the matrix cards
        { 0xff6a6b6d, 30, 0, true },           // greyer than 4.5:1
        { 0xffa0a2a6, 30, 0, false },          // readable
        { 0x00ffffff, 30, 0, false },          // hidden on purpose
        { 0xffa0a2a6, 5, 0, true },            // readable, but cut off by its own component
        { 0xffa0a2a6, 30, 0xff2a2b2d, false }, // readable; a grey pass that lands no ink is not read
        { 0xff6a6b6d, 30, 0xffa0a2a6, true },  // and that pass does not excuse a grey label
    };
    for (const auto& c : cases)
    {
        juce::Component root;
        Panel panel;
        panel.text = juce::Colour (c.text);
        panel.againInRim = juce::Colour (c.againInRim);
        root.setSize (100, 40);
        panel.setBounds (0, 0, 100, (int) c.height);
        root.addAndMakeVisible (panel);
        int runs = 0;
        const auto findings = audit (root, "fixture", runs);
        EXPECT_EQ (! findings.empty(), c.fails) << juce::String::toHexString ((int) c.text) << " " << c.height;
        for (const auto& f : findings)
            EXPECT_EQ (f.text, "CUTOFF");
    }
}

/** The views the audit reads, each a test of its own so that they run side by side: the names
    of everyEditorView, which the Synth view's test holds them to. */
const char* const kViewNames[] = { "Synth", "Synth VA", "Synth sample", "Synth grains", "Synth other envelopes", "Synth synced LFOs",
                                   "Help mode", "Help", "Filter", "Matrix", "Arp", "FX", "FX modules", "FX more modules", "Global",
                                   "Forge", "Forge live", "Forge live engines", "Note DNA", "Sample editor A", "Sample editor B",
                                   "Genome", "Genome settings", "KORRIN", "Zovodev", "Zovodev compact", "Browser", "Welcome card",
                                   "Synth tour", "Synth tour end", "Forge tour", "Forge tour end", "Save dialog" };

/** The view a known finding names: its second field, without the state and the scale. */
juce::String viewOfKey (const juce::String& key)
{
    auto view = key.fromFirstOccurrenceOf (" | ", false, false).upToFirstOccurrenceOf (" | ", false, false);
    return view.upToFirstOccurrenceOf (" [", false, false).upToFirstOccurrenceOf (" @", false, false);
}

/** Which control a state reading names: one met in two views (the furniture, a page shown again
    for another sound) is read in the first. */
juce::String controlKey (juce::Component& root, juce::Component& control)
{
    return juce::String (typeid (control).name()) + root.getLocalArea (&control, control.getLocalBounds()).toString() + labelOf (control);
}

/** True while an onboarding card under the root is still fading or zooming in. Its timer steps the
    fade, so a loaded machine can leave two readings 30 ms apart alike while the card is drawn zoomed. */
bool aCardIsStillAppearing (juce::Component& root)
{
    if (auto* card = dynamic_cast<OMBRIX::UI::OnboardingCard*> (&root); card != nullptr && ! card->isClosing() && card->getAppear() < 1.0f)
        return true;
    for (auto* child : root.getChildren())
        if (aCardIsStillAppearing (*child))
            return true;
    return false;
}

/** Runs the message loop until the area (the whole root when empty) draws the same texts twice in a
    row, 30 ms apart: a fade, a hover glow or a card's step has run its course. */
void waitUntilSteady (juce::Component& root, juce::Rectangle<int> area = {})
{
    for (int tries = 0; tries < 200 && aCardIsStillAppearing (root); ++tries)
        GuiHarness::pump (10);
    const auto texts = [&]
    {
        juce::StringArray drawn;
        for (const auto& run : paintedRuns (root, 1.0f, nullptr, area))
            drawn.add (run.text + " " + run.bounds.toNearestInt().toString() + " " + run.colour.toString());
        return drawn;
    };
    auto before = texts();
    for (int tries = 0; tries < 40; ++tries)
    {
        GuiHarness::pump (30);
        auto now = texts();
        if (now == before)
            return;
        before = std::move (now);
    }
}

TEST_P (EditorLegibility, ReadsInEveryThemeAndState)
{
    const juce::String viewName (GetParam());
    auto& e = openRealEditor();
    const auto views = everyEditorView (e, *processor);
    const auto view = std::find_if (views.begin(), views.end(), [&] (const EditorView& v)
                                    { return v.name == viewName; });
    ASSERT_NE (view, views.end()) << viewName;
    if (viewName == kViewNames[0])
    {
        juce::StringArray all, audited (kViewNames, (int) std::size (kViewNames));
        for (const auto& v : views)
            all.add (v.name);
        EXPECT_EQ (all, audited) << "every view of the editor is audited";
    }

    // The states a control draws beyond the one it shows, each entered through the control's own
    // interface (a selection without notification, so no parameter moves) and left as it was.
    std::map<juce::Component*, bool> toggles;
    const auto isChoice = [] (juce::Component& c)
    {
        auto* button = dynamic_cast<juce::Button*> (&c);
        if (button == nullptr || button->getToggleState())
            return false;
        if (button->getClickingTogglesState() || button->getRadioGroupId() != 0)
            return true;
        for (auto* sibling : c.getParentComponent()->getChildren())
            if (auto* other = dynamic_cast<juce::Button*> (sibling); other != nullptr && typeid (*other) == typeid (*button) && other->getToggleState())
                return true;
        return false;
    };
    const ControlState states[] = {
        { "hover", [] (juce::Component&)
          { return true; },
          [this] (juce::Component& c)
          { gui.mouseMove (c, c.getLocalBounds().getCentre().toFloat()); GuiHarness::pump (40); },
          [this, &e] (juce::Component&)
          { gui.mouseMove (e, { -20.0f, -20.0f }); GuiHarness::pump (5); } },
        { "selected", isChoice, [&toggles] (juce::Component& c)
          {
              for (auto* sibling : c.getParentComponent()->getChildren())
                  if (auto* b = dynamic_cast<juce::Button*> (sibling))
                      toggles[b] = b->getToggleState();
              dynamic_cast<juce::Button&> (c).setToggleState (true, juce::dontSendNotification);
              GuiHarness::pump (5); },
          [&toggles] (juce::Component&)
          {
              for (const auto& [b, on] : toggles)
                  dynamic_cast<juce::Button*> (b)->setToggleState (on, juce::dontSendNotification);
              toggles.clear(); } },
        { "disabled", [] (juce::Component& c)
          { return c.isEnabled(); },
          [] (juce::Component& c)
          { c.setEnabled (false); GuiHarness::pump (5); },
          [] (juce::Component& c)
          { c.setEnabled (true); } },
        { "focused", [] (juce::Component& c)
          { return c.getWantsKeyboardFocus() && ! c.hasKeyboardFocus (true); },
          [] (juce::Component& c)
          { c.grabKeyboardFocus(); GuiHarness::pump (5); },
          [&e] (juce::Component&)
          { e.grabKeyboardFocus(); } },
    };

    // The plain Synth page's controls are read in its own view; the other views read what they add.
    std::set<juce::String> statesRead;
    if (view != views.begin())
    {
        views.front().show();
        settleView (e);
        for (auto* control : interactiveControls (e))
            statesRead.insert (controlKey (e, *control));
    }

    int runsChecked = 0, viewsChecked = 0;
    std::map<juce::String, int> failuresPerState;
    std::vector<Finding> findings;
    const auto keep = [&] (std::vector<Finding>&& found, const juce::String& state)
    {
        for (auto& f : found)
        {
            ++failuresPerState[state];
            findings.push_back (std::move (f));
        }
    };
    bool firstTheme = true;
    for (const auto& theme : OMBRIX::UI::getThemeRegistry())
    {
        if (theme.overlayOnly)
            continue; // an overlay skin: the editor never wears it as a theme
        e.applyTheme (theme.key, false);
        view->show();
        settleView (e);
        auto* root = view->root();
        ASSERT_NE (root, nullptr) << viewName;
        waitUntilSteady (*root);
        for (const auto scale : kScales)
        {
            juce::Image painted;
            const auto where = theme.displayName + " | " + viewName + scaleSuffix (scale);
            keep (audit (*root, where, runsChecked, &painted, scale, minimumPixelHeight (viewName, true)), "normal");
            if (firstTheme && scale == 1.0f)
                GuiHarness::save (painted, "legibility-" + viewName.replaceCharacter (' ', '-').toLowerCase() + ".png");
            ++viewsChecked;
        }
        if (! firstTheme)
            continue;
        firstTheme = false;
        // Each control in each state, in the first theme: what the state draws differently, in and around it.
        for (auto* control : interactiveControls (*root))
        {
            juce::Component::SafePointer<juce::Component> safe (control);
            const auto box = root->getLocalArea (control, control->getLocalBounds());
            if (! statesRead.insert (controlKey (*root, *control)).second)
                continue;
            auto* hit = root->getComponentAt (box.getCentre());
            if (box.isEmpty() || hit == nullptr || (hit != control && ! control->isParentOf (hit)))
                continue; // under another view
            const auto area = box.expanded (80);
            waitUntilSteady (*root, area); // what the last control's state set going has ended
            std::map<float, std::vector<GraphicsRecorder::TextRun>> normal;
            for (const auto scale : kScales)
                normal[scale] = paintedRuns (*root, scale, nullptr, area);
            for (const auto& state : states)
            {
                if (safe == nullptr || ! control->isShowing() || ! state.applies (*control))
                    continue;
                state.enter (*control);
                waitUntilSteady (*root, area);
                for (const auto scale : kScales)
                {
                    std::vector<GraphicsRecorder::TextRun> changed;
                    for (auto& run : paintedRuns (*root, scale, nullptr, area))
                        if (std::none_of (normal[scale].begin(), normal[scale].end(), [&run] (const GraphicsRecorder::TextRun& r)
                                          { return sameRun (r, run); }))
                            changed.push_back (std::move (run));
                    const auto where = theme.displayName + " | " + viewName + " [" + state.name + "]" + scaleSuffix (scale);
                    keep (audit (*root, where, changed, runsChecked, minimumPixelHeight (viewName, false), juce::String (state.name) == "disabled"),
                          state.name);
                }
                if (safe != nullptr)
                    state.leave (*control);
            }
        }
    }
    showPlainSynthPage (e);

    std::cout << "legibility audit of " << viewName << ": " << viewsChecked << " paintings, " << runsChecked << " runs checked, "
              << findings.size() << " findings\n";
    for (const auto& [state, count] : failuresPerState)
        std::cout << "  failing | " << viewName << " | " << state << ": " << count << "\n";

    // The known findings of the other views stay as they are listed. The views' tests may rewrite the
    // list side by side: each reads and writes it under one lock.
    juce::InterProcessLock listLock ("ombrix-legibility-known");
    const juce::InterProcessLock::ScopedLockType holding (listLock);
    juce::StringArray lines, others;
    lines.addLines (knownFindingsFile().loadFileAsString());
    std::map<juce::String, int> known;
    for (const auto& line : lines)
        if (line.trim().isNotEmpty())
        {
            if (viewOfKey (line.trim()) == viewName)
                ++known[line.trim()];
            else
                others.add (line.trim());
        }

    if (juce::SystemStats::getEnvironmentVariable ("OMBRIX_LEGIBILITY_REWRITE", {}) == "1")
    {
        for (const auto& f : findings)
            others.add (f.key);
        others.sort (false);
        ASSERT_TRUE (knownFindingsFile().replaceWithText (others.joinIntoString ("\n") + "\n", false, false, "\n"));
        return;
    }

    // Each known line excuses one finding with its key.
    for (const auto& f : findings)
    {
        auto found = known.find (f.key);
        if (found != known.end() && found->second > 0)
            --found->second;
        else
            ADD_FAILURE() << f.where << ": \"" << f.text << "\" " << f.why;
    }
    for (const auto& [key, left] : known)
        EXPECT_EQ (left, 0) << "mended, or moved: take it out of " << knownFindingsFile().getFileName() << ": " << key;
}

INSTANTIATE_TEST_SUITE_P (Views, EditorLegibility, ::testing::ValuesIn (kViewNames),
                          [] (const ::testing::TestParamInfo<const char*>& info)
                          {
                              juce::String name; // "Sample editor A" is SampleEditorA
                              for (const auto& word : juce::StringArray::fromTokens (info.param, " ", {}))
                                  name << word.substring (0, 1).toUpperCase() << word.substring (1);
                              return name.toStdString();
                          });
} // namespace
