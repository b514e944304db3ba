/*
 * Reduces an oscillator's raw parameters to one engine, then turns that engine, the mode and two
 * switches into the show flags of a panel. Neither function keeps state or has side effects, so a
 * panel may ask again after every change.
 */
#include "ui/oscillators/OscillatorEngineViews.h"

namespace OMBRIX::UI
{
OscillatorEngine effectiveOscillatorEngine (int engineType, float forgeMode) noexcept
{
    // Types 0 and 2 win whatever the forge mode holds, so a forge mode left at 1 does not light
    // the Forge for them.
    if (engineType == 0)
        return OscillatorEngine::virtualAnalog;
    if (engineType == 2)
        return OscillatorEngine::sample;
    return forgeMode > 0.5f ? OscillatorEngine::forge : OscillatorEngine::wavetable;
}

EngineViewRules computeEngineViewRules (OscillatorEngine engine, bool zerozizoda, int mode, bool diverUror) noexcept
{
    const auto va = engine == OscillatorEngine::virtualAnalog;
    const auto wt = engine == OscillatorEngine::wavetable;
    const auto forge = engine == OscillatorEngine::forge;
    const auto sample = engine == OscillatorEngine::sample;
    // Each switch is masked by its engine here, and the lines below use the masked values.
    const auto grains = sample && zerozizoda;
    const auto live = forge && diverUror;

    EngineViewRules r;
    r.vaDisplay = va;
    r.wavetableDisplay = wt;
    r.mandala = forge && ! live;
    r.sampleView = sample;
    r.zerozizodaView = grains;

    // Behind the sample view the hybrid stays as a backdrop that draws nothing; the terrain of a live
    // Forge oscillator shows inside the hybrid whatever the mode.
    r.hybridEngineMode = sample ? 2 : (va ? 1 : 0);
    r.hybrid = sample || live || mode == 3;
    r.hybridBehindSample = sample;
    r.terrainInHybrid = live;

    r.overlay = ! sample && ! live && (mode == 1 || mode == 2);
    r.overlayClockwork = r.overlay && mode == 2;
    r.compass = ! sample && ! live && mode == 4;
    r.hyperCore = ! sample && ! live && mode == 5;
    r.modeButtonEnabled = ! live;

    r.wavetableBox = wt;
    r.forgeLibraryBox = forge && ! live;
    r.forgeLiveEngineBox = live;
    r.forgeLiveToggle = forge;
    r.sampleDropdown = sample;
    r.loadButton = wt || sample;
    r.loadButtonLoadsSample = sample;
    // Exactly one of wavetablePosition, forgeLivePosition, sampleStart, grainPosition and
    // pulseWidth is true for each engine, which the panel relies on because it lays those five
    // knobs in one place.
    r.wavetablePosition = wt || (forge && ! live);
    r.forgeLivePosition = live;
    r.sampleStart = sample && ! grains;
    r.grainPosition = grains;
    r.waveBox = va;
    r.pulseWidth = va;
    return r;
}
} // namespace OMBRIX::UI
