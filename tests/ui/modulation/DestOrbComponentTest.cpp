// The destination orbs: the glyph a name gives, the look a route count
// gives, sources dropped on them becoming routes (and nothing else doing
// so), and their own drag carrying the destination.
#include "ui/modulation/DestOrbComponent.h"

#include "processor/TarnwickAudioProcessor.h"
#include "support/GuiHarness.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/modulation/SourceOrbFactory.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

/** A source orb beside a destination orb in a window that runs drags. */
struct DropWindow : juce::Component, juce::DragAndDropContainer
{
    // The source's centre lies at (32, 40) in the window and the destination's at (150, 40), so a
    // drag between them is a level line of 118 px.
    DropWindow (TarnwickAudioProcessor& processor, int destinationId)
        : source (makeSourceOrb (processor.parameters, 1, nullptr)),
          destination (processor.getModulationRoutes(), destinationId, "C1", "Cutoff 1", juce::Colour (0xffff8800))
    {
        setLookAndFeel (&look);
        setSize (200, 80);
        source->setBounds (10, 18, 44, 44);
        destination.setBounds (130, 20, 40, 40);
        addAndMakeVisible (*source);
        addAndMakeVisible (destination);
    }
    // The look is a member and goes before the Component base does, so the window has to let go of
    // it first.
    ~DropWindow() override { setLookAndFeel (nullptr); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

    // Declared before the orbs, so it is destroyed after them and they have a valid look to the
    // end.
    CustomLookAndFeel look { ThemeID::black };
    std::unique_ptr<SourceOrb> source;
    DestOrbComponent destination;
};

// GoogleTest builds a new fixture for each test, so the slots one test fills are not seen by the
// next.
class DestOrbs : public ::testing::Test
{
protected:
    // The value is normalised to 0..1, which is why a depth of 0 reads as 0.5. The id must exist,
    // as getParameter gives null for an unknown one.
    float slotValue (const juce::String& id) { return processor.parameters.getParameter (id)->getValue(); }
    int slotChoice (const juce::String& id)
    {
        // The cast to a reference throws for a parameter that is not a choice, which fails the
        // test instead of giving a wrong index.
        return dynamic_cast<juce::AudioParameterChoice&> (*processor.parameters.getParameter (id)).getIndex();
    }
    // The whole parameter tree as text, so comparing two of these shows a write to any parameter,
    // not just to the slots a test thinks of.
    juce::String routeState() { return processor.parameters.copyState().toXmlString(); }

    TarnwickAudioProcessor processor;
    GuiHarness gui;
};
} // namespace

TEST_F (DestOrbs, TheGlyphComesFromTheFirstWordGroupTheNameContains)
{
    struct Case
    {
        const char *code, *name;
        int glyph;
    };
    // A shared word need not decide: both Amp names differ, 3 for Attack and 5 for Sustain. Reverb
    // Size, Fine Tune and Chorus Rate have no word in common and still share 23.
    const Case cases[] {
        { "L1", "Osc1 Level", 0 },
        { "AA", "Amp Attack", 3 },
        { "AS", "Amp Sustain", 5 },
        { "C1", "Cutoff 1", 2 },
        { "M1", "Macro 1", 6 },
        { "RS", "Reverb Size", 23 },
        { "FN", "Fine Tune", 23 },
        { "DF", "Delay Feedback", 4 },
        { "CR", "Chorus Rate", 23 },
    };
    for (const auto& c : cases)
    {
        // The destination id stays 1 throughout, so a different glyph can come from the code and
        // name alone.
        DestOrbComponent orb (processor.getModulationRoutes(), 1, c.code, c.name, juce::Colours::orange);
        EXPECT_EQ (orb.classifyGlyph(), c.glyph) << c.code << " " << c.name;
    }
}

TEST_F (DestOrbs, RoutesLightTheRingAndGrowSixPetals)
{
    DropWindow window (processor, 8);
    auto& orb = window.destination;

    auto look = orb.describeLook();
    EXPECT_EQ (look.state, DestOrbComponent::State::Idle);
    EXPECT_FLOAT_EQ (look.ringAlpha, 0.35f);
    EXPECT_EQ (look.petals, 0);

    // The count is set by hand and no route is written; describeLook works from the field at each
    // call, so the next look is already the connected one.
    orb.routeCount = 2;
    look = orb.describeLook();
    EXPECT_EQ (look.state, DestOrbComponent::State::Connected);
    EXPECT_FLOAT_EQ (look.ringAlpha, 0.98f);
    EXPECT_EQ (look.petals, 6);

    // The two looks differ on screen, and labels replace the glyph.
    const auto connected = GuiHarness::snapshot (orb);
    orb.routeCount = 0;
    const auto idle = GuiHarness::snapshot (orb);
    orb.showLabel = true;
    const auto labelled = GuiHarness::snapshot (orb);
    // The orb is 40 px wide, so (20, 4) is on its vertical middle line, 16 px above the centre.
    EXPECT_GT (connected.getPixelAt (20, 4).getBrightness(), idle.getPixelAt (20, 4).getBrightness());
    GuiHarness::save (connected, "dest-orb-connected.png");
    GuiHarness::save (labelled, "dest-orb-label.png");
}

