// A gallery of every shared widget in the Pro theme on the Xvfb desktop,
// probed pixel by pixel, and a popup menu in the canonical look captured from
// its own X11 window. It leaves widget-gallery.png and widget-gallery-menu.png.
#include "support/GuiHarness.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/controls/LogoPanel.h"
#include "ui/controls/OmbrixDropdown.h"
#include "ui/help/FeatureHelpHotspot.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/lookandfeel/CanonicalMenuLookAndFeel.h"
#include "ui/lookandfeel/ChromeDrawing.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/EmbeddedFonts.h"
#include "ui/lookandfeel/ForgeLookAndFeel.h"
#include "ui/lookandfeel/GlyphLibrary.h"
#include "ui/lookandfeel/HexagonalToggleLookAndFeel.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/modulation/ModulatableKnob.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Forge;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// Draws everything with fixed coordinates that suit the 560 by 100 bounds Gallery::resized gives
// it: a panel and five buttons on top, a row of glyphs below. Moving or adding a cell means
// checking that it still fits, since a component clips its painting to its own bounds.
struct ChromeAndGlyphs : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        themePaletteFor (this);
        const auto accent = juce::Colour (0xff23b8e3);
        drawChromePanel (g, { 4.0f, 4.0f, 200.0f, 60.0f }, accent, true, 6.0f);
        const char* states[] { "idle", "hovered", "active", "pressed", "disabled" };
        // The column index picks the state, so the flags must stay in step with the names above: 1
        // is hovered, 2 active, 3 pressed, and 4 is the one drawn with the enabled flag off.
        // Column 0 has only the enabled flag and is the idle look.
        for (int i = 0; i < 5; ++i)
            drawChamferedChromeButton (g, { 214.0f + (float) i * 64.0f, 14.0f, 58.0f, 26.0f }, accent, i == 2, i == 1, i == 3, i != 4, 4.0f);
        for (int i = 0; i < 5; ++i)
        {
            g.setColour (juce::Colours::white.withAlpha (0.6f));
            g.setFont (juce::Font (EmbeddedFonts::rajdhani, 12.0f, juce::Font::plain));
            g.drawText (states[i], 214 + i * 64, 42, 58, 14, juce::Justification::centred);
        }
        // Ids start at -1, so the column is id + 1: id -1 is drawn at x 4 and id 23 at x 532,
        // ending at 552 within the 560 px width.
        for (int id = -1; id <= 23; ++id)
            drawGlyph (g, { 4.0f + (float) (id + 1) * 22.0f, 70.0f, 20.0f, 20.0f }, id, juce::Colour (0xffb87333), 1.0f, 0.0f);
    }
};

// A corner of the gallery with a look of its own. JUCE components without a look take their
// nearest parent's, so the group and the button draw in this one and not in the Pro look set on
// the gallery.
struct ForgeCorner : juce::Component
{
    ForgeCorner()
    {
        setLookAndFeel (&look);
        group.setText ("FORGE GROUP");
        button.setButtonText ("Mutate");
        addAndMakeVisible (group);
        addAndMakeVisible (button);
    }
    // The Component base is destroyed after the members, so without this it would still refer to
    // the look when the look goes, which JUCE asserts against.
    ~ForgeCorner() override { setLookAndFeel (nullptr); }

    void paint (juce::Graphics& g) override { g.fillAll (findColour (juce::ResizableWindow::backgroundColourId)); }
    void resized() override
    {
        group.setBounds (0, 0, getWidth(), getHeight());
        button.setBounds (10, 34, 90, 26);
    }

    // Declared before the widgets that draw with it: members are destroyed in reverse order, so
    // the look outlives them.
    ForgeLookAndFeel look;
    juce::GroupComponent group;
    juce::TextButton button;
};

