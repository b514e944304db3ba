// The bay buttons' look: which accent a face takes by its primary flag,
// toggle state and role, and captions in upper case dimmed when disabled.
#include "ui/sampleeditor/SampleRailLookAndFeel.h"

#include "support/GraphicsRecorder.h"
#include "ui/sampleeditor/SampleChrome.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::GraphicsRecorder;

// Paints the button into a recorder and looks through the fills for the accent. Opacity is left
// out of the comparison, so a faint wash of the accent counts as much as a solid one, but a fully
// transparent fill does not.
bool paintsInColour (juce::TextButton& button, juce::Colour accent)
{
    juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
    GraphicsRecorder recorder (image);
    juce::Graphics g (recorder);
    button.paintEntireComponent (g, false);
    for (const auto& f : recorder.getFills())
        if (f.colour.getAlpha() > 0 && f.colour.withAlpha (1.0f) == accent.withAlpha (1.0f))
            return true;
    return false;
}

TEST (SampleRailLookAndFeel, TheAccentFollowsPrimaryToggledAndDanger)
{
    SampleRailLookAndFeel look;
    const auto amber = chromeColour (29), cyan = chromeColour (31), danger = chromeColour (73);
    // Primary and toggled each turn the face from cyan to amber, and the danger role outranks
    // both, as the last row shows with all three set. Checking a second colour as absent catches a
    // face that mixes accents.
    const struct
    {
        bool primary, toggled;
        const char* role;
        juce::Colour accent, notAccent;
    } cases[] = {
        { false, false, "", cyan, amber },
        { true, false, "", amber, cyan },
        { false, true, "", amber, cyan },
        { false, false, "danger", danger, amber },
        { true, true, "danger", danger, amber },
    };
    for (const auto& c : cases)
    {
        juce::TextButton button ("load");
        button.setSize (60, 24);
        styleRailButton (look, button, c.primary, c.role);
        button.setToggleState (c.toggled, juce::dontSendNotification);
        EXPECT_TRUE (paintsInColour (button, c.accent)) << c.primary << c.toggled << c.role;
        EXPECT_FALSE (paintsInColour (button, c.notAccent)) << c.primary << c.toggled << c.role;
        button.setLookAndFeel (nullptr);
    }
}

TEST (SampleRailLookAndFeel, CaptionsReadInUpperCaseAndDimWhenDisabled)
{
    SampleRailLookAndFeel look;
    juce::TextButton button ("clear");
    button.setSize (60, 24);
    styleRailButton (look, button, false, "danger");
    // Paints afresh on each call, so it reads the button's state at that moment. The search is for
    // the upper-case text although the button is named in lower case: a caption drawn as written
    // is not found, and the transparent colour returned instead fails the 0.88 check.
    const auto captionColour = [&button]
    {
        juce::Image image (juce::Image::ARGB, 60, 24, true);
        GraphicsRecorder recorder (image);
        juce::Graphics g (recorder);
        button.paintEntireComponent (g, false);
        const auto colours = recorder.coloursOfText ("CLEAR");
        return colours.empty() ? juce::Colour() : colours.front();
    };
    EXPECT_NEAR (captionColour().getFloatAlpha(), 0.88f, 0.01f);
    button.setEnabled (false);
    EXPECT_NEAR (captionColour().getFloatAlpha(), kDisabledTextOpacity, 0.01f) << "dim, and still 3:1 over the rail";
    button.setLookAndFeel (nullptr);
}
} // namespace
