/*
 * Stores the processor by reference, so the processor must outlive the overlay.
 */
#include "ui/editor/MasterMacroOverlay.h"

namespace OMBRIX::UI
{
MasterMacroOverlay::MasterMacroOverlay (TarnwickAudioProcessor& p) : processor (p) {}

MasterMacroOverlay::~MasterMacroOverlay() = default;
} // namespace OMBRIX::UI