// BubbleComponent asks getContentSize for the inner size while setPosition places the bubble, then
// hands that same size to paintContent. The text has to fit in 90 by 20.
struct GalleryBubble : juce::BubbleComponent
{
    void getContentSize (int& w, int& h) override
    {
        w = 90;
        h = 20;
    }
    void paintContent (juce::Graphics& g, int w, int h) override
    {
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font (EmbeddedFonts::rajdhani, 13.0f, juce::Font::plain));
        g.drawText ("Cutoff 2.4 kHz", 0, 0, w, h, juce::Justification::centred);
    }
};

/** The gallery is to its knobs what the editor is: the owner of the route index they show. */
class Gallery : public juce::Component, public KnobRouteSource
{
public:
    // The initialisers run in the order of the member declarations, so the looks, the clock and
    // the route index exist before the knobs. The body sets fixed values without notification, so
    // that slider, combo and toggle listeners are not told and each picture starts from the same
    // state.
    explicit Gallery (TarnwickAudioProcessor& p)
        : processor (p),
          look (ThemeID::pro),
          routeIndex (p.parameters),
          modKnob (p.parameters, 8, -1, "FILTER1_CUTOFF", "Cutoff", 0),
          dropKnob (p.parameters, 9, -1, "FILTER1_RESONANCE", "Resonance", 0),
          hotspot ("help.lfo", {})
    {
        setLookAndFeel (&look);
        // Setting the size calls resized at once, before the children are added. That works
        // because all members are already constructed and bounds can be set on a component without
        // a parent.
        setSize (900, 560);

        title.setText ("OMBRIX widget gallery: Pro", juce::dontSendNotification);
        title.setFont (juce::Font (EmbeddedFonts::rajdhani, 20.0f, juce::Font::bold));
        ownColourLabel.setText ("own colour label", juce::dontSendNotification);
        ownColourLabel.setColour (juce::Label::textColourId, juce::Colour (0xff50e080));

        // The value 0.25 is what the fill probes in the test count on: they look on both sides of
        // the quarter point of the bar.
        for (auto* s : { &horizontal, &vertical, &withBox })
        {
            s->setRange (0.0, 1.0);
            s->setValue (0.25, juce::dontSendNotification);
        }
        horizontal.setSliderStyle (juce::Slider::LinearHorizontal);
        horizontal.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        vertical.setSliderStyle (juce::Slider::LinearVertical);
        vertical.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        withBox.setSliderStyle (juce::Slider::LinearHorizontal);
        withBox.setTextBoxStyle (juce::Slider::TextBoxRight, false, 50, 20);

        for (auto* k : std::initializer_list<juce::Slider*> { &knob, &stepped, &disabledKnob, &modKnob, &dropKnob })
        {
            k->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
            k->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
            k->setRange (0.0, 1.0);
            k->setValue (0.65, juce::dontSendNotification);
        }
        // Replaces the 0.65 set in the loop. The two settings after it travel as component
        // properties, which other code can read from a plain juce::Slider without a subclass.
        stepped.setValue (0.5, juce::dontSendNotification);
        stepped.getProperties().set ("ombrixDiscreteSteps", 5);
        stepped.getProperties().set ("ombrixQuietDetentCrown", true);
        disabledKnob.setEnabled (false);
        modKnob.setValue (0.35, juce::dontSendNotification);
        // Puts the knob in its drag-hover state without a drag under way, so a still picture can
        // show it.
        dropKnob.setDragHover (true);

        toggleOn.setButtonText ("Sync");
        toggleOn.setToggleState (true, juce::dontSendNotification);
        toggleOff.setButtonText ("Retrig");
        group.setText ("Envelope");
        // OmbrixDropdown is handled as a plain ComboBox here. Item ids start at 1 because JUCE
        // keeps 0 for "nothing selected", so id 1 selects "Serial".
        for (auto* box : std::initializer_list<juce::ComboBox*> { &combo, &dropdown })
        {
            box->addItemList ({ "Serial", "Parallel", "Split" }, 1);
            box->setSelectedId (1, juce::dontSendNotification);
        }
        field.setText ("Init");

        // A look set on the component itself wins over the one inherited from the gallery. Each
        // component given one here, and the iconic button below, must also be in the destructor's
        // list.
        for (auto* t : { &hexVa, &hexWt, &hexForge })
            t->setLookAndFeel (&hexLook);
        hexVa.setButtonText ("VA");
        hexWt.setButtonText ("WT");
        hexForge.setButtonText ("FORGE");
        hexWt.setToggleState (true, juce::dontSendNotification);
        iconic.setLookAndFeel (&iconicLook);
        hotspot.setVisible (true);

        for (auto* c : std::initializer_list<juce::Component*> { &title, &ownColourLabel, &horizontal, &vertical, &withBox, &knob, &stepped,
                                                                 &disabledKnob, &modKnob, &dropKnob, &toggleOn, &toggleOff, &group, &combo,
                                                                 &dropdown, &field, &hexVa, &hexWt, &hexForge, &iconic, &hotspot, &logo,
                                                                 &chrome, &forge })
            addAndMakeVisible (c);
        // addChildComponent leaves the visibility as it is, and resized has already made the
        // bubble visible. Added last, it lies in front of the other children where they overlap.
        addChildComponent (bubble);
    }

