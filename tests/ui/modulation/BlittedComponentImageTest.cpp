// A component's kept image serves the screen's software renderer: it draws
// the component once and lays the picture after; any other context (here a
// recording of the drawing) gets the component itself, texts and all.
#include "ui/modulation/BlittedComponentImage.h"

#include "support/GraphicsRecorder.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::GraphicsRecorder;

struct Caption : juce::Component
{
    int paints = 0;
    void paint (juce::Graphics& g) override
    {
        ++paints;
        g.setColour (juce::Colours::white);
        g.setFont (14.0f);
        g.drawText ("LFO 1", getLocalBounds(), juce::Justification::centredLeft, false);
    }
};

TEST (BlittedComponentImage, TheScreenGetsThePictureAndARecordingGetsTheTexts)
{
    juce::Component parent;
    Caption caption;
    parent.setSize (100, 30);
    caption.setBounds (0, 0, 100, 30);
    parent.addAndMakeVisible (caption);
    caption.setCachedComponentImage (new BlittedComponentImage (caption));

    juce::Image screen (juce::Image::ARGB, 100, 30, true, juce::SoftwareImageType());
    for (int i = 0; i < 3; ++i)
    {
        juce::Graphics g (screen);
        parent.paintEntireComponent (g, true);
    }
    EXPECT_EQ (caption.paints, 1) << "the software renderer lays the kept picture after the first paint";

    juce::Image recorded (juce::Image::ARGB, 100, 30, true, juce::SoftwareImageType());
    GraphicsRecorder recorder (recorded);
    {
        juce::Graphics g (recorder);
        parent.paintEntireComponent (g, true);
    }
    EXPECT_TRUE (recorder.drewText ("LFO 1")) << "a recording reads the caption's glyphs, not a picture";
    EXPECT_EQ (caption.paints, 2);
}
} // namespace
