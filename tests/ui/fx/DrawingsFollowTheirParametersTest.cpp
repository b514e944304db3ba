// Every drawing of the FX bay that keeps parameter-dependent layers draws a parameter's new value
// after every way of changing it: a drag on the drawing itself, the panel's knob, undo and redo, a
// host's automation from its own thread and a preset load. Walked one by one, every module's display:
// the OMBRIX EQ's graph, the EQ's response display, the Dynamics display, the Distortion scope, the
// Delay's tap display, the Reverb's nebula, the Chorus's and the Phaser's visualiser, the Parallax
// field, the Fracture monitor and the Prism spectrum. Before each change the
// module plays a note and rings out until it sleeps, as in a session where the player edits between
// notes, so that what it published last is a value from before the change. After each change the
// drawing must differ from what it drew before, say it draws the parameter's value where it says
// which value it draws, and, where it draws from its parameters alone (no motion, no levels of the
// sound), match pixel for pixel a drawing made afresh over the same parameters: no cached layer
// stands.
#include "../editor/EditorTestFixture.h"
#include "engine/fx/FxLaneParamMaps.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/ProcessorTimer.h"
#include "processor/fx/FxRack.h"
#include "processor/telemetry/DisplayPublisher.h"
#include "support/ImageDifference.h"
#include "support/OeqInstances.h"
#include "support/ParameterChangeWays.h"
#include "support/SteppedActivityClock.h"
#include "ui/fx/DelayVisualizer.h"
#include "ui/fx/DistortionScope.h"
#include "ui/fx/DynamicsVisualizer.h"
#include "ui/fx/EQResponseDisplay.h"
#include "ui/fx/FXVisualizerHost.h"
#include "ui/fx/FractureVisualizer.h"
#include "ui/fx/ParallaxFieldVisualizer.h"
#include "ui/fx/PrismSpectralVisualizer.h"
#include "ui/fx/RackAttachmentPoll.h"
#include "ui/fx/ReverbNebulaVisualizer.h"
#include "ui/fx/VavavovuzChorusPanel.h"
#include "ui/fx/VavavovuzDelayPanel.h"
#include "ui/fx/VavavovuzDistortionPanel.h"
#include "ui/fx/VavavovuzDynamicsPanel.h"
#include "ui/fx/VavavovuzEQPanel.h"
#include "ui/fx/VavavovuzFracturePanel.h"
#include "ui/fx/VavavovuzParallaxPanel.h"
#include "ui/fx/VavavovuzPhaserPanel.h"
#include "ui/fx/VavavovuzPrismPanel.h"
#include "ui/fx/VavavovuzReverbPanel.h"
#include "ui/fx/oeq/VavavovuzOmbrixEQPanel.h"
#include "ui/modulation/ModulatableKnob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::Testing;
using namespace Vavavovuz;

class DrawingsFollowTheirParameters;

/** The lists a rack slot keeps its panel's attachments in; cleared before the panel goes. */
struct AttachmentLists
{
    OMBRIX::UI::SliderAttachmentList sliders;
    OMBRIX::UI::ComboBoxAttachmentList combos;
    OMBRIX::UI::ButtonAttachmentList buttons;

    void clear()
    {
        sliders.clear();
        combos.clear();
        buttons.clear();
    }
};

/** One drawing, the panel it lives in and the parameter it draws. */
struct DrawingCase
{
    const char* name;
    const char* moduleType;
    const char* parameter;       ///< the global id, or the OMBRIX EQ's lane suffix
    float automatedTo, loadedTo; ///< plain values the host's automation and the preset give it
    juce::Point<int> panelSize;
    std::function<std::unique_ptr<VavavovuzFXModuleBase> (DrawingsFollowTheirParameters&, int lane, AttachmentLists&)> makePanel;
    std::function<juce::Component&(VavavovuzFXModuleBase&)> drawing;
    /** The panel's control of the parameter: a knob, dragged, or a switch, clicked. */
    std::function<juce::Component&(VavavovuzFXModuleBase&)> knob;
    /** The value the drawing says it draws, in the parameter's units; empty for a drawing that does not say. */
    std::function<double (VavavovuzFXModuleBase&, const juce::RangedAudioParameter&)> drawnValue;
    /** True when it draws from its parameters alone, so that a drawing made afresh must match it. */
    bool drawsParametersAlone;
    /** Drags the drawing the way a player changes the parameter on it; empty for a drawing without drags. */
    std::function<void (GuiHarness&, VavavovuzFXModuleBase&)> drag;
    /** Other parameters of the module set so that the drawing shows this one (a dry mix would not). */
    std::vector<std::pair<const char*, float>> setting {};
};

