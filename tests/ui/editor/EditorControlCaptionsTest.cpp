// Every control of the real editor says what it does. The walk shows every
// page and overlay in turn, finds each control a player can press, turn,
// drag or type into (JUCE's controls and text fields, and every component of
// our own that takes a mouse press, short of a whole page or panel), and
// asks whether it carries a tooltip or shows a caption: a text with words,
// not a bare value, drawn on it or right against it. The test lists every
// control with neither, by view and name, and fails on any; the Genome
// page's drawn controls (its hit-test codes) are asked for their tooltip
// the same way.
#include "ui/editor/EditorTestFixture.h"

#include "support/ControlNames.h"
#include "support/EditorViews.h"
#include "support/GraphicsRecorder.h"
#include "support/InteractiveControls.h"
#include "ui/performance/PerformanceControlTips.h"
#include "ui/performance/PerformancePageLayout.h"
#include "ui/performance/PerformancePagePanel.h"

#include <map>
#include <set>

namespace
{
using namespace OMBRIX::Testing;
using Run = GraphicsRecorder::TextRun;

/** A text that names something: two letters at least, and not a value such as "0.0 ms" or "1/4". */
bool isWords (const juce::String& text)
{
    const auto t = text.trim();
    int letters = 0;
    for (auto c : t)
        letters += juce::CharacterFunctions::isLetter (c) ? 1 : 0;
    if (letters < 2)
        return false;
    return ! (juce::CharacterFunctions::isDigit (t[0]) || ((t[0] == '-' || t[0] == '+') && juce::CharacterFunctions::isDigit (t[1])));
}

juce::String tipOf (juce::Component* c)
{
    auto* client = dynamic_cast<juce::TooltipClient*> (c);
    return client != nullptr ? client->getTooltip().trim() : juce::String();
}

bool within (juce::Component* c, juce::Component* ancestor)
{
    for (; c != nullptr; c = c->getParentComponent())
        if (c == ancestor)
            return true;
    return false;
}

struct Control
{
    juce::Component::SafePointer<juce::Component> component;
    juce::Rectangle<int> box; ///< in the root's coordinates
};

/** Whether a text run captions the control: drawn on it (not its own shown value), or right against
    it (above or below within 20 px, or to its left within 90 px), and not on another control. */
bool captions (const Run& run, const Control& control, const std::vector<Control>& all)
{
    const auto ink = run.bounds.toNearestInt();
    const auto box = control.box;
    auto* combo = dynamic_cast<juce::ComboBox*> (control.component.getComponent());
    if (combo != nullptr && combo->getText().trim() == run.text.trim())
        return false; // the choice it shows, not what it is
    if (box.intersects (ink))
        return true;
    for (const auto& other : all)
        if (other.component != control.component && other.box.contains (ink.getCentre()) && ! within (control.component, other.component))
            return false;
    const bool sideBySide = ink.getCentreX() >= box.getX() - 12 && ink.getCentreX() <= box.getRight() + 12;
    const auto gapY = ink.getY() >= box.getBottom() ? ink.getY() - box.getBottom() : box.getY() - ink.getBottom();
    if (sideBySide && gapY <= 20)
        return true;
    const bool sameRow = ink.getCentreY() >= box.getY() && ink.getCentreY() <= box.getBottom();
    return sameRow && ink.getRight() <= box.getX() && box.getX() - ink.getRight() <= 90;
}

/** The controls of a view with neither a tooltip nor a caption, by name. */
juce::StringArray silentControls (juce::Component& root)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, root.getWidth()), juce::jmax (1, root.getHeight()), true, juce::SoftwareImageType());
    GraphicsRecorder recorder (image);
    {
        juce::Graphics g (recorder);
        root.paintEntireComponent (g, true);
    }
    std::vector<Run> words;
    for (const auto& run : recorder.textRuns())
        if (! run.covered && run.colour.getAlpha() > 0 && isWords (run.text))
            words.push_back (run);

    std::vector<Control> controls;
    for (auto* c : interactiveControls (root))
        controls.push_back ({ c, root.getLocalArea (c, c->getLocalBounds()) });

    juce::StringArray silent;
    for (const auto& control : controls)
    {
        auto* c = control.component.getComponent();
        const auto centre = control.box.getCentre();
        auto* hit = root.getComponentAt (centre);
        if (control.box.isEmpty() || ! within (hit, c))
            continue; // under another view, or not where a pointer reaches: read where it shows
        if (tipOf (c).isNotEmpty() || tipOf (hit).isNotEmpty())
            continue;
        if (std::any_of (words.begin(), words.end(), [&] (const Run& run)
                         { return captions (run, control, controls); }))
            continue;
        const auto furniture = furnitureOf (*c);
        silent.add ((furniture.isNotEmpty() ? furniture + " | " : juce::String()) + labelOf (*c) + " ("
                    + juce::String (typeid (*c).name()).fromLastOccurrenceOf ("N", false, false).retainCharacters ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_")
                    + " at " + control.box.getPosition().toString() + ")");
    }
    return silent;
}

