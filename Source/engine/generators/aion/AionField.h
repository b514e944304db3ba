/*
    The morphogenetic field of an AION rebuild: five layers of 64 frames by
    256 log-spectral cells made of moving waves and value noise, diffused once
    and sculpted per world; eight envelope prototypes drawn from eight frames
    of the field; and a spectral envelope for each of the 64 frames, made by
    transporting mass between neighbouring prototypes along their quantiles.
*/
#pragma once

#include "engine/generators/aion/AionState.h"

namespace OMBRIX::Generators::Aion
{
/** The five raw layers, each diffused into its field layer. */
void buildFieldLayers (AionState& state) noexcept;

/** One diffusion pass that reads only the source: a weighted 5 x 3 neighbourhood mixed in by mix. */
void diffuseFieldLayer (const FieldGrid& source, FieldGrid& destination, float mix) noexcept;

/** The world's sculpting of layers 0..4. */
void sculptFieldForWorld (AionState& state) noexcept;

/** Eight normalised distributions over the cells, from frames 0, 9, 18, ... 63 of the field. */
void buildEnvelopePrototypes (AionState& state) noexcept;

/** The transport mode the engine's stored mode resolves to (3 and above: the world's default). */
int resolvedTransportMode (const AionState& state) noexcept;

/** A normalised envelope for every frame, between its two neighbouring prototypes. */
void transportEnvelopes (AionState& state) noexcept;

/** Moves mass from source towards target by fraction t along their quantiles (modes 1 to 3). */
void transportBetween (const AionState& state, const CellRow& source, const CellRow& target,
                       float t, int mode, int z, CellRow& out) noexcept;
} // namespace OMBRIX::Generators::Aion
