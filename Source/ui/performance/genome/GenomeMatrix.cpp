/*
 * Multiplies 4 x 4 matrices and applies them to points, with the element at a row and column
 * stored at column * 4 + row.
 */
#include "ui/performance/genome/GenomeMatrix.h"

namespace OMBRIX::UI::Genome
{
GenomeMatrix multiplyMatrices (const GenomeMatrix& a, const GenomeMatrix& b) noexcept
{
    // A separate result lets the caller assign the product back to a or b.
    GenomeMatrix product {};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[(size_t) (k * 4 + row)] * b[(size_t) (column * 4 + k)];
            product[(size_t) (column * 4 + row)] = sum;
        }
    return product;
}

GenomeMatrix identityMatrix() noexcept
{
    return { 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f };
}

std::array<float, 4> transformPoint (const GenomeMatrix& m, float x, float y, float z, float w) noexcept
{
    std::array<float, 4> out {};
    // Elements 12 to 14 hold the translation, so w = 0 leaves it out.
    for (size_t row = 0; row < 4; ++row)
        out[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row] * w;
    return out;
}
} // namespace OMBRIX::UI::Genome
