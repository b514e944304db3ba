// The rack panels whose display repaints many times a second while the sound plays keep their body
// (the frame and what they draw beneath the display) as an image: in both skins, compact and expanded,
// the body laid from the image gives the pixels of a direct paint, whole and within the display (the
// area a frame of the display repaints), and another skin or size is another image. Only the panel's
// own paint is compared: its views keep images of their own. The rim of the rounded body is painted
// directly, clipped to it; where a clip cuts a shape JUCE's edge table covers it a level or two short,
// so on the rim the paints agree within two levels.
#include "FxPanelTestFixture.h"
#include "ui/fx/DelayVisualizer.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/FractureVisualizer.h"
#include "ui/fx/ParallaxFieldVisualizer.h"
#include "ui/fx/PrismSpectralVisualizer.h"
#include "ui/fx/ReverbNebulaVisualizer.h"
#include "ui/fx/VavavovuzDelayPanel.h"
#include "ui/fx/VavavovuzFracturePanel.h"
#include "ui/fx/VavavovuzParallaxPanel.h"
#include "ui/fx/VavavovuzPrismPanel.h"
#include "ui/fx/VavavovuzReverbPanel.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/ThemeRegistry.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace OMBRIX::Testing;
using namespace Vavavovuz;

struct KeptBodyCase
{
    int uiType;
    const char* name;
    /** The display over the body. */
    std::function<juce::Component&(VavavovuzFXModuleBase&)> display;
};

template <typename Panel>
juce::Component& visualizerOf (VavavovuzFXModuleBase& panel)
{
    return static_cast<Panel&> (panel).getVisualizer();
}

const KeptBodyCase kCases[] = {
    { 2, "Delay", visualizerOf<VavavovuzDelayPanel> },
    { 3, "Reverb", visualizerOf<VavavovuzReverbPanel> },
    { 6, "Parallax", [] (VavavovuzFXModuleBase& p) -> juce::Component&
      { return static_cast<VavavovuzParallaxPanel&> (p).getScope(); } },
    { 7, "Fracture", visualizerOf<VavavovuzFracturePanel> },
    { 8, "Prism", visualizerOf<VavavovuzPrismPanel> },
};

/** The panel's own paint into the image, within the clip. */
juce::Image render (juce::Component& panel, juce::Image image, juce::Rectangle<int> clip)
{
    juce::Graphics g (image);
    g.reduceClipRegion (clip);
    panel.paint (g);
    return image;
}

/** The pixels that differ off the rim, and the largest difference of a channel on it. */
std::pair<int, int> differences (const juce::Image& a, const juce::Image& b, const juce::RectangleList<int>& rim)
{
    int offRim = 0, onRim = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const int d = juce::jmax (std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()), std::abs (p.getBlue() - q.getBlue()),
                                      std::abs (p.getAlpha() - q.getAlpha()));
            if (rim.containsPoint ({ x, y }))
                onRim = juce::jmax (onRim, d);
            else
                offRim += d > 0 ? 1 : 0;
        }
    return { offRim, onRim };
}

using FxPanelKeptBodyTest = FxPanelTest;

TEST_F (FxPanelKeptBodyTest, TheKeptBodyGivesTheDirectPaintsPixels)
{
    using namespace OMBRIX::UI;
    for (const auto& c : kCases)
        for (const auto theme : { ThemeID::black, ThemeID::albino })
            for (const bool expanded : { false, true })
            {
                const auto what = juce::String (c.name) + (theme == ThemeID::black ? ", dark " : ", albino ") + (expanded ? "expanded" : "compact");
                CustomLookAndFeel look { theme };
                juce::Component holder;
                holder.setLookAndFeel (&look);
                holder.setSize (900, 520);
                FXModuleComponent slot (context(), &processor->getFxRack(), 0, c.uiType, c.name);
                auto& panel = *slot.getPanel();
                holder.addAndMakeVisible (slot);
                slot.setBounds (expanded ? holder.getLocalBounds() : juce::Rectangle<int> (0, 0, 220, 300));
                panel.setExpanded (expanded);
                const juce::Image blank (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
                const auto whole = panel.getLocalBounds();
                const auto direct = render (panel, blank.createCopy(), whole);
                render (panel, blank.createCopy(), whole); // the second paint renders the image
                const auto kept = render (panel, blank.createCopy(), whole);
                EXPECT_TRUE (panel.wasBodyLaidFromImage()) << what;
                EXPECT_EQ (panel.getBodyRenderCount(), 1) << what;
                const auto [offRim, onRim] = differences (direct, kept, panel.frameRim());
                EXPECT_EQ (offRim, 0) << what << ": pixels that differ off the rim";
                EXPECT_LE (onRim, 2) << what;
                EXPECT_GT (differences (blank, kept, {}).first, whole.getWidth() * whole.getHeight() / 2) << what << ": the body is drawn";

                const auto frame = render (panel, kept.createCopy(), c.display (panel).getBounds());
                EXPECT_TRUE (panel.wasBodyLaidFromImage()) << what;
                EXPECT_EQ (differences (direct, frame, panel.frameRim()).first, 0) << what << ", a frame of the display";

                look.applyTheme (*findBaseThemeById (theme == ThemeID::black ? ThemeID::albino : ThemeID::black));
                for (int i = 0; i < 2; ++i)
                    EXPECT_GT (differences (kept, render (panel, blank.createCopy(), whole), {}).first, whole.getWidth() * 10)
                        << what << ": another skin is another image (paint " << i << ")";
                holder.setLookAndFeel (nullptr);
            }
}
} // namespace
