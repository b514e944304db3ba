/*
    LanePanelFixture: the FX panel fixture, for a rack panel that reads the
    module of its own lane, with the two checks every such panel shares: a
    knob held while the panel hides, loses its parent or goes ends its
    gesture at once; and both skins paint a compact and an expanded panel
    fed by modules of their own.
*/
#pragma once

#include "FxPanelTestFixture.h"
#include "support/FxModuleFeed.h"
#include "support/GestureCounter.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/ThemeRegistry.h"

#include <gtest/gtest.h>

#include <functional>

namespace OMBRIX::Testing
{
class LanePanelFixture : public FxPanelTest
{
protected:
    /** Drags the knob of a fresh 400 x 300 panel of the lane and takes the panel away mid-drag three
        ways (hidden, parent hidden, deleted): the gesture ends at once, and the rest of the drag keeps
        begins and ends equal. */
    template <typename Panel, typename Knob>
    void expectAHeldKnobEndsItsGesture (int lane, Knob which, const juce::String& parameterId)
    {
        auto* parameter = processor->parameters.getParameter (parameterId);
        ASSERT_NE (parameter, nullptr) << parameterId;
        for (int exit = 0; exit < 3; ++exit)
        {
            juce::Component parent;
            parent.setSize (400, 300);
            auto panel = std::make_unique<Panel> (context(), lane);
            panel->setSize (400, 300);
            parent.addAndMakeVisible (*panel);
            gui.show (parent);
            GestureCounter gestures (*parameter);
            auto& knob = panel->getKnob (which);
            const auto centre = parent.getLocalPoint (&knob, knob.getLocalBounds().getCentre()).toFloat();
            gui.mouseUp (parent, {}); // a button an earlier test left down
            gui.mouseDown (parent, centre);
            gui.mouseDrag (parent, centre.translated (0.0f, -20.0f));
            ASSERT_EQ (gestures.begins, 1);
            ASSERT_EQ (gestures.ends, 0);
            if (exit == 0)
                panel->setVisible (false);
            else if (exit == 1)
                parent.setVisible (false); // JUCE tells the panel nothing: its watch of the parents does
            else
                panel.reset();
            EXPECT_EQ (gestures.ends, 1) << "exit " << exit;
            gui.mouseDrag (parent, centre.translated (0.0f, -30.0f));
            gui.mouseUp (parent, centre.translated (0.0f, -30.0f));
            EXPECT_EQ (gestures.begins, gestures.ends) << "exit " << exit;
            gui.hide (parent);
        }
    }

    /** A compact 400 x 300 and an expanded 900 x 520 panel, each on a module of its own of the type,
        fed eight times through tick after a block of samplesPerFeed, saved as <name>-albino.png and
        <name>.png; the panel bodies differ between the skins. */
    template <typename Panel>
    void saveBothSkins (const juce::String& type, int samplesPerFeed, const juce::String& name, const std::function<void (Panel&)>& tick)
    {
        using namespace OMBRIX::UI;
        const int a = add (type), b = add (type);
        CustomLookAndFeel look { ThemeID::albino };
        juce::Component holder;
        holder.setLookAndFeel (&look);
        holder.setSize (400 + 10 + 900, 520);
        Panel compact (context(), fx().getSlot (a).lane), expanded (context(), fx().getSlot (b).lane);
        holder.addAndMakeVisible (compact);
        holder.addAndMakeVisible (expanded);
        compact.setBounds (0, 0, 400, 300);
        expanded.setBounds (410, 0, 900, 520);
        expanded.setExpanded (true);
        gui.show (holder);
        for (auto* p : { &compact, &expanded })
            p->tick();
        for (int i = 0; i < 8; ++i)
        {
            feedFxModule (fx(), a, samplesPerFeed);
            feedFxModule (fx(), b, samplesPerFeed);
            tick (compact);
            tick (expanded);
        }
        const auto light = GuiHarness::snapshot (holder);
        GuiHarness::save (light, name + "-albino.png");
        look.applyTheme (*findBaseThemeById (ThemeID::black));
        const auto dark = GuiHarness::snapshot (holder);
        GuiHarness::save (dark, name + ".png");
        EXPECT_NE (light.getPixelAt (200, 290), dark.getPixelAt (200, 290)) << "the body follows the skin";
        gui.hide (holder);
        holder.setLookAndFeel (nullptr);
    }
};
} // namespace OMBRIX::Testing
