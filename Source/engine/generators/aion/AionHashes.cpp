/*
 * Maps spectral bins to 256 log-spaced cells through a table built on first use; bin 0 gives 0,
 * bin 31 gives 127 and bin 1024 gives 255.
 */
#include "engine/generators/aion/AionHashes.h"

#include <array>

namespace OMBRIX::Generators::Aion
{
int logBinIndex (int k) noexcept
{
    static const auto cells = []
    {
        std::array<int, 1025> table {};
        for (int bin = 0; bin < (int) table.size(); ++bin)
            table[(size_t) bin] = (int) std::clamp (std::lround (std::log2 ((float) bin + 1.0f) / std::log2 (1025.0f) * 255.0f), 0L, 255L);
        return table;
    }();

    return cells[(size_t) std::clamp (k, 0, 1024)];
}

} // namespace OMBRIX::Generators::Aion
