// Every view of the Synth page that draws a parameter draws its new value after
// every way of changing it: the page's own knob, undo and redo, a host's
// automation from its own thread and a preset load. Walked one by one: the
// amp envelope, the first filter's response, the first LFO's display, the
// first oscillator's wavetable and its unison view. Before each change a note
// sounds through the processor and rings out, as in a session where the
// player edits between notes, and the host's audio goes on in silence; after
// the change, the view's picture must have changed.
#include "../EditorTestFixture.h"
#include "processor/ProcessorTimer.h"
#include "processor/telemetry/DisplayPublisher.h"
#include "support/ImageDifference.h"
#include "support/ParameterChangeWays.h"
#include "support/SteppedActivityClock.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/envelopes/AdvancedEnvelopePanel.h"
#include "ui/envelopes/LfoHubPanel.h"
#include "ui/envelopes/LfoModulePanel.h"
#include "ui/filters/FilterDisplay.h"
#include "ui/filters/FilterPanel.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/oscillators/HyperUnisonViz.h"
#include "ui/oscillators/OscillatorPanel.h"
#include "ui/visualisers/WavetableVisualizer.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

namespace
{
using namespace OMBRIX::Testing;
using namespace OMBRIX::UI;

/** One view of the page and the parameter it draws. */
struct ViewCase
{
    const char* name;
    const char* parameter;
    float automatedTo, loadedTo; ///< plain values the host's automation and the preset give it
    std::function<juce::Component&(SynthPanel&)> view;
    /** Other parameters set so that the view shows this one (an envelope in ADSR mode, a wavetable engine). */
    std::vector<std::pair<const char*, float>> setting {};
};

/** The showing knob bound to the parameter, searched under the component. */
ModulatableKnob* knobFor (juce::Component& root, const juce::String& parameterId)
{
    for (auto* child : root.getChildren())
    {
        if (auto* knob = dynamic_cast<ModulatableKnob*> (child); knob != nullptr && knob->getParameterId() == parameterId && knob->isShowing())
            return knob;
        if (auto* found = knobFor (*child, parameterId))
            return found;
    }
    return nullptr;
}

class SynthPageViewsFollowTheirParameters : public EditorTest, public ::testing::WithParamInterface<ViewCase>
{
public:
    void SetUp() override
    {
        EditorTest::SetUp();
        // As a host starts a plug-in: its rate first, then the preparation.
        processor->setRateAndBufferSizeDetails (48000.0, 256);
        processor->prepareToPlay (48000.0, 256);
        for (const auto& [id, value] : GetParam().setting)
            set (id, value);
        openEditor();
        editor->setSize (1400, 900);
        gui.show (*editor);
        processor->getProcessorTimer().onTick = nullptr;
        time = std::make_unique<HandSteppedTime> (editor->getActivityClock());
    }

    void TearDown() override
    {
        time.reset();
        gui.hide (*editor);
        processor->releaseResources();
        EditorTest::TearDown();
    }

    juce::RangedAudioParameter& parameter()
    {
        auto* p = processor->parameters.getParameter (GetParam().parameter);
        EXPECT_NE (p, nullptr) << GetParam().parameter;
        return *p;
    }
    float plainValue() { return parameter().convertFrom0to1 (parameter().getValue()); }
    void set (const char* id, float plain)
    {
        auto* p = processor->parameters.getParameter (id);
        ASSERT_NE (p, nullptr) << id;
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }

    /** Runs the clock for a while, with the message loop and the host's audio running: blocks of silence,
        as a host plays them between notes. */
    void settle (double ms = 600.0)
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        time->run (ms, [&]
                   {
                       showsTheDisplays();
                       buffer.clear();
                       processor->processBlock (buffer, midi);
                       GuiHarness::pump (1); });
    }

    /** The audio callback publishes the displays as it does for the editor a host shows, which this one,
        not the processor's active editor, would otherwise stop. */
    void showsTheDisplays() { processor->getDisplayPublisher().setEditorShown (true); }