    // The looks are members and the Component base outlives them, so the gallery must let go of
    // its look here, while the look still exists. The buttons with looks of their own are released
    // first in the same way.
    ~Gallery() override
    {
        for (auto* c : std::initializer_list<juce::Component*> { &hexVa, &hexWt, &hexForge, &iconic })
            c->setLookAndFeel (nullptr);
        setLookAndFeel (nullptr);
    }

    void paint (juce::Graphics& g) override { g.fillAll (findColour (juce::ResizableWindow::backgroundColourId)); }

    // Fixed positions for a 900 by 560 gallery. The test takes most of its probe points from these
    // bounds, but its background probe at (4, 4) needs that corner to stay free of widgets.
    void resized() override
    {
        title.setBounds (16, 8, 400, 28);
        ownColourLabel.setBounds (430, 12, 160, 22);
        horizontal.setBounds (16, 48, 240, 24);
        withBox.setBounds (16, 80, 240, 24);
        vertical.setBounds (272, 44, 24, 120);
        knob.setBounds (312, 44, 64, 64);
        stepped.setBounds (384, 44, 64, 64);
        disabledKnob.setBounds (456, 44, 64, 64);
        modKnob.setBounds (530, 40, 90, 90);
        dropKnob.setBounds (630, 40, 90, 90);
        toggleOn.setBounds (16, 120, 110, 24);
        toggleOff.setBounds (136, 120, 110, 24);
        group.setBounds (16, 156, 240, 90);
        combo.setBounds (312, 140, 150, 24);
        dropdown.setBounds (470, 140, 150, 24);
        field.setBounds (312, 176, 150, 24);
        hexVa.setBounds (16, 262, 40, 30);
        hexWt.setBounds (60, 262, 40, 30);
        hexForge.setBounds (104, 262, 40, 30);
        iconic.setBounds (152, 262, 40, 30);
        hotspot.setBounds (204, 264, 24, 24);
        logo.setBounds (640, 150, 240, 60);
        chrome.setBounds (300, 230, 560, 100);
        forge.setBounds (16, 340, 260, 80);
        // The allowed side has to be set before setPosition, which uses it to choose where the
        // bubble goes. The bubble sits above the point (540, 240) and points down at it.
        bubble.setAllowedPlacement (juce::BubbleComponent::above);
        bubble.setPosition (juce::Point<int> (540, 240), 8);
        bubble.setVisible (true);
    }

    TarnwickAudioProcessor& processor;
    CustomLookAndFeel look;
    HexagonalToggleLookAndFeel hexLook;
    IconicHexLookAndFeel iconicLook;
    // Bundles the gallery's own route index and clock with the processor for the knobs. Both
    // members are declared before the knobs, so they are still there while the knobs are
    // destroyed.
    KnobServices getKnobServices() override { return knobServicesOf (processor, routeIndex, *this, activity); }

