#include "engine/notedna/NoteDnaController.h"

NoteDnaController::NoteDnaController (juce::AudioProcessorValueTreeState& parametersToUse,
                                      NoteDnaPublicationPool& poolToUse)
    : parameters (parametersToUse),
      pool (poolToUse)
{
}

NoteDnaController::~NoteDnaController() = default;

void NoteDnaController::setHooks (NoteDnaControllerHooks newHooks)
{
    hooks = std::move (newHooks);
}
