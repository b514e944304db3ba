// The gesture guard ends exactly the gestures it began, once each, also when
// it is destroyed with a drag still open.
#include "ui/controls/ParameterGestureGuard.h"

#include "support/ParameterHost.h"

#include <gtest/gtest.h>

namespace
{
/** A host that counts gesture begins and ends per parameter index. */
struct GestureCounter : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { ++begins[index]; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ++ends[index]; }

    std::map<int, int> begins, ends;
};
} // namespace

TEST (ParameterGestureGuard, EndsWhatBeganOnceAndOnlyThat)
{
    OMBRIX::Testing::ParameterHost host;
    GestureCounter counter;
    host.addListener (&counter);
    auto* mode = host.state.getParameter ("MODE");
    auto* level = host.state.getParameter ("LEVEL");

    {
        OMBRIX::UI::ParameterGestureGuard guard;
        EXPECT_FALSE (guard.begin (nullptr)) << "a missing parameter begins nothing";
        EXPECT_TRUE (guard.begin (level));
        EXPECT_TRUE (guard.begin (level)) << "already open: not begun twice";
        EXPECT_TRUE (guard.holds (level));
        EXPECT_FALSE (guard.holds (mode));
        EXPECT_EQ (counter.begins[level->getParameterIndex()], 1);

        guard.endAll();
        guard.endAll();
        EXPECT_FALSE (guard.isOpen());
        EXPECT_EQ (counter.ends[level->getParameterIndex()], 1);

        // Left open: the guard's end closes it.
        guard.begin (mode);
        guard.begin (level);
    }

    EXPECT_EQ (counter.begins, counter.ends);
    EXPECT_EQ (counter.begins[mode->getParameterIndex()], 1);
    EXPECT_EQ (counter.begins[level->getParameterIndex()], 2);
    host.removeListener (&counter);
}
