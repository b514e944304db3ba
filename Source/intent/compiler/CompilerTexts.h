/*
    The report texts that are part of the compiler's contract: later stages,
    validation and candidate generation find passes and findings by these
    substrings, so writer and reader take them from this one table. Plus the
    number form every report line uses: fixed decimals in the "C" form
    whatever the process locale, with -0 and anything that rounds to zero
    written as 0.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace ombrix::intent::texts
{
// The approved write gate.
inline constexpr const char* kRejectedEmptyEntry = "Rejected empty approved parameter entry.";
inline constexpr const char* kUnchangedParameter = "Unchanged approved parameter: ";
inline constexpr const char* kRejectedNonFinite = "Rejected non-finite value for approved parameter: ";
inline constexpr const char* kUnknownStorage = "Skipped parameter with unknown state storage: ";
inline constexpr const char* kSetParameter = "Set approved APVTS parameter ";
inline constexpr const char* kInjectedParameter = "Injected approved parameter missing from seed ";
inline constexpr const char* kAbsentInSeed = "(absent in seed)";
inline constexpr const char* kChangeArrow = " -> ";
inline constexpr const char* kNoUsableTableSlot = "no_usable_wavetable_slot_for_";
inline constexpr const char* kTableSlotSubstitute = "keep_seed_wavetable_slot_for_";
inline constexpr const char* kTableSlotRefused = "No usable wavetable slot could be chosen for ";

// The id-keyed writers' refusals.
inline constexpr const char* kBodyCorrectionLostAuthority = "A2 direct-body correction lost approved parameter authority for ";
inline constexpr const char* kSuppressorSkippedNonApproved = "Suppressor pre-pass skipped non-approved parameter ID: ";
inline constexpr const char* kRejectedNonApproved = "Rejected non-approved parameter ID: ";
inline constexpr const char* kRejectedNonApprovedAnalog = "R2-l rejected non-approved Analog Classics parameter ID: ";

// The Create lane's plan-gated writes and modulation routes.
inline constexpr const char* kPlanAuthoritativeSkip = "Plan-authoritative skip: ";
inline constexpr const char* kModRouteApplied = "Applied complete Zovodev mod route ";
inline constexpr const char* kModRouteNoEmptySlot = "modRouteSkippedNoEmptySlot: skipped ";
inline constexpr const char* kModRouteIncomplete = "Incomplete mod route ";

// The FILTER CORE compile.
inline constexpr const char* kFilterCoreRejected = "FILTER CORE plan rejected: ";
inline constexpr const char* kFilterCoreApplied = "Applied deterministic FILTER CORE architecture plan.";
inline constexpr const char* kFilterCoreWritesRefused = "FILTER CORE architecture plan applied without its refused writes: ";

// The descriptor pass.
inline constexpr const char* kPromptSummary = "Prompt summary: ";
inline constexpr const char* kDetectedSoundType = "Detected sound type: ";
inline constexpr const char* kDetectedDescriptors = "Detected descriptors: ";
inline constexpr const char* kMod30FallbackSuppressed = "Suppressed legacy universal MOD30 LFO-to-cutoff fallback; no semantic mod route was present in this candidate plan.";
inline constexpr const char* kMod30FallbackUsed = "Reserved MOD30 fallback used only because prompt explicitly requested simple LFO-to-cutoff.";
inline constexpr const char* kMod30FallbackNotPlaced = "Reserved MOD30 fallback was explicitly requested but its route could not be placed.";
inline constexpr const char* kArpContract = "R2-d ARP semantic contract materialized: ARP_ON/MODE/OCTAVES/RATE_SYNC/GATE allowed only for SoundType::Arp.";
inline constexpr const char* kNoAudibleMapping = "No Phase 2C audible mapping for sound type ";

// The named recipes.
inline constexpr const char* kAnalogClassicsApplied = "R2-l Analog Classics adapter applied: ";
inline constexpr const char* kVirtualAnalogCapability = "oscillator_engine:virtual_analog";
inline constexpr const char* kArchetypeApplied = "Archetype recipe applied: ";
inline constexpr const char* kInstrumentApplied = "Instrument recipe applied: ";

// The suppressors.
inline constexpr const char* kSuppressorPrePassApplied = "Absolute suppressor pre-pass applied";
inline constexpr const char* kSuppressedDelay = "Suppressed delay parameter by dry/no-delay/no-space intent: ";
inline constexpr const char* kSuppressedReverb = "Suppressed reverb parameter by dry/no-reverb/no-space intent: ";
inline constexpr const char* kSuppressedChorus = "Suppressed chorus/phaser parameter by no-chorus/no-ensemble intent: ";
inline constexpr const char* kSuppressedPhaser = "Suppressed phaser parameter by no-phaser intent: ";
inline constexpr const char* kSuppressedArp = "Suppressed arp parameter by remove/no-arp intent: ";

// The compile frame.
inline constexpr const char* kUnsupportedSchema = "Unsupported recipe schema version: ";
inline constexpr const char* kSeedRequired = "Seed state is required for the Phase 2 APVTS compiler slice.";
inline constexpr const char* kUnknownCapability = "Unknown generated capability: ";
inline constexpr const char* kCapabilityResolutionFailed = "Capability resolution failed.";
inline constexpr const char* kUnknownForgeAlias = "Unknown Forge alias: ";
inline constexpr const char* kUnknownRouteAlias = "Unknown modulation route alias: ";
inline constexpr const char* kBodyRatioNotSatisfied = "A2 generic direct-body invariant could not be satisfied with bounded OSC1/OSC2 level and Mix controls.";
inline constexpr const char* kZeroChangeTransform = "Rejected zero-change Transform candidate: no approved APVTS parameter changed.";
inline constexpr const char* kNoOpCandidate = "Rejected no-op Zovodev candidate: final write count is zero.";
inline constexpr const char* kFewerThan = "Candidate changed fewer than ";
inline constexpr const char* kPerceptionGuardAdjusted = "Perception guard adjusted ";
inline constexpr const char* kNoOpGuardEmitted = "Perception no-op guard emitted an aligned bounded filter-contour delta.";
inline constexpr const char* kTraceabilityKept = "Generated traceability remains in PresetInfo::generated metadata; no arbitrary APVTS root markers were written.";

// What validation looks for in a Transform candidate's errors (any letter case) to keep them diagnostic.
inline constexpr const char* kZeroChangeMarker = "zero-change";
inline constexpr const char* kFewerThanMarker = "fewer than";

// Validation.
inline constexpr const char* kCompileFailed = "Compile failed or candidate state is invalid.";
inline constexpr const char* kUnknownCapabilityPresent = "Unknown generated capability present.";
inline constexpr const char* kUnsupportedWrite = "Candidate contains an unsupported parameter write: ";
inline constexpr const char* kOutsideApprovedRange = "Candidate parameter is missing, non-finite, or outside its approved range: ";
inline constexpr const char* kRenderValidationPrototype = "Developer prototype: render validation is not implemented yet.";
inline constexpr const char* kRenderValidationDisabled = "Render validation not enabled for this developer prototype.";

/** The value with the given number of decimals (1..17) in the "C" form; a value that rounds to zero, -0
    included, is written as zero ("0.000000" for six decimals), and a value that is not finite as "nan". */
juce::String fixed (double value, int decimals);
} // namespace ombrix::intent::texts