    ActivityClock activity;
    ModulationManager routeIndex;
    juce::Label title, ownColourLabel;
    juce::Slider horizontal, vertical, withBox, knob, stepped, disabledKnob;
    ModulatableKnob modKnob, dropKnob;
    juce::ToggleButton toggleOn, toggleOff;
    juce::GroupComponent group;
    juce::ComboBox combo;
    OmbrixDropdown dropdown;
    juce::TextEditor field;
    juce::ToggleButton hexVa, hexWt, hexForge;
    juce::TextButton iconic;
    FeatureHelpHotspot hotspot;
    LogoPanel logo;
    ChromeAndGlyphs chrome;
    ForgeCorner forge;
    GalleryBubble bubble;
};

// The look reports the bar relative to the slider, so the slider's position is added to get
// gallery coordinates, which are also the snapshot's pixels. This holds only for direct children
// of the gallery: a bar starting at x 0 in a slider placed at 16 is found at 16.
juce::Rectangle<int> barOf (juce::Slider& slider)
{
    return slider.getLookAndFeel().getSliderLayout (slider).sliderBounds + slider.getPosition();
}

TEST (WidgetGallery, ShowsEverySharedWidgetInTheProTheme)
{
    GuiHarness gui;
    // Three routes on the cutoff knob: a bipolar LFO, a macro and a velocity route (a preview band).
    TarnwickAudioProcessor processor;
    auto& routes = processor.getModulationRoutes();
    for (auto [source, depth] : { std::pair { 1, 0.5f }, std::pair { 17, -0.6f }, std::pair { 13, 0.3f } })
    {
        // The target (8, -1, "FILTER1_CUTOFF") must be the same as the one modKnob is built with,
        // or the routes would not belong to that knob. The returned slot counts from 0 and the
        // parameter ids from 1, so slot 0 is "MOD1_DEPTH".
        const auto slot = routes.setModulationRoute (source, 8, -1, "FILTER1_CUTOFF", "Cutoff");
        auto* amount = processor.parameters.getParameter ("MOD" + juce::String (slot + 1) + "_DEPTH");
        // The host-side value runs from 0 to 1, so a signed depth such as -0.6 is first mapped
        // through the parameter's own range.
        amount->setValueNotifyingHost (amount->convertTo0to1 (depth));
    }
    processor.parameters.getParameter ("LFO1_BIPOLAR")->setValueNotifyingHost (1.0f);
    // Built after the routes are in place, and declared after the processor it refers to, so it is
    // destroyed before it.
    Gallery gallery (processor);
    gui.show (gallery, { 20, 20 });

    const auto shot = GuiHarness::snapshot (gallery);
    GuiHarness::save (shot, "widget-gallery.png");

    const auto& pro = gallery.look.getBasePalette();
    // This point lies in the margin left of and above the title, where only the gallery's fill is
    // drawn, so the colour must match exactly.
    EXPECT_TRUE (pixelIs (shot, 4, 4, pro.background, 0));

    // A toggle that is on is filled with the accent darkened by 0.3.
    EXPECT_TRUE (pixelIs (shot, gallery.toggleOn.getX() + 4, gallery.toggleOn.getBounds().getCentreY(), pro.accent.darker (0.3f), 1));
    // The probes that expect a mismatch use a wider tolerance than those that expect a match: the
    // toggle that is off must differ clearly, not by a rounding step.
    EXPECT_FALSE (pixelIs (shot, gallery.toggleOff.getX() + 4, gallery.toggleOff.getBounds().getCentreY(), pro.accent.darker (0.3f), 8));

    // The 24 px combo's label sits at (6, 0, w - 24, 24).
    for (auto* box : std::initializer_list<juce::ComboBox*> { &gallery.combo, &gallery.dropdown })
    {
        // ComboBox does not expose its label, so it is looked up among the children. For these 150
        // px boxes the expected label is 126 px wide.
        juce::Label* label = nullptr;
        for (auto* child : box->getChildren())
            if (auto* l = dynamic_cast<juce::Label*> (child))
                label = l;
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (6, 0, box->getWidth() - 24, 24));
    }

    // Sliders at 0.25 fill a quarter of their bar along their own axis.
    const auto track = gallery.horizontal.findColour (juce::Slider::trackColourId);
    const auto h = barOf (gallery.horizontal);
    const auto hCy = h.getCentreY();
    // The probes stand 3 px either side of the quarter point to keep clear of a blended edge. For
    // a bar 240 px wide starting at 16 the fill ends at 76, so 73 must show the track colour and
    // 79 must not.
    EXPECT_TRUE (pixelIs (shot, h.getX() + h.getWidth() / 4 - 3, hCy, track, 2));
    EXPECT_FALSE (pixelIs (shot, h.getX() + h.getWidth() / 4 + 3, hCy, track, 8));
    const auto v = barOf (gallery.vertical);
    const auto vCx = v.getCentreX();
    // This bar fills from the bottom while y grows downwards, so the signs swap. With the bottom
    // at 164 and a height of 120 the edge is at 134: 137 is filled and 131 is not.
    EXPECT_TRUE (pixelIs (shot, vCx, v.getBottom() - v.getHeight() / 4 + 3, track, 2));
    EXPECT_FALSE (pixelIs (shot, vCx, v.getBottom() - v.getHeight() / 4 - 3, track, 8));

    // The label's own colour wins over the look's label colour.
    bool ownColourSeen = false;
    // Where the strokes fall depends on the font, so the whole label is searched, and one pixel
    // close to the colour is enough.
    for (int x = gallery.ownColourLabel.getX(); x < gallery.ownColourLabel.getRight(); ++x)
        for (int y = gallery.ownColourLabel.getY(); y < gallery.ownColourLabel.getBottom(); ++y)
            ownColourSeen = ownColourSeen || coloursMatch (shot.getPixelAt (x, y), juce::Colour (0xff50e080), 6);
    EXPECT_TRUE (ownColourSeen);

    // The desktop shows the same as the software rendering.
    const auto captured = gui.captureWindow (gallery);
    ASSERT_TRUE (captured.isValid());
    EXPECT_TRUE (pixelIs (captured, gallery.toggleOn.getX() + 4, gallery.toggleOn.getBounds().getCentreY(), pro.accent.darker (0.3f), 2));
}

