/*
    What the audio callback hands the arpeggiator each block: its parameters
    and the host clock from the engine settings, and the block's transport
    from the transport the voices see. The arpeggiator declares both records;
    these functions are the processor's side of that contract.
*/
#pragma once

#include "engine/arp/ArpSettings.h"
#include "engine/EngineSettings.h"
#include "engine/HostTransport.h"

namespace OMBRIX::Processor
{
/** The arpeggiator group of the settings and the host clock fields: follows the host while it moves,
    restarts when the transport started or jumped, at the host's last position. */
OMBRIX::Arp::ArpSettings arpSettingsFrom (const OMBRIX::EngineSettings& settings) noexcept;

/** Tempo, block start and play state of the transport the voices see. */
OMBRIX::Arp::ArpTransport arpTransportFrom (const OMBRIX::BlockTransport& transport) noexcept;
} // namespace OMBRIX::Processor
