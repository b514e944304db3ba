// A gallery of all nine themes on the Xvfb desktop: one panel per registry
// entry, each with its own shared look, its title in Rajdhani and a few stock
// widgets drawn in the theme's colours. It leaves theme-gallery.png.
#include "support/GuiHarness.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/EmbeddedFonts.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// The look is declared ahead of the widgets, so it is built before them and destroyed after them.
// A widget moved above it would outlive the look it draws with.
class ThemePanel : public juce::Component
{
public:
    // The look's constructor takes an id, but an id does not identify an entry: two registry
    // entries share ThemeID::black. Black is therefore just a starting point, and applyTheme then
    // loads the entry itself.
    explicit ThemePanel (const ThemeEntry& entry) : look (ThemeID::black)
    {
        look.applyTheme (entry);
        setLookAndFeel (&look);

        title.setText (entry.displayName, juce::dontSendNotification);
        title.setFont (juce::Font (EmbeddedFonts::rajdhani, 20.0f, juce::Font::bold));
        title.setColour (juce::Label::textColourId, entry.basePalette.titleText);
        key.setText (entry.key, juce::dontSendNotification);
        key.setFont (juce::Font (EmbeddedFonts::rajdhani, 14.0f, juce::Font::plain));
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        knob.setValue (0.65);
        fader.setSliderStyle (juce::Slider::LinearHorizontal);
        fader.setTextBoxStyle (juce::Slider::TextBoxRight, false, 44, 20);
        fader.setValue (0.4);
        choice.addItemList ({ "Serial", "Parallel" }, 1);
        choice.setSelectedId (1);
        toggle.setButtonText ("Sync");
        toggle.setToggleState (true, juce::dontSendNotification);
        for (auto* c : std::initializer_list<juce::Component*> { &title, &key, &knob, &fader, &choice, &toggle, &field })
            addAndMakeVisible (c);
        field.setText ("Init"); // a text editor takes its text colour when the text goes in
    }

    // Detaches the look while it still exists; JUCE asserts when a look is destroyed with
    // components still pointing at it.
    ~ThemePanel() override { setLookAndFeel (nullptr); }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (findColour (juce::ResizableWindow::backgroundColourId));
        const auto& b = look.getBasePalette();
        const juce::Colour swatches[] { b.accent, b.panel, b.control, b.text, b.outline, b.accentAlt,
                                        b.series1, b.series2, b.series3, b.series4 };
        // In a 280 by 170 panel the strip starts at (12, 148) and is 256 px wide. Ten swatches get
        // 256 / 10 = 25 px each, drawn 23 px wide after the 1 px gap on both sides, and 6 px stay
        // free at the right.
        auto row = juce::Rectangle<int> (12, getHeight() - 22, getWidth() - 24, 12);
        const int width = row.getWidth() / (int) std::size (swatches);
        for (const auto& colour : swatches)
        {
            g.setColour (colour);
            g.fillRect (row.removeFromLeft (width).reduced (1, 0));
        }
        // The frame lies 8 px inside the panel, which leaves a margin of plain background where
        // the test samples its corner pixel.
        g.setColour (look.getSkinPalette().surface.outline);
        g.drawRect (getLocalBounds().reduced (8), 1);
    }

    void resized() override
    {
        title.setBounds (14, 12, getWidth() - 28, 24);
        key.setBounds (14, 34, getWidth() - 28, 18);
        knob.setBounds (14, 56, 56, 56);
        fader.setBounds (78, 58, getWidth() - 92, 22);
        choice.setBounds (78, 86, 110, 22);
        toggle.setBounds (196, 86, getWidth() - 210, 22);
        field.setBounds (14, 116, getWidth() - 28, 22);
    }

    CustomLookAndFeel look;
    juce::Label title, key;
    juce::Slider knob, fader;
    juce::ComboBox choice;
    juce::ToggleButton toggle;
    juce::TextEditor field;
};

TEST (ThemeGallery, ShowsEveryThemeInItsOwnColours)
{
    GuiHarness gui;
    const auto& registry = getThemeRegistry();
    constexpr int panelWidth = 280, panelHeight = 170;

    juce::Component gallery;
    gallery.setSize (panelWidth * 3, panelHeight * 3);
    std::vector<std::unique_ptr<ThemePanel>> panels;
    // Fills the grid row by row: entry 4 lands in column 1, row 1, at (280, 170). The gallery is
    // sized for three rows, so a tenth entry would fall below its bottom edge at y = 510.
    for (size_t i = 0; i < registry.size(); ++i)
    {
        panels.push_back (std::make_unique<ThemePanel> (registry[i]));
        panels.back()->setBounds ((int) (i % 3) * panelWidth, (int) (i / 3) * panelHeight, panelWidth, panelHeight);
        gallery.addAndMakeVisible (*panels.back());
    }
    gui.show (gallery, { 20, 20 });

    const auto shot = GuiHarness::snapshot (gallery);
    GuiHarness::save (shot, "theme-gallery.png");

    // One background per entry, in registry order. The fourth repeats the first because the
    // overlay entry carries the black theme's base palette.
    const juce::uint32 expectedCorner[] { 0xff12141a, 0xff10122a, 0xff0a0a0a, 0xff12141a, 0xff0e141a,
                                          0xff15101d, 0xff121416, 0xff05090e, 0xfff5f2ee };
    // Must stop the test on a mismatch, as the loops below index this array by registry position.
    ASSERT_EQ (registry.size(), std::size (expectedCorner));
    for (size_t i = 0; i < registry.size(); ++i)
    {
        const auto origin = panels[i]->getPosition();
        EXPECT_TRUE (pixelIs (shot, origin.x + 5, origin.y + 5, juce::Colour (expectedCorner[i]), 0)) << registry[i].key;
        // Compares typeface objects, not names, so a fallback font that merely reports the right
        // name would fail.
        EXPECT_EQ (panels[i]->title.getFont().getTypefacePtr().get(), EmbeddedFonts::typefaceFor (panels[i]->title.getFont()).get())
            << registry[i].key;
    }

    // The desktop shows the same: the window's own pixels agree with the software rendering.
    const auto captured = gui.captureWindow (gallery);
    ASSERT_TRUE (captured.isValid());
    for (size_t i = 0; i < registry.size(); ++i)
    {
        const auto origin = panels[i]->getPosition();
        // The window capture is allowed a difference of 2, while the snapshot had to match
        // exactly.
        EXPECT_TRUE (pixelIs (captured, origin.x + 5, origin.y + 5, juce::Colour (expectedCorner[i]), 2)) << registry[i].key;
    }
}
} // namespace
