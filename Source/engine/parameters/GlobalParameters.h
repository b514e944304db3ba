/*
    The instrument-wide parameters after the FX lanes: the voice settings and
    quality, the two display settings and the eight macros.
*/
#pragma once

#include "engine/parameters/ChoiceLists.h"
#include "engine/parameters/ParameterSpec.h"

namespace OMBRIX::Parameters
{
/** Appends the voice, glide, master level and quality settings: 5 parameters. */
void addGlobalVoiceParameters (ParameterSpecList& list, const SharedChoiceLists& lists);

/** Appends the two display settings of the editor's visualisers. */
void addDisplayParameters (ParameterSpecList& list);

/** Appends MACRO1 to MACRO8. */
void addMacroParameters (ParameterSpecList& list);
} // namespace OMBRIX::Parameters