OmbrixEQGraph& graphOf (VavavovuzFXModuleBase& panel)
{
    return dynamic_cast<VavavovuzOmbrixEQPanel&> (panel).getGraph();
}

/** The frequency at which the graph draws band 1's handle. */
double handleFrequency (VavavovuzFXModuleBase& panel, const juce::RangedAudioParameter&)
{
    auto& graph = graphOf (panel);
    const auto layout = graph.getPlotLayout();
    return 20.0 * std::pow (1000.0, (graph.getBandHandlePosition (0).x - layout.x) / layout.width);
}

class DrawingsFollowTheirParameters : public EditorTest, public ::testing::WithParamInterface<DrawingCase>
{
public:
    void SetUp() override
    {
        EditorTest::SetUp();
        openEditor();
        processor->prepareToPlay (48000.0, 256);
        // The test steps the editor's clock; the heartbeat still brings the workers' results in.
        processor->getProcessorTimer().onTick = nullptr;
        // The audio callback publishes the displays as it does for an editor the host shows (this one is
        // not the processor's active editor, and the processor's timer would take back a flag set by
        // hand), so the frames of the note reach the views: the Delay's tap frame too.
        reader = std::make_unique<DisplayReader> (processor->getDisplayPublisher());
        time = std::make_unique<HandSteppedTime> (editor->getActivityClock());
    }

    void TearDown() override
    {
        if (panel != nullptr)
            gui.hide (*panel);
        attachments.clear();
        panel.reset();
        time.reset();
        reader.reset();
        processor->releaseResources();
        EditorTest::TearDown();
    }

    FxRack& rack() { return processor->getFxRack(); }
    VavavovuzEngine& fx() { return *rack().getFxEngine(); }
    FxPanelContext context() { return { *editor, processor->parameters, &fx(), &processor->getDisplayPublisher(), editor->getActivityClock() }; }

    /** Puts the case's module into the chain and returns its lane. */
    int addModule()
    {
        const auto& c = GetParam();
        if (juce::String (c.moduleType) == "OmbrixEQ")
        {
            constexpr int lane = 1;
            const auto instance = addOeqInstance (*processor, 0, lane);
            EXPECT_TRUE (rack().bindOeqAnalyzerForPanel (*fx().findOeqAtLane ("OmbrixEQ", lane), instance));
            return lane;
        }
        rack().addModule (0, c.moduleType);
        return fx().getSlot (0).lane;
    }

    juce::RangedAudioParameter& laneParameter (const char* name)
    {
        const auto& c = GetParam();
        const auto id = juce::String (c.moduleType) == "OmbrixEQ" ? makeOeqLaneParamId (lane, name)
                                                                  : laneParamIdForGlobal (lane, c.moduleType, name);
        auto* p = processor->parameters.getParameter (id);
        EXPECT_NE (p, nullptr) << id;
        return *p;
    }
    juce::RangedAudioParameter& parameter() { return laneParameter (GetParam().parameter); }
    float plainValue() { return parameter().convertFrom0to1 (parameter().getValue()); }

    std::unique_ptr<VavavovuzFXModuleBase> showPanel (AttachmentLists& lists)
    {
        const auto& c = GetParam();
        auto made = c.makePanel (*this, lane, lists);
        made->setSize (c.panelSize.x, c.panelSize.y);
        gui.show (*made);
        return made;
    }

    /** Runs the clock for a while, letting the message loop deliver what is posted meanwhile and moving the
        rack's knobs to what changed off the message thread, as the FX bay does on its frames. */
    void settle (double ms = 600.0)
    {
        time->run (ms, [this]
                   {
                       GuiHarness::pump (1);
                       rackKnobs->pollAll(); });
    }

