/*
    OmbrixReverb: the reverb of the FX chain. It owns four algorithms (Legacy,
    Event Horizon, Prism, Singularity) and wraps the selected one in what they
    share: a pre-delay of up to 250 ms, an 80 ms crossfade when the algorithm
    changes, ducking of the wet signal by the dry input, stereo width, dry/wet
    mix, a bypass and freeze, and a telemetry frame for the panel every 1024
    samples. Its lane binds it to the lane parameters
    vavavovuz_<lane>_reverb_<suffix>.

    Legacy takes a path of its own that keeps older patches sounding as they
    did: a per-block pre-delay, smoothed size, tone and pre-delay, and a mix
    applied on top of the engine's own wet level. Its mixed output then
    passes a SideBalance, which has the reverb add the same power to both
    sides: JUCE's reverb on its own leans the sound right. The other three share the
    standard path: a per-sample smoothed pre-delay and one mix.

    An algorithm that fades in starts from silence, and so does every
    algorithm after the bypass has been entered. The lines behind those
    resets hold megabytes, so the algorithms' lines forget their contents in
    constant time instead of clearing them (see ReverbDelayLine); the audio
    thread never clears more than the small filter and all-pass buffers. A
    block longer than the prepared size is processed in prepared-size pieces.
    Nothing is allocated after prepare.
*/
#pragma once

#include "engine/fx/FXModule.h"
#include "engine/fx/TelemetryRing.h"
#include "engine/fx/modules/ReverbTelemetryFrame.h"
#include "engine/fx/modules/reverb/ReverbDelayLine.h"
#include "engine/fx/modules/reverb/ReverbEngine.h"
#include "engine/fx/modules/reverb/SideBalance.h"

#include <array>
#include <memory>
#include <vector>

namespace Vavavovuz
{
class OmbrixReverb : public FXModule
{
public:
    /** The algorithm numbers of the lane value reverb_algorithm. */
    enum Algorithm
    {
        legacy,
        eventHorizon,
        prism,
        singularity,
        numAlgorithms
    };

    OmbrixReverb();
    ~OmbrixReverb() override;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept override;
    void updateParameters (const OMBRIX::EngineSettings& settings) noexcept override;
    void applyModulation (const OMBRIX::ModulationOutput& modulation) noexcept override;

    /** The panel's frames; popped on the message thread. */
    TelemetryRing<ReverbTelemetryFrame>& getTelemetryRing() noexcept { return telemetryRing; }

    /** The algorithm number 0..3 of the last updateParameters. */
    int getAlgorithm() const noexcept { return algorithm; }

    /** The values resolved for the last processed block. */
    const Vavavovuz::ReverbEngineParams& getEngineParams() const noexcept { return params; }

    /** The length of a crossfade between engines, in samples. */
    int getFadeLength() const noexcept { return fadeLength; }

    /** The decay-versus-frequency curve of an algorithm for a low decay and tone, each 0..1. */
    static std::array<ReverbCurvePoint, 5> decayCurve (int algorithm, float lowDecay, float tone) noexcept;

    /** Longest pre-delay, in milliseconds. */
    static constexpr float kMaxPreDelayMs = 250.0f;

    /** The block's pre-delay and a second beyond it, more than the longest line of any algorithm (Prism's
        half a second at size 1). */
    int getLongestDelaySamples() const noexcept override;

private:
    void switchAlgorithm() noexcept;
    void processPiece (juce::dsp::AudioBlock<float>& block) noexcept;
    void processStandard (juce::dsp::AudioBlock<float>& block) noexcept;
    void processLegacy (juce::dsp::AudioBlock<float>& block) noexcept;
    void resolveParameters (float sizeBase, float toneBase, float preDelayBase) noexcept;
    void handParametersToEngines() noexcept;
    void runEngines (int numSamples, int numChannels, bool resetOutgoingWhenDone) noexcept;
    void applyDuckWidthMix (int numSamples, int numChannels) noexcept;
    void applyLegacyDuckWidthMix (int numSamples, int numChannels) noexcept;
    struct DuckCoefficients
    {
        float attack, release;
    };

    DuckCoefficients duckCoefficients() const noexcept;
    float followDuckEnvelope (float detector, DuckCoefficients coefficients) noexcept;
    float millisecondsToSamples (float milliseconds) const noexcept;
    /** The block into the dry buffer, with samples that are not finite as 0. */
    void copyDry (const juce::dsp::AudioBlock<float>& block) noexcept;
    void copyWetTo (juce::dsp::AudioBlock<float>& block) noexcept;
    void collectTelemetry (const juce::AudioBuffer<float>& dryBuffer, const juce::AudioBuffer<float>& wetBuffer,
                           int numSamples) noexcept;

    int algorithm = legacy;
    Vavavovuz::ReverbEngineParams params;

    std::array<std::unique_ptr<Vavavovuz::IEngine>, numAlgorithms> engines;
    Vavavovuz::IEngine* current = nullptr;
    Vavavovuz::IEngine* outgoing = nullptr;
    int fadeRemaining = 0, fadeLength = 0;
    float fadeTime = 0.08f; ///< seconds

    int preparedChannels = 0, maximumBlockSize = 0;
    bool bypassEntered = false;

    Vavavovuz::ReverbDelayLine preDelayLine;       ///< per-sample smoothed, the standard path
    Vavavovuz::ReverbDelayLine legacyPreDelayLine; ///< per-block, the Legacy path
    int maximumPreDelaySamples = 0;
    juce::AudioBuffer<float> dry, wet, fade;

    Vavavovuz::SideBalance sideBalance; ///< the Legacy path's: JUCE's reverb leans right on its own
    float duckEnvelope = 0.0f;
    float duckAttackSeconds = 0.005f, duckReleaseSeconds = 0.1f;

    juce::SmoothedValue<float> preDelayMs { 0.0f }, mix { 0.5f }, width { 1.0f }, sizeBase { 0.5f }, toneBase { 0.5f },
        preDelayBase { 0.0f }, legacyMix { 0.3f }, legacyWidth { 1.0f };

    std::array<float, 7> base;       ///< the lane's size, mix, tone, pre-delay, width, low decay and character
    std::array<float, 7> offsets {}; ///< and their modulation offsets

    ReverbTelemetryFrame frame;
    TelemetryRing<ReverbTelemetryFrame> telemetryRing;
    std::vector<float> dryAccumulator, wetAccumulator;
    int telemetryFill = 0;

    int lane = 0;
};
} // namespace Vavavovuz
