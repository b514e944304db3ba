// An instance built and prepared on a host thread of its own, as a Linux VST3
// host does while the plug-in's message thread keeps dispatching, under
// ThreadSanitizer: the message thread stands still for the whole of each call,
// so the instance's timers (the value-tree state's, the processor's pulse) and
// posted calls never run against a half-built or half-prepared processor, and
// no race is reported.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
// Pings the message thread while a host call runs on another thread, and counts the pings it answered
// during the call. One ping waits at a time: JUCE's message loop runs everything queued before it
// returns, so a ping that posted its successor would keep the loop from ever returning.
class MessageThreadPings
{
public:
    /** The message thread's loop: posts the next ping whenever the last was answered, until done. */
    void runUntil (const std::atomic<bool>& done)
    {
        while (! done)
        {
            if (state->answered.exchange (false))
                juce::MessageManager::callAsync ([s = state]
                                                 {
                                                     if (s->counting)
                                                         ++s->during;

                                                     s->answered = true; });

            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }
    }

    /** Host thread: how many pings the message thread answered while the call ran. */
    int countDuring (const std::function<void()>& call)
    {
        state->during = 0;
        state->counting = true;
        call();
        state->counting = false;
        return state->during.load();
    }

private:
    struct State
    {
        std::atomic<bool> answered { true }, counting { false };
        std::atomic<int> during { 0 };
    };

    std::shared_ptr<State> state = std::make_shared<State>();
};
} // namespace

TEST (HostThreadInstance, BuildingAndPreparingItHoldTheMessageThread)
{
    // The ping posted before the hold, and the one answered between the hold's end and the call's.
    constexpr int kPingsAroundAHold = 2;

    struct Step
    {
        const char* name;
        std::function<void (std::unique_ptr<juce::AudioProcessor>&)> call;
    };

    const Step steps[] = {
        { "build", [] (std::unique_ptr<juce::AudioProcessor>& instance)
          {
              // As JUCE's VST3 wrapper asks for it.
              juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3);
              instance.reset (createPluginFilter());
              juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
          } },
        { "prepare", [] (std::unique_ptr<juce::AudioProcessor>& instance)
          {
              instance->setPlayConfigDetails (0, 2, 48000.0, 512);
              instance->prepareToPlay (48000.0, 512);
          } },
        { "prepare again", [] (std::unique_ptr<juce::AudioProcessor>& instance)
          { instance->prepareToPlay (44100.0, 256); } },
    };

    MessageThreadPings pings;

    for (int round = 0; round < 3; ++round)
    {
        std::unique_ptr<juce::AudioProcessor> instance;
        std::atomic<bool> hostDone { false };
        int during[std::size (steps)] {};

        std::thread host ([&]
                          {
                              for (size_t s = 0; s < std::size (steps); ++s)
                                  during[s] = pings.countDuring ([&]
                                                                 { steps[s].call (instance); });
                              hostDone = true; });

        pings.runUntil (hostDone);
        host.join();
        ASSERT_NE (instance, nullptr);
        EXPECT_EQ (instance->wrapperType, juce::AudioProcessor::wrapperType_VST3);

        for (size_t s = 0; s < std::size (steps); ++s)
            EXPECT_LE (during[s], kPingsAroundAHold) << steps[s].name << ", round " << round;

        // The instance's own timers and posted calls now run, on the message thread, where it goes too.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        instance.reset();
    }
}
