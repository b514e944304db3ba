// Every glyph the editor draws exists in its font. A character a face lacks
// is drawn as the face's stand-in box ("▯"), which says nothing. The test
// draws every page and overlay of the real editor, every help card, the tip
// of every control shown in the editor's own tooltip window, and reads every
// choice a control offers and every parameter's value text (the readouts)
// in the fonts they are drawn in, and fails naming the text and the
// character where a face lacks one.
#include "ui/editor/EditorTestFixture.h"

#include "support/ControlNames.h"
#include "support/EditorViews.h"
#include "support/GraphicsRecorder.h"
#include "ui/editor/EditorTooltips.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/help/FeatureHelpCallout.h"
#include "ui/help/FeatureHelpHotspot.h"
#include "ui/help/FeatureHelpRecord.h"
#include "ui/lookandfeel/EmbeddedFonts.h"
#include "ui/modulation/ModulatableKnob.h"

#include <set>

namespace
{
using namespace OMBRIX::Testing;

juce::String codePoints (const juce::String& characters)
{
    juce::StringArray points;
    for (auto c : characters)
        points.add ("U+" + juce::String::toHexString ((int) c).toUpperCase().paddedLeft ('0', 4));
    return points.joinIntoString (" ");
}

/** The texts drawn in the component (and its children) whose glyphs the fonts lack: "text [U+....]". */
std::set<juce::String> lackingInDrawing (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true,
                       juce::SoftwareImageType());
    GraphicsRecorder recorder (image);
    {
        juce::Graphics g (recorder);
        component.paintEntireComponent (g, true);
    }
    // The runs name the text; the glyphs (numbered by character in every face we draw with) tell
    // which characters of it are stand-ins.
    std::set<juce::String> found;
    juce::String lacking;
    for (const auto& glyph : recorder.getGlyphs())
        if (fontLacks (glyph.font, (juce::juce_wchar) glyph.number) && ! lacking.containsChar ((juce::juce_wchar) glyph.number))
            lacking << juce::String::charToString ((juce::juce_wchar) glyph.number);
    if (lacking.isEmpty())
        return found;
    for (const auto& run : recorder.textRuns())
        for (auto c : lacking)
            if (run.text.containsChar (c) || run.text.containsChar ('?'))
                found.insert ("\"" + run.text + "\" in " + run.font.getTypefaceName() + " [" + codePoints (lacking) + "]");
    if (found.empty())
        found.insert ("a text in " + codePoints (lacking));
    return found;
}

void collect (juce::Component& root, std::vector<juce::Component*>& into)
{
    for (auto* child : root.getChildren())
        if (child->isShowing())
        {
            into.push_back (child);
            collect (*child, into);
        }
}

class EditorGlyphs : public EditorTest
{
};

TEST (FontGlyphs, AFaceLacksOnlyWhatItDrawsAsItsStandInBox)
{
    using namespace OMBRIX::UI;
    GuiHarness gui; // its look resolves the embedded families, as an editor's does
    const juce::Font rajdhani (EmbeddedFonts::rajdhani, 12.0f, juce::Font::plain);
    const juce::Font orbitron (EmbeddedFonts::orbitron, 12.0f, juce::Font::bold);
    const struct
    {
        const juce::Font& font;
        juce::juce_wchar character;
        bool lacking;
    } cases[] = {
        { rajdhani, 'A', false }, { rajdhani, 0x00b7, false }, // the middle dot of "DELAY 1 · MIX"
        { rajdhani, ' ', false },
        { rajdhani, 0x0394, true }, // no Greek capital delta
        { rajdhani, 0x1f512, true },
        { orbitron, 'Z', false },    // no lock emoji; Orbitron's capitals
        { orbitron, 0x2192, true },  // Orbitron has no arrows
        { rajdhani, 0x2206, false }, // the increment sign the Note DNA locks show their change with
    };
    for (const auto& c : cases)
        EXPECT_EQ (fontLacks (c.font, c.character), c.lacking) << c.font.getTypefaceName() << " " << codePoints (juce::String::charToString (c.character));
}