/** Shows the menu from the anchor, highlights its first item and captures the menu's own
    window; an invalid image when the menu went away first (a popup menu closes itself
    when another program on the display takes the keyboard focus). */
juce::Image captureHoveredMenu (GuiHarness& gui, juce::Component& anchor, juce::PopupMenu& menu, juce::Rectangle<int>& hoveredItem)
{
    GuiHarness::takeFocus (anchor);

    // showMenuAsync returns no window, so the menu's window is recognised as the one missing from
    // this list. The list must be taken before the menu is shown.
    const auto before = GuiHarness::desktopWindows();
    const auto newWindow = [&before]() -> juce::Component*
    {
        for (auto* w : GuiHarness::desktopWindows())
            if (std::find (before.begin(), before.end(), w) == before.end())
                return w;
        return nullptr;
    };
    // The call returns at once and the window appears while messages are pumped, hence the wait of
    // up to 1000 ms. If none appears, an invalid image tells the caller to try again.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&anchor).withMinimumWidth (180));
    if (! GuiHarness::pumpUntil ([&]
                                 { return newWindow() != nullptr; },
                                 1000))
        return {};
    // The menu can delete its window during any pump, so a plain pointer could dangle. The
    // SafePointer turns null instead and is checked after each pump before it is used.
    juce::Component::SafePointer<juce::Component> window (newWindow());
    GuiHarness::pump (40);
    if (window == nullptr)
        return {};

    // The first item below the section header.
    juce::Component* firstItem = nullptr;
    // Takes the first child that starts more than 10 px down and is taller than 12 px; a header at
    // the very top fails the first condition. Both limits depend on the row sizes the menu look
    // gives.
    for (auto* child : window->getChildren())
        if (firstItem == nullptr && child->getY() > 10 && child->getHeight() > 12)
            firstItem = child;
    if (firstItem == nullptr)
        return {};
    // Copied now because the item may be gone after the next pump. The bounds are relative to the
    // menu window, so they serve directly as pixel positions in its captured image.
    hoveredItem = firstItem->getBounds();
    // Highlight it from the keyboard, as a user would with the down key: the header is
    // skipped. (The pointer is left alone; it belongs to the whole display.)
    gui.keyPress (*window, juce::KeyPress (juce::KeyPress::downKey));
    GuiHarness::pump (60);
    if (window == nullptr)
        return {};
    auto shot = gui.captureWindow (*window);
    // Read before the menu is dismissed, since the pointer would turn null afterwards anyway. If
    // the window went away during the capture, the picture cannot be relied on and is dropped. The
    // last pump lets the closed menu disappear before another attempt starts.
    const bool stillShown = window != nullptr;
    juce::PopupMenu::dismissAllActiveMenus();
    GuiHarness::pump (40);
    return stillShown ? shot : juce::Image();
}

