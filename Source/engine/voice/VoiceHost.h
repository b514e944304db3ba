/*
    VoiceHost: what a voice reads from the processor that plays it, beyond
    the engine settings record and the modulation buffer it is pointed at:
    the filter revision that tells it to rebuild its filters, the cutoff
    envelope law of the sound, the wheels it takes at note-on and the
    block's transport that its tempo-synced MSEGs follow.

    The engine declares it so that no voice file knows the processor; the
    processor implements it and hands itself to every voice it creates.
    Every call is made on the audio thread, and none may block or allocate.
*/
#pragma once

#include <cstdint>

namespace OMBRIX
{
struct BlockTransport;
}

namespace OMBRIX::Voice
{
class VoiceHost
{
public:
    virtual ~VoiceHost() = default;

    /** The filter revision counter; a voice rebuilds its filters when it differs from the one it applied. */
    virtual std::uint32_t getFilterRevision() const noexcept = 0;

    /** The law by which the filter envelope moves the cutoff: 2 for every sound made here, 1 for the
        earlier, linear law of a restored state that carries no version. */
    virtual int getCutoffEnvLawVersion() const noexcept = 0;

    /** The pitch wheel, 0..1 with 0.5 centred; a voice reads it at note-on. */
    virtual float getPitchWheelPosition() const noexcept = 0;

    /** The mod wheel as a modulation source, 0..1; a voice reads it at note-on. */
    virtual float getModWheelSourceValue() const noexcept = 0;

    /** The block's transport as the voices see it. */
    virtual const OMBRIX::BlockTransport& getVoiceTransport() const noexcept = 0;
};
} // namespace OMBRIX::Voice
