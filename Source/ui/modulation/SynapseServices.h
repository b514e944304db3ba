/*
    SynapseServices: the parts of the processor that the synapse cards and
    the Reredo Rivoze page write routes to and read live sources from. The
    editor's child factory fills one for the page; every part outlives the
    page and its cards.
*/
#pragma once

#include "ui/modulation/RoutePublication.h"

#include <atomic>

namespace Vavavovuz
{
class FxRack;
}
namespace OMBRIX::Modulation
{
class GlobalLfoBank;
}

namespace OMBRIX::UI
{
class NoteDnaInteractionService;

struct SynapseServices
{
    RouteWriteTarget routeWriter;                  ///< parameters, route slots, change message, Diver Uror
    NoteDnaInteractionService* noteDna;            ///< the editor's Note DNA service; null for none
    const OMBRIX::Modulation::GlobalLfoBank& lfos; ///< the LFOs' published values and phases
    const std::atomic<float>& modWheel;            ///< the mod wheel's published value, 0..1
    const Vavavovuz::FxRack& fx;                   ///< the FX chain whose parameters routes may target
};
} // namespace OMBRIX::UI
