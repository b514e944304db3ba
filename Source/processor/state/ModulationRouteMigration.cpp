#include "processor/state/ModulationRouteMigration.h"

#include <iterator>

namespace ombrix
{
namespace
{
struct Move
{
    int from;
    int to;
};

// The global FX destinations and the lane destinations that replaced them.
constexpr Move kMovedDestinations[] = { { 41, 159 }, { 42, 160 }, { 43, 161 }, { 44, 162 }, { 45, 163 }, { 46, 164 }, { 47, 165 }, { 48, 134 }, { 49, 135 }, { 50, 136 }, { 51, 137 }, { 52, 138 }, { 53, 139 }, { 65, 140 }, { 66, 141 }, { 67, 147 }, { 68, 148 }, { 69, 149 }, { 70, 150 }, { 71, 151 }, { 72, 152 }, { 129, 142 }, { 130, 143 }, { 131, 144 }, { 132, 145 }, { 133, 146 } };
} // namespace

int mapLegacyModulationDestination (int destinationId) noexcept
{
    for (const auto& move : kMovedDestinations)
        if (move.from == destinationId)
            return move.to;

    return destinationId;
}
} // namespace ombrix