    /** A note through the processor, then two seconds of its silence. */
    void playAndRingOut()
    {
        showsTheDisplays();
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
        for (int block = 0; block < 40; ++block)
        {
            buffer.clear();
            processor->processBlock (buffer, midi);
            midi.clear();
        }
        midi.addEvent (juce::MidiMessage::noteOff (1, 60), 0);
        for (int block = 0; block < 400; ++block)
        {
            buffer.clear();
            processor->processBlock (buffer, midi);
            midi.clear();
        }
    }

    juce::Image drawn() { return GuiHarness::snapshot (GetParam().view (*editor->getSynthPanel())); }

    std::unique_ptr<HandSteppedTime> time;
};

TEST_P (SynthPageViewsFollowTheirParameters, AfterEveryWayOfChangingItsParameter)
{
    const auto& c = GetParam();
    ASSERT_NE (editor->getSynthPanel(), nullptr);
    auto& page = *editor->getSynthPanel();
    GuiHarness::pumpUntil ([&]
                           { return c.view (page).isShowing(); },
                           3000);
    ASSERT_TRUE (c.view (page).isShowing()) << "the view shows on the page";
    auto* knob = knobFor (page, c.parameter);
    ASSERT_NE (knob, nullptr) << "the page shows a knob of " << c.parameter;
    const auto ways = parameterChangeWays ({ *processor, gui, [this]() -> juce::RangedAudioParameter&
                                             { return parameter(); },
                                             [knob]() -> juce::Component&
                                             { return *knob; },
                                             c.automatedTo, c.loadedTo });

    playAndRingOut();
    settle();
    for (const auto& [way, change] : ways)
    {
        SCOPED_TRACE (way);
        playAndRingOut();
        settle();
        const auto before = drawn();
        const auto valueBefore = plainValue();

        change();
        gui.mouseMove (*editor, { 2.0f, 2.0f });
        settle();
        ASSERT_NE (plainValue(), valueBefore) << "the way changes the parameter";
        EXPECT_GT (compareImages (before, drawn()).differing, 0) << "the view shows the change";
    }
}

void PrintTo (const ViewCase& c, std::ostream* os)
{
    *os << c.name;
}

const ViewCase viewCases[] = {
    { "AmpEnvelope", "ATTACK", 1.5f, 0.3f, [] (SynthPanel& p) -> juce::Component&
      { return p.getEnvelopePanel (0).getDisplay(); },
      { { "AMP_MODE_SWITCH", 0.0f } } },
    { "FilterResponse", "FILTER1_CUTOFF", 3000.0f, 500.0f, [] (SynthPanel& p) -> juce::Component&
      { return p.getFilterPanel (1).getDisplay(); },
      { { "FILTER1_CUTOFF", 1200.0f } } },
    { "LfoShape", "LFO1_RATE", 6.0f, 0.5f, [] (SynthPanel& p) -> juce::Component&
      { return p.getLfoHub().getModule (0); } },
    // The Classic view of a wavetable oscillator, and the Hyper Core view of its unison.
    { "Wavetable", "OSC1_WT_POSITION", 0.9f, 0.1f, [] (SynthPanel& p) -> juce::Component&
      { return p.getOscillatorPanel (1).getWavetableDisplay(); },
      { { "OSC1_ENGINE_TYPE", 1.0f }, { "VISUALIZATION_MODE", 0.0f } } },
    { "UnisonSpread", "OSC1_UNISON_SPREAD", 0.95f, 0.1f, [] (SynthPanel& p) -> juce::Component&
      { return p.getOscillatorPanel (1).getHyperCore(); },
      { { "OSC1_UNISON_VOICES", 5.0f }, { "VISUALIZATION_MODE", 5.0f } } },
};

INSTANTIATE_TEST_SUITE_P (SynthPage, SynthPageViewsFollowTheirParameters, ::testing::ValuesIn (viewCases),
                          [] (const ::testing::TestParamInfo<ViewCase>& info)
                          { return std::string (info.param.name); });
} // namespace