    /** A note through the chain, then silence until the module sleeps: its last publication is from now. */
    void playAndRingOut()
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
        for (int block = 0; block < 20; ++block)
        {
            buffer.clear();
            processor->processBlock (buffer, midi);
            midi.clear();
        }
        midi.addEvent (juce::MidiMessage::noteOff (1, 60), 0);
        const auto* module = fx().getSlot (0).module;
        ASSERT_NE (module, nullptr);
        for (int block = 0; block < 4000 && ! module->isAsleep(); ++block)
        {
            buffer.clear();
            processor->processBlock (buffer, midi);
            midi.clear();
        }
        ASSERT_TRUE (module->isAsleep()) << "the module sleeps in the silence after the note";
    }

    juce::Image drawn (VavavovuzFXModuleBase& p) { return GuiHarness::snapshot (GetParam().drawing (p)); }

    /** What a panel built now over the same parameters draws. */
    juce::Image drawnAfresh()
    {
        AttachmentLists lists;
        auto fresh = showPanel (lists);
        settle();
        auto image = drawn (*fresh);
        gui.hide (*fresh);
        lists.clear();
        return image;
    }

    TarnwickAudioProcessorEditor& theEditor() { return *editor; }
    juce::AudioProcessorValueTreeState& parameters() { return processor->parameters; }

    int lane = -1;
    std::unique_ptr<DisplayReader> reader;
    juce::SharedResourcePointer<RackAttachmentPoll> rackKnobs;
    std::unique_ptr<HandSteppedTime> time;
    AttachmentLists attachments;
    std::unique_ptr<VavavovuzFXModuleBase> panel;
};

TEST_P (DrawingsFollowTheirParameters, AfterEveryWayOfChangingItsParameter)
{
    const auto& c = GetParam();
    lane = addModule();
    ASSERT_GE (lane, 0);
    for (const auto& [name, value] : c.setting)
        laneParameter (name).setValueNotifyingHost (laneParameter (name).convertTo0to1 (value));
    panel = showPanel (attachments);
    std::vector<ParameterChangeWay> ways;
    if (c.drag)
        ways.push_back ({ "a drag on the drawing", [&]
                          { c.drag (gui, *panel); } });
    for (auto& way : parameterChangeWays ({ *processor, gui, [this]() -> juce::RangedAudioParameter&
                                            { return parameter(); },
                                            [&]() -> juce::Component&
                                            { return c.knob (*panel); },
                                            c.automatedTo, c.loadedTo }))
        ways.push_back (std::move (way));

    // A first note and its silence: a panel that has just come on screen only drains what waited for it.
    playAndRingOut();
    settle();
    for (const auto& [way, change] : ways)
    {
        SCOPED_TRACE (way);
        playAndRingOut();
        settle();
        const auto before = drawn (*panel);
        const auto valueBefore = plainValue();

        change();
        // The pointer leaves the panel, so that no hover shows where the drawing was dragged.
        gui.mouseMove (*panel, { (float) panel->getWidth() - 1.0f, (float) panel->getHeight() - 1.0f });
        settle();
        ASSERT_NE (plainValue(), valueBefore) << "the way changes the parameter";

        const auto after = drawn (*panel);
        EXPECT_GT (compareImages (before, after).differing, 0) << "the drawing shows the change";
        if (c.drawnValue)
        {
            EXPECT_NEAR (c.drawnValue (*panel, parameter()), plainValue(), std::abs (plainValue()) * 0.01 + 0.01)
                << "it draws the parameter's value";
        }
        if (c.drawsParametersAlone)
        {
            const auto difference = compareImages (after, drawnAfresh());
            EXPECT_EQ (difference.beyondTwoLevels, 0) << "the drawing matches one made afresh: " << difference.describe();
        }
    }
}

