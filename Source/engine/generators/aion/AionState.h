/*
    Everything one AION rebuild reads and writes, in one record: the stored
    parameter values and the controls read from them, the genome and the
    world-derived tables, the five field layers with their envelope
    prototypes and transported envelopes, the 64 spectra and the 64 frames of
    the field Z. About 1.6 MB, so it lives inside a heap-allocated engine or
    behind a pointer. Each stage of the pipeline is a function of this record.
*/
#pragma once

#include "engine/generators/aion/AionTables.h"

#include <cstddef>
#include <cstdint>

namespace OMBRIX::Generators::Aion
{
constexpr int kFrames = 64; ///< frames of the field Z
constexpr int kCells = 256; ///< log-spaced spectral cells of the field
constexpr int kBins = 1025; ///< spectral bins 0..1024 of a 2048-sample frame
constexpr int kFrameSamples = 2048;
constexpr int kLayers = 5;
constexpr int kPrototypes = 8;

using ParameterValues = std::array<float, kNumParameters>;
using CellRow = std::array<float, kCells>;
using FieldGrid = std::array<CellRow, kFrames>;
using BinRow = std::array<float, kBins>;
using FrameSamples = std::array<float, kFrameSamples>;

/** The parameters as the stages read them: continuous ones limited to 0..1, choices rounded. */
struct AionControls
{
    int world = 0;         ///< 0..8
    int phaseLaw = 0;      ///< 0..5
    int transportMode = 0; ///< 0..3 as stored (3 means the world's default)
    float LC = 0, MG = 0, GR = 0, IP = 0, SF = 0, TT = 0, PT = 0, BR = 0, SM = 0, CT = 0, PF = 0;
    float BT = 0, ZC = 0, EI = 0, NM = 0, SC = 0, LA = 0, PS = 0;
    bool flagA = false; ///< world 3's dark anchored model
    bool flagB = false; ///< world 3's dark anchored band targets and notch
    bool flagC = false; ///< world 3's fixed model amount
};

AionControls readControls (const ParameterValues& values) noexcept;

struct AionState
{
    ParameterValues values {};
    AionControls in;

    // Genome and world (derived from the world and the genome variant).
    uint32_t genomeSeed = 0;
    uint32_t genomeVariantCode = 0;
    std::array<float, 16> genome {};
    std::array<float, 3> genomeBias {};
    WorldRow row {};
    std::array<float, 16> partialRatios {};
    std::array<float, 8> formantCentres {}; ///< in bins
    std::array<float, 8> formantWidths {};
    std::array<float, 32> phaseOffsets {}; ///< radians
    std::array<float, 16> bandDrift {};
    std::array<float, 16> bandGate {};
    std::array<float, 12> cycleWeights {};
    BinRow worldEnvelope {};
    float timeRate = 0, spectralRate = 0, stepCount = 0, bandCentre = 0, bandSwing = 0;
    float gateBias = 0, floorSlope = 0, liftScale = 0;
    std::array<float, 8> character {};
    float phaseCoupling = 0, maskGain = 0, floorGain = 0;

    // Field.
    std::array<FieldGrid, kLayers> rawLayers {}; ///< scratch of the field build
    std::array<FieldGrid, kLayers> fieldLayers {};
    std::array<CellRow, kPrototypes> envelopePrototypes {};
    FieldGrid transportedEnvelopes {};

    // Spectra, indexed [z][k].
    std::array<BinRow, kFrames> magnitudes {};
    std::array<BinRow, kFrames> phases {}; ///< radians

    // Frames of the field Z.
    std::array<FrameSamples, kFrames> frames {};
    std::array<float, kFrames> rmsPerFrame {};
    std::array<float, kFrames> targetRmsPerFrame {};
};

/** Runs the whole pipeline: genome and world, field and transport, spectra, frames. */
void rebuildAionTables (AionState& state);
} // namespace OMBRIX::Generators::Aion