TEST_F (EditorGlyphs, EveryTextTheEditorShowsHasItsGlyphs)
{
    auto& e = openRealEditor();
    std::map<juce::String, std::set<juce::String>> lacking; // by where it shows
    std::set<juce::String> tips, choices;
    std::set<const juce::AudioProcessorParameter*> readouts;

    for (const auto& view : everyEditorView (e, *processor))
    {
        view.show();
        settleView (e);
        auto* root = view.root();
        ASSERT_NE (root, nullptr) << view.name;
        for (const auto& text : lackingInDrawing (*root))
            lacking[view.name].insert (text);

        std::vector<juce::Component*> shown;
        collect (*root, shown);
        for (auto* c : shown)
        {
            if (auto* client = dynamic_cast<juce::TooltipClient*> (c); client != nullptr && client->getTooltip().isNotEmpty())
                tips.insert (client->getTooltip());
            if (auto* combo = dynamic_cast<juce::ComboBox*> (c))
                for (juce::PopupMenu::MenuItemIterator item (*combo->getRootMenu(), true); item.next();)
                    if (const auto& text = item.getItem().text; text.isNotEmpty())
                        if (const auto missing = charactersFontLacks (combo->getLookAndFeel().getPopupMenuFont(), text); missing.isNotEmpty())
                            lacking["menus"].insert ("\"" + text + "\" [" + codePoints (missing) + "]");
        }
    }
    showPlainSynthPage (e);

    // Each tip as the editor's tooltip window draws it, the window there for a pointer at work over the editor.
    e.getActivityClock().notePointer();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (4 * OMBRIX::UI::EditorTooltips::kReviewMs);
    auto* window = e.getTooltips().getWindow();
    ASSERT_NE (window, nullptr);
    for (const auto& tip : tips)
    {
        window->displayTip (e.getScreenBounds().getCentre(), tip);
        for (const auto& text : lackingInDrawing (*window))
            lacking["tooltips"].insert ("the tip \"" + tip.upToFirstOccurrenceOf ("\n", false, false) + "\": " + text);
    }
    window->hideTip();

    // Each help card, on each of its tabs.
    e.setHelpMode (true);
    auto& anchor = e.getSynthPanel()->getHelpButton (0);
    for (const auto& record : OMBRIX::UI::getFeatureHelpRecords())
    {
        e.showHelp (record.key, anchor, {});
        auto* callout = e.getHelpCallout();
        ASSERT_NE (callout, nullptr) << record.key;
        for (int tab = 0; tab < 4; ++tab)
        {
            callout->selectTab (tab); // clamped to the record's tabs
            for (const auto& text : lackingInDrawing (*callout))
                lacking["help"].insert (juce::String (record.key) + ": " + text);
        }
    }
    e.setHelpMode (false);

    // Every parameter's value text at its ends and middle, as the knobs' readouts draw it.
    const juce::Font readoutFont (OMBRIX::UI::EmbeddedFonts::rajdhani, 12.0f, juce::Font::plain);
    for (auto* parameter : processor->getParameters())
        for (const auto v : { 0.0f, 0.5f, 1.0f })
            if (const auto text = parameter->getText (v, 0); charactersFontLacks (readoutFont, text).isNotEmpty())
                lacking["readouts"].insert (parameter->getName (64) + " \"" + text + "\" [" + codePoints (charactersFontLacks (readoutFont, text)) + "]");

    int found = 0;
    for (const auto& [where, texts] : lacking)
    {
        std::cout << "  " << where << ":\n";
        for (const auto& text : texts)
            std::cout << "    " << text << "\n";
        found += (int) texts.size();
    }
    EXPECT_EQ (found, 0) << "texts with characters their fonts lack (listed above)";
}
} // namespace
