// No text of the real editor lies on another text or under a control, and
// none is cut short. Every page and overlay is painted at scales 1, 1.5 and
// 2 through a recording renderer; the test fails where two runs of text
// (other than one text drawn twice, as a glow is) share ink, where a control
// other than the one that drew a text paints over it, where a button's,
// label's or choice box's text is drawn only in part (curtailed, or ended
// with an ellipsis), where any choice of a choice box would be, and where
// any text is shortened with an ellipsis.
#include "ui/editor/EditorTestFixture.h"

#include "support/EditorViews.h"
#include "support/InteractiveControls.h"
#include "support/TextRunOwners.h"

#include <map>
#include <set>

namespace
{
using namespace OMBRIX::Testing;
using Run = GraphicsRecorder::TextRun;

/** The text a control shows as its name or choice; empty for one that shows none. */
juce::String ownText (juce::Component& c)
{
    if (auto* button = dynamic_cast<juce::Button*> (&c))
        return button->getButtonText();
    if (auto* label = dynamic_cast<juce::Label*> (&c); label != nullptr && ! label->isBeingEdited())
        return label->getText();
    if (auto* combo = dynamic_cast<juce::ComboBox*> (&c))
        return combo->getText();
    return {};
}

juce::String squeezed (const juce::String& text)
{
    return text.removeCharacters (" \n\t");
}

bool endsShortened (const juce::String& text)
{
    const auto t = text.trimEnd();
    return t.endsWith ("...") || t.endsWith (juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6")));
}

/** Whether the control paints anything over most of a few pixels of the area (in the root's coordinates). */
class ControlInk
{
public:
    explicit ControlInk (juce::Component& root) : root (root) {}

    bool paintsOn (juce::Component& control, juce::Rectangle<int> area)
    {
        auto& image = pictureOf (control);
        const auto origin = root.getLocalPoint (&control, juce::Point<int>());
        int inked = 0;
        const auto local = area.translated (-origin.x, -origin.y).getIntersection (image.getBounds());
        for (int y = local.getY(); y < local.getBottom(); ++y)
            for (int x = local.getX(); x < local.getRight(); ++x)
                inked += image.getPixelAt (x, y).getAlpha() > 96 ? 1 : 0;
        return inked >= 4;
    }

private:
    juce::Image& pictureOf (juce::Component& control)
    {
        auto& image = pictures[&control];
        if (! image.isValid())
        {
            image = juce::Image (juce::Image::ARGB, juce::jmax (1, control.getWidth()), juce::jmax (1, control.getHeight()), true,
                                 juce::SoftwareImageType());
            juce::Graphics g (image);
            control.paintEntireComponent (g, true);
        }
        return image;
    }

    juce::Component& root;
    std::map<juce::Component*, juce::Image> pictures;
};

bool isAncestorOrSelf (const juce::Component* ancestor, const juce::Component* c)
{
    for (; c != nullptr; c = c->getParentComponent())
        if (c == ancestor)
            return true;
    return false;
}

/** Whether `later` is painted after `earlier`: inside it, or in a later branch where their parents meet. */
bool paintsAfter (const juce::Component* later, const juce::Component* earlier)
{
    if (isAncestorOrSelf (earlier, later))
        return later != earlier;
    for (auto* a = later; a != nullptr; a = a->getParentComponent())
        for (auto* b = earlier; b != nullptr; b = b->getParentComponent())
            if (a->getParentComponent() != nullptr && a->getParentComponent() == b->getParentComponent())
            {
                auto* parent = a->getParentComponent();
                return parent->getIndexOfChildComponent (a) > parent->getIndexOfChildComponent (b);
            }
    return false;
}

/** Texts that end with dots as they are written, not because they were shortened (KORRIN's Keep reads
    "..." while a keep is on its way). */
bool writtenWithDots (const juce::String& text)
{
    static const juce::StringArray whole { "Load...", "Describe a sample...", "Search Presets...", "Connecting to the sound engine...",
                                           "Describe a sound...", "Search...", "..." };
    return whole.contains (text.trim());
}

/** What is wrong with the text boxes of one painting: "what | text" per finding. */
std::set<juce::String> textBoxFaults (juce::Component& root, float scale)
{
    const auto runs = paintedRuns (root, scale);
    std::vector<juce::Component*> owners;
    for (const auto& run : runs)
        owners.push_back (ownerOf (root, run));
    std::set<juce::String> faults;

    // Two texts on one another.
    for (size_t i = 0; i < runs.size(); ++i)
        for (size_t j = i + 1; j < runs.size(); ++j)
        {
            const auto shared = runs[i].bounds.getIntersection (runs[j].bounds);
            if (shared.getWidth() < 1.5f || shared.getHeight() < 1.5f || runs[i].text.trim() == runs[j].text.trim())
                continue;
            faults.insert ("overlap | \"" + runs[i].text + "\" (" + pathOf (root, owners[i]) + ") and \"" + runs[j].text + "\" ("
                           + pathOf (root, owners[j]) + ")");
        }

    // A control that paints over a text another component drew (a floating panel lies over the page on
    // purpose: only controls of a control's size are read).
    ControlInk ink (root);
    for (auto* control : interactiveControls (root))
    {
        const auto box = root.getLocalArea (control, control->getLocalBounds());
        if (box.getWidth() > 160 || box.getHeight() > 120)
            continue;
        for (size_t i = 0; i < runs.size(); ++i)
        {
            const auto area = runs[i].bounds.toNearestInt().getIntersection (box);
            if (area.isEmpty() || isAncestorOrSelf (control, owners[i]) || ! paintsAfter (control, owners[i]) || insideViewport (control))
                continue;
            if (ink.paintsOn (*control, area))
                faults.insert ("under a control | \"" + runs[i].text + "\" (" + pathOf (root, owners[i]) + ") under " + pathOf (root, control));
        }
    }

    // Texts cut short: a control's name or choice drawn in part, or any text ended with an ellipsis.
    std::map<juce::Component*, juce::String> drawnBy;
    for (size_t i = 0; i < runs.size(); ++i)
    {
        if (endsShortened (runs[i].text) && ! writtenWithDots (runs[i].text))
            faults.insert ("shortened | \"" + runs[i].text + "\" (" + pathOf (root, owners[i]) + ")");
        for (auto* c = owners[i]; c != nullptr && c != &root; c = c->getParentComponent())
            drawnBy[c] << runs[i].text;
    }
    for (const auto& [c, drawn] : drawnBy)
    {
        const auto own = squeezed (ownText (*c));
        const auto shown = squeezed (drawn);
        if (own.length() > 1 && shown.isNotEmpty() && ! shown.contains (own) && (own.startsWith (shown.trimCharactersAtEnd (".")) || endsShortened (drawn)))
            faults.insert ("cut | \"" + ownText (*c) + "\" drawn as \"" + drawn + "\" (" + pathOf (root, c) + ")");
    }
    return faults;
}

/** The choices of each choice box that it shows only in part: each choice is shown in turn (without
    notification, so no parameter moves) and its drawing read; the box's own choice comes back after. */
std::set<juce::String> cutChoices (juce::Component& root, float scale)
{
    std::set<juce::String> faults;
    for (auto* control : interactiveControls (root))
    {
        auto* combo = dynamic_cast<juce::ComboBox*> (control);
        if (combo == nullptr || insideViewport (combo))
            continue;
        const auto shown = combo->getSelectedId();
        const auto box = root.getLocalArea (combo, combo->getLocalBounds());
        const auto font = combo->getLookAndFeel().getComboBoxFont (*combo);
        const auto drawnNow = [&]
        {
            juce::String drawn;
            for (const auto& run : paintedRuns (root, scale, nullptr, box))
                if (isAncestorOrSelf (combo, ownerOf (root, run)))
                    drawn << run.text;
            return drawn;
        };
        if (drawnNow().isEmpty())
            continue; // a box that shows no text, or one drawn from a picture: nothing to read
        auto textWidth = combo->getWidth();
        for (auto* child : combo->getChildren())
            if (dynamic_cast<juce::Label*> (child) != nullptr)
                textWidth = child->getWidth();
        for (juce::PopupMenu::MenuItemIterator item (*combo->getRootMenu(), true); item.next();)
        {
            const auto& choice = item.getItem();
            // A choice well inside the width its text is given cannot be cut: only the long ones are drawn.
            if (choice.itemID == 0 || choice.text.isEmpty() || font.getStringWidthFloat (choice.text) < (float) textWidth * 0.6f)
                continue;
            combo->setSelectedId (choice.itemID, juce::dontSendNotification);
            const auto drawn = drawnNow();
            if (! squeezed (drawn).contains (squeezed (choice.text)))
                faults.insert ("cut | the choice \"" + choice.text + "\" drawn as \"" + drawn + "\" (" + pathOf (root, combo) + ")");
        }
        combo->setSelectedId (shown, juce::dontSendNotification);
    }
    return faults;
}

class EditorTextBoxes : public EditorTest
{
};

TEST (TextBoxes, OverlapsControlsOverTextAndCutsAreFoundAndTheirMendedTwinsPass)
{
    GuiHarness gui; // the controls read are the showing ones
    struct Text
    {
        const char* text;
        juce::Rectangle<int> box;
        bool ellipsis;
    };
    struct Panel : juce::Component
    {
        std::vector<Text> texts;
        juce::TextButton button;
        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colours::black);
            g.setColour (juce::Colours::white);
            g.setFont (14.0f);
            for (const auto& t : texts)
                g.drawText (t.text, t.box, juce::Justification::centredLeft, t.ellipsis);
        }
    };
    // A look that cuts a button's text where it ends instead of wrapping or shortening it.
    struct CurtailingLook : juce::LookAndFeel_V4
    {
        void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool) override
        {
            g.setColour (juce::Colours::white);
            g.setFont (14.0f);
            g.drawText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centredLeft, false);
        }
    } look;
    struct Mark : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::orange); }
        void mouseDown (const juce::MouseEvent&) override {}
    };
    const Text title { "LFO 1", { 0, 0, 56, 16 }, false }, rate { "RATE", { 60, 0, 56, 16 }, false };
    const struct
    {
        std::vector<Text> texts;
        const char* button;
        bool markOnTitle;
        const char* fault; // the kind found, empty for none
    } cases[] = {
        { { title, rate }, "SYNC", false, "" },
        { { title, { "RATE", { 20, 0, 56, 16 }, false } }, "SYNC", false, "overlap" },            // two texts on one another
        { { title, rate }, "SYNC", true, "under a control" },                                     // a help mark on a title
        { { title, rate }, "A/B Compare", false, "cut" },                                         // a button's text curtailed
        { { title, { "Up/Down and up", { 60, 0, 40, 16 }, true } }, "SYNC", false, "shortened" }, // an ellipsis
    };
    for (const auto& c : cases)
    {
        Panel panel;
        Mark mark;
        panel.setSize (200, 80);
        panel.texts = c.texts;
        panel.button.setButtonText (c.button);
        panel.button.setBounds (0, 40, 44, 20);
        panel.button.setLookAndFeel (&look);
        panel.addAndMakeVisible (panel.button);
        if (c.markOnTitle)
        {
            mark.setBounds (10, 2, 12, 12);
            panel.addAndMakeVisible (mark);
        }
        gui.show (panel);
        const auto faults = textBoxFaults (panel, 1.0f);
        gui.hide (panel);
        panel.button.setLookAndFeel (nullptr);
        if (*c.fault == 0)
        {
            EXPECT_TRUE (faults.empty()) << *faults.begin();
            continue;
        }
        ASSERT_FALSE (faults.empty()) << c.fault;
        for (const auto& fault : faults)
            EXPECT_TRUE (fault.startsWith (c.fault)) << fault;
    }
}

TEST_F (EditorTextBoxes, NoTextOnEveryPageAndOverlayLiesOnAnotherOrIsCutAtAnyScale)
{
    auto& e = openRealEditor();
    std::map<juce::String, std::set<juce::String>> faultsByView;
    for (const auto& view : everyEditorView (e, *processor))
    {
        view.show();
        settleView (e);
        auto* root = view.root();
        ASSERT_NE (root, nullptr) << view.name;
        for (const auto scale : { 1.0f, 1.5f, 2.0f })
        {
            auto faults = textBoxFaults (*root, scale);
            faults.merge (cutChoices (*root, scale));
            for (const auto& fault : faults)
                faultsByView[view.name].insert (fault + (scale > 1.0f ? " @" + juce::String (scale, 1) + "x" : juce::String()));
        }
    }
    showPlainSynthPage (e);

    int found = 0;
    for (const auto& [view, faults] : faultsByView)
    {
        std::cout << "  " << view << ":\n";
        for (const auto& fault : faults)
            std::cout << "    " << fault << "\n";
        found += (int) faults.size();
    }
    EXPECT_EQ (found, 0) << "texts on one another, under controls or cut (listed above)";
}
} // namespace
