/*
    OmbrixEQTelemetrySink: the interface through which a six-band EQ module
    feeds the analyser slot it is bound to, from the audio thread. The EQ
    analyser service implements it; the module sees nothing else of it.
*/
#pragma once

#include "engine/fx/OeqAnalyzerRecords.h"

#include <cstdint>

namespace OMBRIX::DSP
{
/** Where an EQ module feeds its analyser slot; the analyser service implements it. Audio thread. */
class OmbrixEQTelemetrySink
{
public:
    virtual ~OmbrixEQTelemetrySink() = default;

    /** One input and output sample pair of the module bound to the slot with this owner and token. */
    virtual void pushAudioFrame (int32_t slot, uint64_t owner, uint64_t token, float preLeft, float preRight,
                                 float postLeft, float postRight) noexcept = 0;

    /** The module's settings snapshot; ignored unless it names the slot's current binding. */
    virtual void publishSettings (const OeqAnalyzerSettings& settings) noexcept = 0;
};
} // namespace OMBRIX::DSP