// The panels and what of them the cases read.
std::unique_ptr<VavavovuzFXModuleBase> makeOmbrixEqPanel (DrawingsFollowTheirParameters& t, int lane, AttachmentLists& lists)
{
    return std::make_unique<VavavovuzOmbrixEQPanel> (t.theEditor(), t.theEditor().getActivityClock(), &t.rack(), t.parameters(), lane,
                                                     lists.sliders, lists.combos, lists.buttons);
}
juce::Component& ombrixEqGraph (VavavovuzFXModuleBase& p) { return graphOf (p); }
juce::Slider& ombrixEqBandOneFrequency (VavavovuzFXModuleBase& p) { return *dynamic_cast<VavavovuzOmbrixEQPanel&> (p).getBand (0).freqKnob; }
/** Band 1's handle 60 px to the right, as a player moves it. */
void dragBandOneRight (GuiHarness& gui, VavavovuzFXModuleBase& p)
{
    auto& graph = graphOf (p);
    const auto handle = graph.getBandHandlePosition (0);
    gui.drag (graph, handle, handle.translated (60.0f, 0.0f));
}

std::unique_ptr<VavavovuzFXModuleBase> makeEqPanel (DrawingsFollowTheirParameters& t, int lane, AttachmentLists&)
{
    return std::make_unique<VavavovuzEQPanel> (t.context(), lane);
}
juce::Component& eqDisplay (VavavovuzFXModuleBase& p) { return dynamic_cast<VavavovuzEQPanel&> (p).getDisplay(); }
juce::Slider& eqMidGain (VavavovuzFXModuleBase& p) { return dynamic_cast<VavavovuzEQPanel&> (p).getKnob (VavavovuzEQPanel::midGain); }

std::unique_ptr<VavavovuzFXModuleBase> makeDynamicsPanel (DrawingsFollowTheirParameters& t, int lane, AttachmentLists& lists)
{
    return std::make_unique<VavavovuzDynamicsPanel> (t.context(), lane, lists.combos, lists.buttons);
}
juce::Component& dynamicsDisplay (VavavovuzFXModuleBase& p) { return dynamic_cast<VavavovuzDynamicsPanel&> (p).getVisualizer(); }
juce::Slider& dynamicsThreshold (VavavovuzFXModuleBase& p) { return dynamic_cast<VavavovuzDynamicsPanel&> (p).getKnob (VavavovuzDynamicsPanel::thresh); }
double drawnThreshold (VavavovuzFXModuleBase& p, const juce::RangedAudioParameter&) { return dynamic_cast<VavavovuzDynamicsPanel&> (p).getVisualizer().getSettings().thresholdDb; }

std::unique_ptr<VavavovuzFXModuleBase> makeDistortionPanel (DrawingsFollowTheirParameters& t, int lane, AttachmentLists&)
{
    return std::make_unique<VavavovuzDistortionPanel> (t.context(), lane);
}
juce::Component& distortionScope (VavavovuzFXModuleBase& p) { return dynamic_cast<VavavovuzDistortionPanel&> (p).getScope(); }
double drawnDrive (VavavovuzFXModuleBase& p, const juce::RangedAudioParameter& drive)
{
    return drive.convertFrom0to1 (dynamic_cast<VavavovuzDistortionPanel&> (p).getScope().getDrive());
}
juce::Slider& distortionDrive (VavavovuzFXModuleBase& p) { return dynamic_cast<VavavovuzDistortionPanel&> (p).getKnob (VavavovuzDistortionPanel::drive); }

std::unique_ptr<VavavovuzFXModuleBase> makeDelayPanel (DrawingsFollowTheirParameters& t, int lane, AttachmentLists&)
{
    auto made = std::make_unique<VavavovuzDelayPanel> (t.context(), lane);
    made->setExpanded (true); // where its Sync switch shows
    return made;
}
VavavovuzDelayPanel& delayPanel (VavavovuzFXModuleBase& p) { return dynamic_cast<VavavovuzDelayPanel&> (p); }
juce::Component& delayTaps (VavavovuzFXModuleBase& p) { return delayPanel (p).getVisualizer(); }
juce::Component& delaySync (VavavovuzFXModuleBase& p) { return delayPanel (p).getSyncSwitch(); }
/** Whether the tap display's beat grid follows the host's tempo: 1 when it does. */
double drawnSync (VavavovuzFXModuleBase& p, const juce::RangedAudioParameter&) { return delayPanel (p).getVisualizer().isSyncEnabled() ? 1.0 : 0.0; }

