#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"

TEST (TarnwickAudioProcessor, IdentifiesItselfAsOmbrix)
{
    TarnwickAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "OMBRIX");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
}
