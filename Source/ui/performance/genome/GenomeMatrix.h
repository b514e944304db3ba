/*
    Column-major 4 x 4 float matrices (OpenGL order, uploaded without
    transposition) for the genome's geometry and camera.
*/
#pragma once

#include <array>

namespace OMBRIX::UI::Genome
{
using GenomeMatrix = std::array<float, 16>;

/** The product a x b. */
GenomeMatrix multiplyMatrices (const GenomeMatrix& a, const GenomeMatrix& b) noexcept;

/** The identity. */
GenomeMatrix identityMatrix() noexcept;

/** m x (x, y, z, w): four floats. */
std::array<float, 4> transformPoint (const GenomeMatrix& m, float x, float y, float z, float w = 1.0f) noexcept;
} // namespace OMBRIX::UI::Genome
