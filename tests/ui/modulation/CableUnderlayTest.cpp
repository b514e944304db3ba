// What lies beneath the living cables, kept: a repaint the cables alone ask
// for lays the kept pixels back under the new cables, with the pixels of a
// whole repaint and without painting the cards beneath; a change beneath
// a cable (a card repainted, moved or hidden, the editor's own background)
// shows through; content that is scaled, or whose parent no longer tells of
// its repaints, keeps nothing and paints as before.
#include "ui/modulation/CableUnderlay.h"

#include "support/ImageDifference.h"
#include "support/RepaintRecorder.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

struct Card : juce::Component
{
    juce::Colour colour { 0xff3355aa };
    int paints = 0;
    void paint (juce::Graphics& g) override
    {
        ++paints;
        g.fillAll (colour);
        g.setColour (juce::Colours::white.withAlpha (0.5f));
        g.drawEllipse (getLocalBounds().toFloat().reduced (3.0f), 1.5f);
    }
};

/** Stands for the editor: its background, the content with two cards, a cable over all. */
struct Editor : juce::Component
{
    juce::Colour background { 0xff101214 };
    juce::Component content;
    Card low, high;
    juce::Colour cable { 0x80ff4500 };
    const juce::Rectangle<float> cableArea { 40.5f, 30.25f, 160.0f, 60.0f };

    Editor()
    {
        setSize (240, 160);
        content.setBounds (getLocalBounds());
        addAndMakeVisible (content);
        low.setBounds (20, 20, 80, 60);
        high.setBounds (110, 50, 100, 80);
        content.addAndMakeVisible (low);
        content.addAndMakeVisible (high);
    }
    /** With a margin, as the cables' own covers have: the edges of a repaint change a stroke
        that crosses them by a level here and there. */
    juce::Rectangle<int> cableCover() const { return cableArea.getSmallestIntegerContainer().expanded (4); }
    void paint (juce::Graphics& g) override { g.fillAll (background); }
    void paintOverChildren (juce::Graphics& g) override
    {
        g.setColour (cable);
        g.fillEllipse (cableArea);
    }
};

/** Stands for the window (on the desktop, where moves and hides repaint): paints the areas asked
    for into the picture it keeps, as the peer does. */
struct Screen : juce::Component
{
    Editor editor;
    juce::Image picture { juce::Image::ARGB, 240, 160, true };
    RepaintRecorder& repaints;

    Screen() : repaints (RepaintRecorder::install (*this))
    {
        setSize (240, 160);
        addAndMakeVisible (editor);
        addToDesktop (0);
        setVisible (true);
    }
    ~Screen() override { removeFromDesktop(); }
    void frame()
    {
        juce::RectangleList<int> region;
        for (const auto& area : repaints.getAreas())
            region.add (area);
        repaints.clear();
        for (const auto& r : region)
            picture.clear (r);
        juce::LowLevelGraphicsSoftwareRenderer context (picture, {}, region);
        juce::Graphics g (context);
        paintEntireComponent (g, true);
    }
};

juce::Image wholeRepaintOf (Screen& screen)
{
    juce::Image image (juce::Image::ARGB, screen.getWidth(), screen.getHeight(), true);
    juce::Graphics g (image);
    screen.paintEntireComponent (g, true);
    return image;
}

/** The same screen twice: one keeps what lies beneath its cable, the other is painted whole. */
struct Twins
{
    Screen kept, plain;
    std::shared_ptr<CableUnderlay> underlay = CableUnderlay::install (kept.editor, kept.editor.content);

    void both (const std::function<void (Editor&)>& change)
    {
        change (kept.editor);
        change (plain.editor);
    }
    /** A tick of the pulsing cable: a new colour, and a repaint for the cable alone. */
    void pulse (juce::uint8 alpha)
    {
        both ([alpha] (Editor& e)
              { e.cable = e.cable.withAlpha (alpha); });
        const juce::RectangleList<int> cover (kept.editor.cableCover());
        underlay->repaintForCables (kept.editor, cover, cover);
        plain.editor.repaint (cover.getBounds());
    }
    void start()
    {
        pulse (0x60);
        kept.repaint();
        plain.repaint();
        frame();
    }
    void frame()
    {
        kept.frame();
        plain.frame();
    }
    void expectSamePixels (const char* what)
    {
        const auto difference = compareImages (kept.picture, wholeRepaintOf (plain));
        EXPECT_EQ (difference.differing, 0) << what << ": " << difference.describe();
    }
    /** For what is painted, not laid back: the same areas repainted without the underlay. */
    void expectPixelsOfTheSameRepaints (const char* what)
    {
        const auto difference = compareImages (kept.picture, plain.picture);
        EXPECT_EQ (difference.differing, 0) << what << ": " << difference.describe();
    }
};
} // namespace

TEST (CableUnderlay, ACableTickLaysTheKeptPixelsBackWithTheWholeRepaintsPixels)
{
    Twins twins;
    twins.start();
    const auto cover = twins.kept.editor.cableCover();
    ASSERT_TRUE (twins.underlay->getKeptArea().containsRectangle (cover));
    twins.expectSamePixels ("the first paint");

    const auto paints = twins.kept.editor.low.paints + twins.kept.editor.high.paints;
    for (const juce::uint8 alpha : { 0x70, 0x9a, 0x31, 0x70 })
    {
        twins.pulse (alpha);
        twins.frame();
        twins.expectSamePixels ("a pulse of the cable");
    }
    EXPECT_EQ (twins.kept.editor.low.paints + twins.kept.editor.high.paints, paints)
        << "the cards beneath a pulsing cable are not painted again";
    EXPECT_TRUE (twins.underlay->getKeptArea().containsRectangle (cover));
}