class EditorControlCaptions : public EditorTest
{
};

TEST (ControlCaptions, AControlIsSilentUntilATipOrAWordSaysWhatItIs)
{
    GuiHarness gui;
    struct Knob : juce::Component, juce::SettableTooltipClient
    {
        void mouseDown (const juce::MouseEvent&) override {}
    };
    struct Panel : juce::Component
    {
        juce::String caption, inside;
        Knob knob;
        Panel()
        {
            knob.setBounds (40, 20, 40, 40);
            addAndMakeVisible (knob);
        }
        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colours::black);
            g.setColour (juce::Colours::white);
            g.setFont (12.0f);
            g.drawText (caption, 20, 62, 80, 14, juce::Justification::centred, false); // under the knob
            g.drawText (inside, 40, 30, 40, 14, juce::Justification::centred, false);  // on the knob
        }
    };
    const struct
    {
        const char* caption;
        const char* inside;
        const char* tip;
        bool silent;
    } cases[] = {
        { "", "", "", true },                   // nothing at all
        { "0.0 ms", "", "", true },             // a value is not a name
        { "", "1/4", "", true },                // nor one on the knob
        { "<", "", "", true },                  // nor a symbol
        { "CUTOFF", "", "", false },            // a caption under it
        { "", "Rate", "", false },              // a word on it
        { "", "", "Cutoff of filter 1", false } // a tooltip
    };
    for (const auto& c : cases)
    {
        Panel panel;
        panel.setSize (200, 100);
        panel.caption = c.caption;
        panel.inside = c.inside;
        panel.knob.setTooltip (c.tip);
        gui.show (panel);
        EXPECT_EQ (silentControls (panel).size(), c.silent ? 1 : 0) << c.caption << "|" << c.inside << "|" << c.tip;
        gui.hide (panel);
    }
}

TEST_F (EditorControlCaptions, EveryControlOnEveryPageAndOverlayHasACaptionOrATooltip)
{
    auto& e = openRealEditor();
    std::map<juce::String, juce::StringArray> silentByView;
    std::set<juce::String> listed; // a control is listed once, under the first view it shows in
    int viewsWalked = 0;
    for (const auto& view : everyEditorView (e, *processor))
    {
        view.show();
        settleView (e);
        auto* root = view.root();
        ASSERT_NE (root, nullptr) << view.name;
        ++viewsWalked;
        for (const auto& name : silentControls (*root))
        {
            if (! listed.insert (name).second)
                continue;
            silentByView[view.name].add (name);
        }
    }
    showPlainSynthPage (e);

    // The Genome page's controls are drawn, not components: each code its hit test gives has a tip.
    e.showPerformancePage();
    auto& genome = *e.getPerformancePage();
    for (const bool settings : { false, true })
    {
        if (settings != genome.isSettingsOverlayVisible())
            genome.performControlAction (OMBRIX::UI::Performance::openSettings);
        std::set<int> codes;
        for (int y = 0; y < genome.getHeight(); y += 3)
            for (int x = 0; x < genome.getWidth(); x += 3)
                codes.insert (genome.hitTestControl ({ (float) x, (float) y }));
        for (const auto code : codes)
            if (code != OMBRIX::UI::Performance::noControl && code != OMBRIX::UI::Performance::settingsPanelBody
                && OMBRIX::UI::Performance::controlTip (code).isEmpty())
                silentByView[settings ? "Genome settings" : "Genome"].add ("control " + juce::String (code));
    }
    showPlainSynthPage (e);

    int silent = 0;
    std::cout << "control walk: " << viewsWalked << " views\n";
    for (const auto& [view, names] : silentByView)
    {
        std::cout << "  " << view << ": " << names.size() << "\n";
        for (const auto& name : names)
            std::cout << "    " << name << "\n";
        silent += names.size();
    }
    EXPECT_EQ (silent, 0) << "controls with neither a caption nor a tooltip (listed above)";
}
} // namespace
