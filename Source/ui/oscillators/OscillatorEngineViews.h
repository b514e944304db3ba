/*
    Which controls and views of an oscillator panel show for a given engine,
    ZEROZIZODA switch, visualiser mode and Diver Uror state. A pure function
    of its four inputs, so that a host automation, a preset load and a bay
    click all land on the same screen.
*/
#pragma once

namespace OMBRIX::UI
{
enum class OscillatorEngine
{
    virtualAnalog,
    wavetable,
    forge,
    sample
};

/** Engine type 0 virtual analog, 2 sample, anything else the wavetable engine, which is the Forge
    while the forge mode is above 0.5. */
OscillatorEngine effectiveOscillatorEngine (int engineType, float forgeMode) noexcept;

struct EngineViewRules
{
    bool vaDisplay = false, wavetableDisplay = false, mandala = false, sampleView = false;
    bool zerozizodaView = false; ///< the sample view's grain display
    int hybridEngineMode = 0;    ///< 0 wavetable views, 1 VA orrery, 2 nothing
    bool hybrid = false;
    bool hybridBehindSample = false;
    bool overlay = false, overlayClockwork = false;
    bool compass = false, hyperCore = false;
    bool terrainInHybrid = false;
    bool modeButtonEnabled = true;
    bool wavetableBox = false, forgeLibraryBox = false, forgeLiveEngineBox = false, forgeLiveToggle = false;
    bool sampleDropdown = false;
    bool loadButton = false, loadButtonLoadsSample = false;
    bool wavetablePosition = false, forgeLivePosition = false;
    bool sampleStart = false, grainPosition = false;
    bool waveBox = false, pulseWidth = false;
};

/** zerozizoda counts only for the sample engine, diverUror only for the Forge. */
EngineViewRules computeEngineViewRules (OscillatorEngine engine, bool zerozizoda, int visualiserMode, bool diverUror) noexcept;
} // namespace OMBRIX::UI