TEST (CableUnderlay, AChangeBeneathACableShowsThrough)
{
    struct Change
    {
        const char* what;
        std::function<void (Editor&)> apply;
    };
    const Change changes[] = {
        { "a card beneath repaints in another colour", [] (Editor& e)
          {
              e.low.colour = juce::Colour (0xffaa2211);
              e.low.repaint();
          } },
        { "a card moves", [] (Editor& e)
          { e.high.setTopLeftPosition (120, 60); } },
        { "a card is hidden", [] (Editor& e)
          { e.low.setVisible (false); } },
        { "a card is brought to the front", [] (Editor& e)
          { e.low.toFront (false); } },
        { "the editor's own background changes", [] (Editor& e)
          {
              e.background = juce::Colour (0xff202a30);
              e.repaint();
          } },
        { "the content repaints whole", [] (Editor& e)
          {
              e.low.colour = juce::Colour (0xff11aa22);
              e.content.repaint();
          } },
    };
    for (const auto& change : changes)
    {
        Twins twins;
        twins.start();
        twins.pulse (0x88);
        twins.frame();

        twins.both (change.apply);
        twins.pulse (0x99);
        twins.frame();
        twins.expectSamePixels (change.what);

        // And the next pulse lays back what the change left.
        twins.pulse (0x42);
        twins.frame();
        twins.expectSamePixels (change.what);
    }
}

TEST (CableUnderlay, ScaledContentKeepsNothingAndPaintsAsBefore)
{
    Twins twins;
    twins.both ([] (Editor& e)
                { e.content.setTransform (juce::AffineTransform::scale (1.25f)); });
    twins.start();
    const auto paints = twins.kept.editor.low.paints;
    twins.pulse (0x77);
    twins.frame();
    twins.expectPixelsOfTheSameRepaints ("a pulse over scaled content");
    EXPECT_TRUE (twins.underlay->getKeptArea().isEmpty());
    EXPECT_GT (twins.kept.editor.low.paints, paints) << "what lies beneath is painted again";
}

TEST (CableUnderlay, WithItsWatchOnTheEditorReplacedNothingIsLaidBack)
{
    Twins twins;
    twins.start();
    twins.kept.editor.setCachedComponentImage (nullptr); // which repaints the editor
    twins.plain.editor.repaint();
    // Unseen now: a change beneath the cable must not be covered by what was kept.
    twins.both ([] (Editor& e)
                {
                    e.low.colour = juce::Colour (0xffaa2211);
                    e.low.repaint(); });
    twins.pulse (0x99);
    twins.frame();
    twins.expectPixelsOfTheSameRepaints ("a card beneath repainted");
    EXPECT_TRUE (twins.underlay->getKeptArea().isEmpty());
}

TEST (CableUnderlay, HiddenCablesLetTheKeptPixelsGo)
{
    Twins twins;
    twins.start();
    ASSERT_FALSE (twins.underlay->getKeptArea().isEmpty());
    // The cables hidden: their last cover is repainted, nothing is kept beneath them any more.
    const auto cover = twins.kept.editor.cableCover();
    twins.underlay->repaintForCables (twins.kept.editor, juce::RectangleList<int> (cover), {});
    twins.plain.editor.repaint (cover);
    twins.both ([] (Editor& e)
                { e.cable = juce::Colours::transparentBlack; });
    twins.frame();
    twins.expectPixelsOfTheSameRepaints ("the cable hidden");
    EXPECT_TRUE (twins.underlay->getKeptArea().isEmpty());
}

TEST (CableUnderlay, AViewBeneathThatRepaintsOnEveryTickIsPaintedAsAlwaysAndKeptOnceStill)
{
    Twins twins;
    twins.start();
    auto& editor = twins.kept.editor;
    const auto highPaints = editor.high.paints;
    for (const juce::uint8 alpha : { 0x50, 0x60, 0x70 })
    {
        twins.both ([alpha] (Editor& e)
                    {
                        e.low.colour = juce::Colour ((juce::uint8) 0x33, alpha, (juce::uint8) 0xaa);
                        e.low.repaint(); });
        const auto lowPaints = editor.low.paints;
        twins.pulse (alpha);
        twins.frame();
        twins.expectSamePixels ("a card beneath repainting on every tick");
        EXPECT_EQ (editor.low.paints, lowPaints + 1);
    }
    EXPECT_EQ (editor.high.paints, highPaints) << "the still card beside it is laid back, not painted again";

    // Still again: the next tick keeps the card, the one after lays it back.
    twins.pulse (0x42);
    twins.frame();
    twins.expectSamePixels ("the card still again");
    const auto lowPaints = editor.low.paints;
    twins.pulse (0x43);
    twins.frame();
    twins.expectSamePixels ("the card kept");
    EXPECT_EQ (editor.low.paints, lowPaints);
    EXPECT_TRUE (twins.underlay->getKeptArea().containsRectangle (editor.cableCover()));
}
