/*
 * Records what a page does to the processor's parameters, for tests to look at afterwards. SetUp
 * makes the fixture a listener of each parameter, and from then on the callbacks append begins,
 * sets and ends to one list in the order they arrive. eventsOf and gesturesBalanced read that
 * list, and undo steps go to a log of their own.
 */
#include "support/ArpPageFixture.h"

#include "engine/arp/RiredaArpEngine.h"

#include <map>

void ArpPageFixture::SetUp()
{
    ProcessorFixture::SetUp();
    for (auto* parameter : processor->getParameters())
        parameter->addListener (this);
}

void ArpPageFixture::TearDown()
{
    // The listeners come off before the base class tears down, while the processor is still there
    // to ask.
    for (auto* parameter : processor->getParameters())
        parameter->removeListener (this);
    ProcessorFixture::TearDown();
}

// The hooks hold this, so they must not be called once the fixture is gone.
OMBRIX::UI::ArpUndoSteps ArpPageFixture::recordingUndoSteps()
{
    return { [this] (const juce::String& name)
             { undoLog.push_back ("begin " + name.toStdString()); },
             [this]
             { undoLog.push_back ("end"); } };
}

float ArpPageFixture::native (const juce::String& id) const
{
    auto* parameter = processor->parameters.getParameter (id);
    // -1000 marks an unknown id, so a misspelt one shows up as an odd value and not as a crash.
    return parameter != nullptr ? parameter->convertFrom0to1 (parameter->getValue()) : -1000.0f;
}

std::vector<ArpPageFixture::Event> ArpPageFixture::eventsOf (char kind) const
{
    std::vector<Event> out;
    for (const auto& e : events)
        if (kind == 0 || e.kind == kind)
            out.push_back (e);
    return out;
}

bool ArpPageFixture::gesturesBalanced() const
{
    // Counts the open gestures of each id. Begin, set, end passes; a set or an end with nothing
    // open fails at once, and a begin without its end is found in the last loop.
    std::map<juce::String, int> open;
    for (const auto& e : events)
    {
        if (e.kind == 'b')
            ++open[e.id];
        else if (e.kind == 'e' && --open[e.id] < 0)
            return false;
        else if (e.kind == 's' && open[e.id] <= 0)
            return false;
    }
    for (const auto& [id, count] : open)
        if (count != 0)
            return false;
    return true;
}

void ArpPageFixture::playUntilAStepSounds()
{
    setParameter ("ARP_ON", 1.0f);
    juce::MidiBuffer chord;
    chord.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    chord.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100), 0);
    render (chord);
    // The limit of 400 blocks turns an arpeggiator that never triggers into a failed check instead
    // of an endless loop.
    for (int block = 0; block < 400 && processor->getArpeggiator().getLastTriggeredStep() < 0; ++block)
        render();
    ASSERT_GE (processor->getArpeggiator().getLastTriggeredStep(), 0) << "the arpeggiator played";
}

juce::String ArpPageFixture::idOf (int index) const
{
    if (auto* p = dynamic_cast<juce::RangedAudioParameter*> (processor->getParameters()[index]))
        return p->getParameterID();
    return {};
}

void ArpPageFixture::parameterValueChanged (int index, float value)
{
    events.push_back ({ 's', idOf (index), value });
}

void ArpPageFixture::parameterGestureChanged (int index, bool starting)
{
    events.push_back ({ starting ? 'b' : 'e', idOf (index) });
}
