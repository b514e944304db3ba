// The modulation source handle: the id it drags from inside a drag
// container (nothing outside one), its name, and the ring and dot it draws.
#include "ui/envelopes/ModSourceComponent.h"

#include "support/GuiHarness.h"

#include <gtest/gtest.h>

using namespace OMBRIX::UI;
using OMBRIX::Testing::GuiHarness;

namespace
{
struct DragHost : juce::Component, juce::DragAndDropContainer
{
};
} // namespace

TEST (ModSourceComponent, APressDragsItsSourceIdFromInsideADragContainer)
{
    GuiHarness harness;
    DragHost host;
    host.setSize (100, 100);
    auto handle = makeModSourceComponent();
    EXPECT_EQ (handle->getSourceIndex(), 0);
    handle->setSourceIndex (12); // LFO 8
    EXPECT_EQ (handle->getName(), "ModSourceComponent id=12");
    handle->setBounds (10, 10, 18, 18);
    host.addAndMakeVisible (*handle);
    harness.show (host);

    harness.mouseDown (*handle, { 9.0f, 9.0f });
    ASSERT_TRUE (host.isDragAndDropActive());
    EXPECT_EQ (host.getCurrentDragDescription(), juce::var (12));
    harness.mouseUp (*handle, { 9.0f, 9.0f });

    // Alone, outside any container, it only draws: a dot of 0.4 of its width inside the ring.
    ModSourceComponent alone;
    alone.setSize (18, 18);
    alone.setSourceIndex (1);
    const auto image = GuiHarness::snapshot (alone);
    const auto colour = alone.findColour (juce::Slider::thumbColourId).withAlpha ((juce::uint8) 0xcc);
    EXPECT_TRUE (OMBRIX::Testing::pixelIs (image, 9, 9, colour, 8)) << "the dot's centre";
    EXPECT_TRUE (OMBRIX::Testing::pixelIs (image, 2, 9, colour, 8)) << "the ring";
    EXPECT_EQ (image.getPixelAt (4, 9).getAlpha(), 0) << "between the ring and the dot, 5.4 .. 12.6 px";
    EXPECT_EQ (image.getPixelAt (13, 9).getAlpha(), 0);
    EXPECT_EQ (juce::DragAndDropContainer::findParentDragContainerFor (&alone), nullptr) << "so a press starts nothing";
}
