// The rack's knob attachments: a change made off the message thread leaves the knob alone until the
// shared message-thread poll (which the FX bay runs on the activity clock) moves it, every knob of the
// rack included, and an attachment that a moved knob's listener deletes during the poll is dropped
// without a step through freed memory.
#include "processor/TarnwickAudioProcessor.h"
#include "support/GuiHarness.h"
#include "ui/fx/RackAttachmentPoll.h"
#include "ui/fx/RackSliderAttachment.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <thread>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::Testing;
using Vavavovuz::RackSliderAttachment;

const std::array<const char*, 3> kIds { "vavavovuz_0_eq_low_gain", "vavavovuz_0_eq_mid_gain", "vavavovuz_0_eq_high_gain" };

class RackSliderAttachmentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (size_t i = 0; i < kIds.size(); ++i)
        {
            ASSERT_NE (processor.parameters.getParameter (kIds[i]), nullptr) << kIds[i];
            attachments[i] = std::make_unique<RackSliderAttachment> (processor.parameters, kIds[i], sliders[i]);
        }
    }

    /** Sets each parameter to its normalised value from a thread other than the message thread. */
    void setOffTheMessageThread (float normalised)
    {
        std::thread automation ([this, normalised]
                                {
                                    for (const auto* id : kIds)
                                        processor.parameters.getParameter (id)->setValueNotifyingHost (normalised); });
        automation.join();
    }

    /** The poll the bay runs on its frames. */
    void poll() { sharedPoll->pollAll(); }

    bool showsNormalised (size_t i, float normalised) const
    {
        const auto& p = *processor.parameters.getParameter (kIds[i]);
        return std::abs (sliders[i].getValue() - (double) p.convertFrom0to1 (normalised)) < 1.0e-4;
    }

    GuiHarness gui;
    TarnwickAudioProcessor processor;
    std::array<juce::Slider, 3> sliders;
    std::array<std::unique_ptr<RackSliderAttachment>, 3> attachments;
    juce::SharedResourcePointer<Vavavovuz::RackAttachmentPoll> sharedPoll;
};

TEST_F (RackSliderAttachmentTest, AChangeOffTheMessageThreadMovesEveryKnobAtTheNextPoll)
{
    const auto before = sliders[0].getValue();
    setOffTheMessageThread (0.8f);
    EXPECT_EQ (sliders[0].getValue(), before) << "the automation thread does not touch the knob";
    GuiHarness::pump (100);
    EXPECT_EQ (sliders[0].getValue(), before) << "nor does the message loop: the poll has no timer of its own";
    poll();
    EXPECT_TRUE (showsNormalised (0, 0.8f) && showsNormalised (1, 0.8f) && showsNormalised (2, 0.8f));
}

TEST_F (RackSliderAttachmentTest, AnAttachmentDeletedByAKnobThePollMovesIsDroppedFromThePoll)
{
    sliders[0].onValueChange = [this]
    { attachments[1].reset(); };
    setOffTheMessageThread (0.25f);
    poll();
    ASSERT_TRUE (showsNormalised (0, 0.25f) && showsNormalised (2, 0.25f));
    EXPECT_EQ (attachments[1], nullptr);
    sliders[0].onValueChange = nullptr;
    setOffTheMessageThread (0.6f);
    poll();
    EXPECT_TRUE (showsNormalised (0, 0.6f) && showsNormalised (2, 0.6f)) << "the others go on moving";
    EXPECT_FALSE (showsNormalised (1, 0.6f)) << "the knob whose attachment went stays where it was";
}
} // namespace