TEST (WidgetGallery, APopupMenuDrawsInTheCanonicalLookOnItsOwnWindow)
{
    GuiHarness gui;
    juce::Component anchor;
    anchor.setSize (200, 40);
    gui.show (anchor, { 40, 40 });

    // Declared before the menu that uses it, so it is destroyed after it.
    CanonicalMenuLookAndFeel menuLook; // the colours of "ombrix.black", as an editor's own menu look starts
    juce::PopupMenu menu;
    menu.setLookAndFeel (&menuLook);
    menu.addSectionHeader ("filters");
    menu.addItem (1, "Low pass");
    // The two flags are enabled and ticked, so the picture also holds a ticked row.
    menu.addItem (2, "High pass", true, true);
    menu.addSeparator();
    menu.addItem (3, "Band pass");

    juce::Image shot;
    juce::Rectangle<int> item;
    // An attempt fails when the menu closes early, so up to ten are made, stopping at the first
    // valid image. The item bounds then come from the same attempt as the picture.
    for (int attempt = 0; attempt < 10 && ! shot.isValid(); ++attempt)
        shot = captureHoveredMenu (gui, anchor, menu, item);
    ASSERT_TRUE (shot.isValid()) << "the menu never stayed up long enough to be captured";
    GuiHarness::save (shot, "widget-gallery-menu.png");

    // Half the height stays clear of the window's top and bottom edges. Columns 0 and 1 must be
    // the bar's colour, and column 2 must be far from it, with a tolerance of 40, so a blended
    // third column close to that colour would fail too.
    const int midY = shot.getHeight() / 2;
    EXPECT_TRUE (pixelIs (shot, 0, midY, juce::Colour (0xffd86a00), 2)) << "accent bar";
    EXPECT_TRUE (pixelIs (shot, 1, midY, juce::Colour (0xffd86a00), 2)) << "accent bar";
    EXPECT_FALSE (pixelIs (shot, 2, midY, juce::Colour (0xffd86a00), 40)) << "the bar is 2 px wide";
    EXPECT_TRUE (pixelIs (shot, shot.getWidth() - 12, shot.getHeight() - 4, juce::Colour (0xff111317), 2)) << "background";
    // Five pixels into the item is past the 2 px accent bar, so the probe reads the row's fill. It
    // fails if the down key did not highlight this item.
    EXPECT_TRUE (pixelIs (shot, item.getX() + 5, item.getCentreY(), juce::Colour (0xff145077), 2)) << "highlighted fill";
}
} // namespace