TEST_F (DestOrbs, ASourceDroppedOnTheOrbBecomesARouteToItsDestination)
{
    DropWindow window (processor, 8);
    gui.show (window);
    auto& source = *window.source;
    const juce::Point<float> core { 22.0f, 22.0f };
    // Mouse positions are given in the source's own coordinates: the destination's centre (150,
    // 40) less the source's corner (10, 18) gives (140, 22).
    const auto target = window.destination.getBounds().getCentre().toFloat() - source.getPosition().toFloat();

    gui.mouseDown (source, core);
    // Ten moves of 11.8 px each, from x = 22 to x = 140, so the drag starts on the way and has
    // reached the target before the button is let go.
    for (int i = 1; i <= 10; ++i)
        gui.mouseDrag (source, core + (target - core) * ((float) i / 10.0f));
    ASSERT_TRUE (window.isDragAndDropActive());
    GuiHarness::pump (50);
    gui.mouseUp (source, target);
    // The slots are read once the container has finished the drag, as its end may come after the
    // mouse-up itself.
    GuiHarness::pumpUntil ([&]
                           { return ! window.isDragAndDropActive(); });

    EXPECT_EQ (slotChoice ("MOD1_SRC"), 1);
    EXPECT_EQ (slotChoice ("MOD1_DST"), 8);
    EXPECT_NEAR (slotValue ("MOD1_DEPTH"), 0.5f, 1.0e-6f) << "depth 0";
    // The second slot is still empty, so one drop made one route and not two.
    EXPECT_EQ (slotChoice ("MOD2_SRC"), 0);
}

TEST_F (DestOrbs, AnythingButASourceIdIsRefusedAndWritesNothing)
{
    DropWindow window (processor, 8);
    auto& orb = window.destination;
    // Taken after the window is built, so anything its construction might write is not blamed on
    // the drops.
    const auto before = routeState();

    juce::DynamicObject::Ptr slotObject = new juce::DynamicObject();
    slotObject->setProperty ("type", "synapse_slot");
    slotObject->setProperty ("slotIndex", 4);
    juce::DynamicObject::Ptr destinationObject = new juce::DynamicObject();
    destinationObject->setProperty ("kind", "destination");
    destinationObject->setProperty ("destId", 15);

    // Integers outside the source ids (0, 26, -3 and a huge one), then values of another type:
    // text, a double, objects and an empty var. Both "1" and 1.0 would convert to a valid id, so
    // the type itself has to be checked. The last object has the shape a destination orb's own
    // drag carries.
    for (const auto& description : { juce::var (0), juce::var (26), juce::var (-3), juce::var (1 << 30), juce::var ("1"),
                                     juce::var (1.0), juce::var (slotObject.get()), juce::var (destinationObject.get()), juce::var() })
    {
        // A container asks isInterestedInDragSource before it drops; calling itemDropped directly
        // shows that the drop checks the description for itself.
        const juce::DragAndDropTarget::SourceDetails details (description, nullptr, {});
        orb.itemDropped (details);
    }
    EXPECT_FALSE (orb.isInterestedInDragSource ({ juce::var ("1"), nullptr, {} }));
    EXPECT_FALSE (orb.isInterestedInDragSource ({ juce::var (destinationObject.get()), nullptr, {} }));
    EXPECT_TRUE (orb.isInterestedInDragSource ({ juce::var (3), nullptr, {} }));
    EXPECT_EQ (routeState(), before);
}

TEST_F (DestOrbs, DraggingAnOrbCarriesItsDestinationAfterThreePixels)
{
    DropWindow window (processor, 15);
    gui.show (window);
    auto& orb = window.destination;
    const juce::Point<float> centre { 20.0f, 20.0f };

    gui.mouseDown (orb, centre);
    // Exactly 3 px from the press is still no drag; the next move, to 4 px, starts it.
    gui.mouseDrag (orb, centre + juce::Point<float> (0.0f, 3.0f));
    EXPECT_FALSE (window.isDragAndDropActive());
    gui.mouseDrag (orb, centre + juce::Point<float> (0.0f, 4.0f));
    ASSERT_TRUE (window.isDragAndDropActive());
    const auto description = window.getCurrentDragDescription();
    EXPECT_EQ (description.getProperty ("kind", {}).toString(), "destination");
    // The id must travel as an integer, and it is the 15 the window was built with.
    EXPECT_TRUE (description.getProperty ("destId", {}).isInt());
    EXPECT_EQ ((int) description.getProperty ("destId", {}), 15);
    EXPECT_EQ (orb.describeLook().state, DestOrbComponent::State::Dragging);
    gui.mouseUp (orb, centre + juce::Point<float> (0.0f, 4.0f));
    GuiHarness::pumpUntil ([&]
                           { return ! window.isDragAndDropActive(); });
    EXPECT_NE (orb.describeLook().state, DestOrbComponent::State::Dragging);
}

