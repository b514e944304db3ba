/*
 * Copies engine settings and block transport into the arpeggiator's own records, keeping no state
 * between calls.
 */
#include "processor/ArpeggiatorFeed.h"

namespace OMBRIX::Processor
{
using namespace OMBRIX;

OMBRIX::Arp::ArpSettings arpSettingsFrom (const EngineSettings& s) noexcept
{
    OMBRIX::Arp::ArpSettings arp;
    arp.on = s.arpOn;
    arp.mode = s.arpMode;
    arp.octaves = s.arpOctaves;
    arp.rateIndex = s.arpRateSync;
    arp.gate = s.arpGate;
    arp.swing = s.arpSwing;
    arp.followHost = s.hostMoving;
    // Either event alone asks for a restart.
    arp.restart = s.transportStarted || s.transportJumped;
    arp.ppqPosition = s.lastHostPpq;

    // The loop runs to the arpeggiator's step count, so every arpStep array in the settings must
    // hold at least that many entries.
    for (size_t k = 0; k < arp.steps.size(); ++k)
    {
        auto& step = arp.steps[k];
        step.on = s.arpStepOn[k];
        step.velocity = s.arpStepVelocity[k];
        step.gate = s.arpStepGate[k];
        step.probability = s.arpStepProbability[k];
        step.ratchet = s.arpStepRatchet[k];
        step.pitch = s.arpStepPitch[k];
        step.humanizeTiming = s.arpStepHumanizeTiming[k];
        step.humanizeVelocity = s.arpStepHumanizeVelocity[k];
    }

    return arp;
}

OMBRIX::Arp::ArpTransport arpTransportFrom (const BlockTransport& transport) noexcept
{
    // Filled by position: tempo, start sample, play state, so the order must match ArpTransport.
    return { transport.bpm, (double) transport.timeInSamples, transport.isPlaying };
}
} // namespace OMBRIX::Processor
