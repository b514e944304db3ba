/*
    Edits of a whole MSEG shape that the envelope editor's menu and buttons
    run: each works on the editor's shape record and says whether it
    applied, so the editor can record the undo step and report the text.
*/
#pragma once

#include "ui/envelopes/MsegEditorDocument.h"

namespace OMBRIX::Envelopes
{
/** The default shape of an envelope (looping false) or of an LFO, all segments linear, grid off. */
MsegEditorShape makeDefaultEditorShape (bool looping, int stepVisualStyle);

/** Samples the points (straight lines, levels held to 0..1) at steps + 1 even times across the shape and
    makes them a classic step sequence of that many steps. Needs two points and a length above 0. */
bool convertToStepSequencer (MsegEditorShape& shape, int steps);
} // namespace OMBRIX::Envelopes