TEST_F (DestOrbs, BreathingInVisibleStepsStaysWithinFourLevelsOfTheExactPhase)
{
    struct Case
    {
        const char* name;
        int routes;
        bool hot, labelled;
    };
    const Case cases[] {
        { "idle", 0, false, false },
        { "hot", 0, true, false },
        { "labelled", 0, false, true },
        { "with petals", 2, false, false },
    };
    for (const auto& c : cases)
    {
        DestOrbComponent orb (processor.getModulationRoutes(), 8, "C1", "Cutoff 1", juce::Colour (0xffff8800));
        orb.setBounds (0, 0, 40, 40);
        orb.routeCount = c.routes;
        orb.showLabel = c.labelled;
        // Entering with a valid source id is what makes the orb hot, as in a real drag; no button
        // or container is needed.
        if (c.hot)
            orb.itemDragEnter ({ juce::var (1), nullptr, {} });

        // Across a whole breath (8.4 s) and then some, from a counter that has run for a day.
        int worst = 0;
        // About 28 samples. At 86400 s a float could only tell times 1/128 s apart, so a loss of
        // precision in the counter would show here.
        for (double t = 86400.0; t < 86410.0; t += 0.37)
        {
            orb.setAnimationTime (t);
            const auto drawn = GuiHarness::snapshot (orb);
            auto exact = orb.describeDrawing();
            // Everything but the phase is taken from the orb's own drawing, so the difference
            // measured below comes from the steps and the layers and not from another look.
            exact.breath = DestOrbBreath::at (t);
            juce::Image expected (juce::Image::ARGB, 40, 40, true);
            {
                juce::Graphics g (expected);
                paintDestOrb (g, exact);
            }
            const juce::Image::BitmapData a (drawn, juce::Image::BitmapData::readOnly);
            const juce::Image::BitmapData b (expected, juce::Image::BitmapData::readOnly);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    for (int k = 0; k < 4; ++k)
                        worst = juce::jmax (worst, std::abs ((int) a.getPixelPointer (x, y)[k] - (int) b.getPixelPointer (x, y)[k]));
        }
        EXPECT_LE (worst, 4) << c.name << ": three levels of steps, one of blending layers";
        if (c.routes > 0)
        {
            EXPECT_EQ (worst, 0) << "the petals turn on every tick: drawn at the exact phase";
        }
    }
}

TEST_F (DestOrbs, AnOrbWithTurningPetalsPaintsStraightOntoTheScreenAndOthersFromTheirImage)
{
    DropWindow window (processor, 8);
    auto& orb = window.destination;
    const auto render = [&window]
    {
        juce::Image image (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
        juce::Graphics g (image);
        // The window fills itself with opaque black, so the orb is blended onto the same ground in
        // both renders.
        window.paintEntireComponent (g, false);
        return image;
    };

    orb.routeCount = 2;
    // The count was set directly, so the image has to be marked stale or the render could show the
    // look without routes.
    orb.repaint();
    const auto fromImage = render(); // the look of the routes, still in the image
    ASSERT_NE (orb.getCachedComponentImage(), nullptr);
    // Works the time back from the turn already drawn (a turn of 2.6 gives 2.0 s), so the petals
    // stand at the same angle in both pictures. This call is also where the orb gives up its
    // image.
    orb.setAnimationTime (orb.describeDrawing().breath.turn / 1.3);
    EXPECT_EQ (orb.getCachedComponentImage(), nullptr) << "an image drawn again on every tick";
    const auto straight = render();
    int worst = 0;
    for (int y = 0; y < straight.getHeight(); ++y)
        for (int x = 0; x < straight.getWidth(); ++x)
        {
            const auto a = fromImage.getPixelAt (x, y), b = straight.getPixelAt (x, y);
            worst = juce::jmax (worst, std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                std::abs (a.getBlue() - b.getBlue()));
        }
    EXPECT_LE (worst, 1) << "the same pixels either way";

    orb.routeCount = 0;
    // The choice between image and direct paint is made again on a tick, so the count has to be 0
    // before this call.
    orb.setAnimationTime (10.0);
    EXPECT_NE (orb.getCachedComponentImage(), nullptr) << "without petals the orb keeps its image again";
}
