/*
 * Builds the table of lockable targets from the parameter specs and answers lookups by id and by
 * parameter id. Both the table and the id map are function-local statics, built on first use and
 * then only read, and building the map builds the table first. Rows hold raw pointers to text
 * owned by the same static catalogue, so those pointers and the returned rows stay valid while it
 * lives.
 */
#include "engine/notedna/NoteDnaTargetCatalog.h"

#include "engine/parameters/ParameterTable.h"

#include <array>
#include <cmath>
#include <deque>
#include <string>
#include <unordered_map>

using namespace OMBRIX::Parameters;

namespace OMBRIX::NoteDNA
{
namespace
{
/** Skew that puts centre at the middle of start..end, as the catalogue has always worked it out. */
float skewForCentre (float start, float end, float centre)
{
    // Inverts the range's power curve at its midpoint: for 0..100 with centre 25 the ratio is 0.25
    // and the skew 0.5, and 0.5 raised to 1 / 0.5 gives 0.25 again. The centre must lie strictly
    // between start and end.
    return (float) (std::log (0.5) / std::log ((double) (centre - start) / (double) (end - start)));
}

// May be moved, since a moved deque keeps its elements in place, but a copy's rows would still
// point into the texts of the catalogue it was copied from.
struct Catalog
{
    std::array<NoteDnaTargetInfo, OMBRIX::NoteDNA::kNumTargets> rows {};

    // A deque never moves its elements, so the rows may point into it.
    std::deque<std::string> texts;

    const char* keep (const juce::String& text)
    {
        texts.push_back (text.toStdString());
        return texts.back().c_str();
    }
};

Catalog buildCatalog()
{
    Catalog catalog;
    [[maybe_unused]] int count = 0;

    for (const auto& spec : parameterTable())
    {
        const auto& lock = spec.noteDna;

        // A negative target marks a parameter that notes cannot lock. Other values index the rows
        // directly, so they must be below kNumTargets.
        if (lock.target < 0)
            continue;

        auto& row = catalog.rows[(size_t) lock.target];
        jassert (row.parameterId[0] == 0); // one parameter per row
        row.id = (std::uint16_t) lock.target;
        row.parameterId = catalog.keep (spec.id);
        row.displayName = catalog.keep (lock.displayName);
        row.valueKind = (std::uint8_t) lock.kind;
        row.section = (std::uint8_t) lock.section;
        row.lockClass = (std::uint8_t) lock.lockClass;
        row.availability = (std::uint8_t) lock.availability;

        if (lock.kind == NoteDnaValueKind::Choice)
        {
            // The smallest index stays at its default of 0 and relative locks stay forbidden; the
            // row's float range is left at its default.
            row.isDiscrete = 1;
            row.discreteMax = spec.highestValue();
        }
        else
        {
            row.allowsRelative = 1;
            row.range = targetRangeOf (spec);
        }

        ++count;
    }

    // Together with the duplicate check above, this shows in debug builds that each row was filled
    // exactly once.
    jassert (count == OMBRIX::NoteDNA::kNumTargets);
    return catalog;
}

const Catalog& catalog()
{
    static const Catalog built = buildCatalog();
    return built;
}

/** Row index by parameter id; the lookup runs for every lock the compiler and the editor read. */
const std::unordered_map<std::string, int>& rowsByParameterId()
{
    static const auto rows = []
    {
        std::unordered_map<std::string, int> map;

        // Rows in order, first match kept.
        for (const auto& row : catalog().rows)
            map.emplace (row.parameterId, row.id);

        return map;
    }();
    return rows;
}
} // namespace

juce::NormalisableRange<float> targetRangeOf (const ParameterSpec& spec)
{
    if (spec.kind == ParameterSpec::Kind::integer)
        return { (float) spec.minimum, (float) spec.maximum, 1.0f, 1.0f };

    const auto& r = spec.range;

    switch (r.mapping)
    {
        // Here shape is the value wanted at the midpoint, whereas for fixedSkew it is the skew
        // itself.
        case RangeSpec::Mapping::centred: return { r.start, r.end, r.interval, skewForCentre (r.start, r.end, r.shape) };
        case RangeSpec::Mapping::fixedSkew: return { r.start, r.end, r.interval, r.shape };
        case RangeSpec::Mapping::linear:
        case RangeSpec::Mapping::logarithmic: break;
    }

    // Linear and logarithmic ranges both arrive here and get a skew of 1. An interval of 0 means
    // the range does no snapping.
    return { r.start, r.end, spec.noteDna.keepsSteps ? r.interval : 0.0f, 1.0f };
}

bool NoteDnaTargetInfo::allowsMode (std::uint8_t mode) const noexcept
{
    // Relative is refused on a discrete row whatever allowsRelative says; modes above 1 are
    // refused on every row.
    if (isDiscrete != 0)
        return mode == 1 && allowsAbsolute != 0;

    return (mode == 0 && allowsRelative != 0) || (mode == 1 && allowsAbsolute != 0);
}

bool NoteDnaTargetInfo::isDiscreteIndexInRange (int index) const noexcept
{
    return isDiscrete != 0 && discreteMin <= discreteMax && index >= discreteMin && index <= discreteMax;
}

const NoteDnaTargetInfo& getNoteDnaTarget (int id) noexcept
{
    const auto& rows = catalog().rows;
    // Negative ids also fall back to row 0, so a caller that must tell a bad id apart has to check
    // it beforehand.
    return id >= 0 && id < OMBRIX::NoteDNA::kNumTargets ? rows[(size_t) id] : rows[0];
}

const NoteDnaTargetInfo* findNoteDnaTargetByParameterId (const juce::String& parameterId) noexcept
{
    const auto& rows = rowsByParameterId();
    const auto found = rows.find (parameterId.toStdString());
    return found != rows.end() ? &catalog().rows[(size_t) found->second] : nullptr;
}

const char* getNoteDnaSectionLabel (NoteDnaSection section) noexcept
{
    // The order must follow NoteDnaSection, whose value is the index; a section past the end gives
    // an empty label.
    static const char* const labels[] = { "OSC 1", "OSC 2", "VOICE / MIX", "FILTER", "DELTA / ROUTING", "AMP ENV",
                                          "FILTER ENV", "MOD ENV 1", "MOD ENV 2", "MSEG GLOBAL", "MOD / ROUTING", "MACROS" };
    const auto index = (size_t) section;
    return index < std::size (labels) ? labels[index] : "";
}
} // namespace OMBRIX::NoteDNA