std::unique_ptr<VavavovuzFXModuleBase> makeReverbPanel (DrawingsFollowTheirParameters& t, int lane, AttachmentLists&)
{
    auto made = std::make_unique<VavavovuzReverbPanel> (t.context(), lane);
    made->setExpanded (true); // where the size shades its ghosts
    return made;
}
VavavovuzReverbPanel& reverbPanel (VavavovuzFXModuleBase& p) { return dynamic_cast<VavavovuzReverbPanel&> (p); }
juce::Component& reverbNebula (VavavovuzFXModuleBase& p) { return reverbPanel (p).getVisualizer(); }
juce::Component& reverbSize (VavavovuzFXModuleBase& p) { return reverbPanel (p).getKnob (VavavovuzReverbPanel::size); }
double drawnSize (VavavovuzFXModuleBase& p, const juce::RangedAudioParameter&) { return reverbPanel (p).getVisualizer().getSize(); }

/** The Chorus and the Phaser on their visualiser's mandalizer, which draws the module's depth. */
template <typename Panel>
std::unique_ptr<VavavovuzFXModuleBase> makeHostPanel (DrawingsFollowTheirParameters& t, int lane, AttachmentLists&)
{
    auto made = std::make_unique<Panel> (t.context(), lane);
    made->getHost().showModeAtOnce (1);
    return made;
}
VisualizerHostPanel& hostPanel (VavavovuzFXModuleBase& p) { return dynamic_cast<VisualizerHostPanel&> (p); }
juce::Component& visualiserHost (VavavovuzFXModuleBase& p) { return hostPanel (p).getHost(); }
juce::Component& hostDepth (VavavovuzFXModuleBase& p) { return hostPanel (p).getKnob (1); }
double drawnDepth (VavavovuzFXModuleBase& p, const juce::RangedAudioParameter&) { return hostPanel (p).getHost().getVisualState().unisonSpread; }

std::unique_ptr<VavavovuzFXModuleBase> makeParallaxPanel (DrawingsFollowTheirParameters& t, int lane, AttachmentLists&)
{
    return std::make_unique<VavavovuzParallaxPanel> (t.context(), lane);
}
VavavovuzParallaxPanel& parallaxPanel (VavavovuzFXModuleBase& p) { return dynamic_cast<VavavovuzParallaxPanel&> (p); }
juce::Component& parallaxField (VavavovuzFXModuleBase& p) { return parallaxPanel (p).getScope(); }
juce::Component& parallaxWidth (VavavovuzFXModuleBase& p) { return parallaxPanel (p).getKnob (0); }
/** The field's width, which it shows over 0.5..2. */
double drawnWidth (VavavovuzFXModuleBase& p, const juce::RangedAudioParameter&) { return 0.5 + 1.5 * parallaxPanel (p).getScope().getSmoothed (fieldWidth); }

std::unique_ptr<VavavovuzFXModuleBase> makeFracturePanel (DrawingsFollowTheirParameters& t, int lane, AttachmentLists&)
{
    return std::make_unique<VavavovuzFracturePanel> (t.context(), lane);
}
VavavovuzFracturePanel& fracturePanel (VavavovuzFXModuleBase& p) { return dynamic_cast<VavavovuzFracturePanel&> (p); }
juce::Component& fractureMonitor (VavavovuzFXModuleBase& p) { return fracturePanel (p).getVisualizer(); }
juce::Component& fractureSlice (VavavovuzFXModuleBase& p) { return fracturePanel (p).getKnob (VavavovuzFracturePanel::slice); }
/** The slice length the compact monitor's capture window stands for: it spans 0.2..0.94 of its lane over 10..220 ms. */
double drawnSlice (VavavovuzFXModuleBase& p, const juce::RangedAudioParameter&)
{
    const auto share = (double) fracturePanel (p).getVisualizer().getWindowShare();
    return 10.0 + 210.0 * std::pow (juce::jlimit (0.0, 1.0, (share - 0.2) / 0.74), 1.0 / 0.82);
}

