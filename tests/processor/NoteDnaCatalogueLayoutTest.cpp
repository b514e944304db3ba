// The Note DNA catalogue against the parameter layout: every target names a
// parameter the layout builds, and a discrete target offers exactly the
// parameter's choices (a continuous one is no switch).
#include <gtest/gtest.h>

#include "engine/notedna/NoteDnaTargetCatalog.h"
#include "processor/TarnwickAudioProcessor.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::NoteDNA;

TEST (NoteDnaCatalogueLayout, EveryTargetIsALayoutParameterWithItsChoices)
{
    TarnwickAudioProcessor processor;
    juce::StringArray missing;

    for (int i = 0; i < OMBRIX::NoteDNA::kNumTargets; ++i)
    {
        const auto& row = getNoteDnaTarget (i);
        auto* parameter = processor.parameters.getParameter (row.parameterId);

        if (parameter == nullptr)
        {
            missing.add (row.parameterId);
            continue;
        }

        const auto steps = parameter->getNumSteps();
        const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (parameter);
        const auto discreteParameter = parameter->isDiscrete() || parameter->isBoolean();
        // Some choices are stepped floats in the layout (the unison modes): on a grid of whole steps.
        const auto onWholeSteps = discreteParameter || (ranged != nullptr && ranged->getNormalisableRange().interval == 1.0f);

        if (row.isDiscrete != 0)
        {
            EXPECT_TRUE (onWholeSteps) << row.parameterId;
            EXPECT_EQ (row.discreteMax, steps - 1) << row.parameterId;
        }
        else
        {
            EXPECT_FALSE (discreteParameter && steps <= 2) << row.parameterId;
        }
    }

    EXPECT_TRUE (missing.isEmpty()) << missing.joinIntoString (", ");
}
