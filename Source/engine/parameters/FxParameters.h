/*
    The global FX parameters: one set of settings per classic FX module kind
    (distortion, three-band EQ, delay with eight taps, reverb, chorus,
    phaser, Parallax, Fracture, Prism) that is not tied to an FX lane.
*/
#pragma once

#include "engine/parameters/ChoiceLists.h"
#include "engine/parameters/ParameterSpec.h"

namespace OMBRIX::Parameters
{
/** Appends the global FX block (73 module settings with the 32 tap settings after the delay): 105 parameters. */
void addFxParameters (ParameterSpecList& list, const SharedChoiceLists& lists);
} // namespace OMBRIX::Parameters