std::unique_ptr<VavavovuzFXModuleBase> makePrismPanel (DrawingsFollowTheirParameters& t, int lane, AttachmentLists&)
{
    return std::make_unique<VavavovuzPrismPanel> (t.context(), lane);
}
VavavovuzPrismPanel& prismPanel (VavavovuzFXModuleBase& p) { return dynamic_cast<VavavovuzPrismPanel&> (p); }
juce::Component& prismSpectrum (VavavovuzFXModuleBase& p) { return prismPanel (p).getVisualizer(); }
juce::Component& prismFocus (VavavovuzFXModuleBase& p) { return prismPanel (p).getKnob (VavavovuzPrismPanel::focus); }
double drawnFocus (VavavovuzFXModuleBase& p, const juce::RangedAudioParameter&) { return prismPanel (p).getVisualizer().getSmoothedFocusHz(); }

/** Names the case in gtest's messages. */
void PrintTo (const DrawingCase& c, std::ostream* os)
{
    *os << c.name;
}

const DrawingCase drawingCases[] = {
    { "OmbrixEqGraph", "OmbrixEQ", "b1_freq", 2000.0f, 300.0f, { 220, 320 }, makeOmbrixEqPanel, ombrixEqGraph, ombrixEqBandOneFrequency, handleFrequency, true, dragBandOneRight },
    { "EqResponseDisplay", "EQ", "EQ_MID_GAIN", -9.0f, 7.0f, { 400, 300 }, makeEqPanel, eqDisplay, eqMidGain, {}, true, {} },
    // Its readouts and meters show the levels of the note played before the change.
    { "DynamicsDisplay", "Dynamics", "DYN_THRESHOLD", -36.0f, -6.0f, { 400, 300 }, makeDynamicsPanel, dynamicsDisplay, dynamicsThreshold, drawnThreshold, false, {} },
    // Its curve pulses with the clock's time; drawn wet, so that the drive shows.
    { "DistortionScope", "Distortion", "DIST_DRIVE", 24.0f, 12.0f, { 400, 300 }, makeDistortionPanel, distortionScope, distortionDrive, drawnDrive, false, {}, { { "DIST_MIX", 1.0f } } },
    // The taps of a silent delay are not drawn; its grid of sixteenths follows the host when the lane's delay syncs.
    { "DelayTapDisplay", "Delay", "DELAY_SYNC", 0.0f, 1.0f, { 460, 360 }, makeDelayPanel, delayTaps, delaySync, drawnSync, false, {} },
    // Its ghosts are the levels of the note played before the change.
    { "ReverbNebula", "Reverb", "REVERB_SIZE", 0.9f, 0.2f, { 460, 360 }, makeReverbPanel, reverbNebula, reverbSize, drawnSize, false, {}, { { "REVERB_MIX", 0.5f } } },
    // Both turn with the clock's time.
    { "ChorusVisualiser", "Chorus", "CHORUS_DEPTH", 0.9f, 0.1f, { 400, 300 }, makeHostPanel<VavavovuzChorusPanel>, visualiserHost, hostDepth, drawnDepth, false, {}, { { "CHORUS_MIX", 0.5f } } },
    { "PhaserVisualiser", "Phaser", "PHASER_DEPTH", 0.9f, 0.1f, { 400, 300 }, makeHostPanel<VavavovuzPhaserPanel>, visualiserHost, hostDepth, drawnDepth, false, {}, { { "PHASER_MIX", 0.5f } } },
    { "ParallaxField", "Parallax", "PARALLAX_WIDTH", 1.9f, 0.7f, { 400, 300 }, makeParallaxPanel, parallaxField, parallaxWidth, drawnWidth, false, {}, { { "PARALLAX_MIX", 1.0f } } },
    { "FractureMonitor", "Fracture", "FRACTURE_SLICE", 200.0f, 30.0f, { 400, 300 }, makeFracturePanel, fractureMonitor, fractureSlice, drawnSlice, false, {}, { { "FRACTURE_MIX", 1.0f } } },
    { "PrismSpectrum", "Prism", "PRISM_FOCUS", 6000.0f, 400.0f, { 400, 300 }, makePrismPanel, prismSpectrum, prismFocus, drawnFocus, false, {}, { { "PRISM_MIX", 1.0f } } },
};

INSTANTIATE_TEST_SUITE_P (FxBay, DrawingsFollowTheirParameters, ::testing::ValuesIn (drawingCases),
                          [] (const ::testing::TestParamInfo<DrawingCase>& info)
                          { return std::string (info.param.name); });
} // namespace
