/*
    ApprovedParameterCatalog: the fixed list of parameters that Zovodev, the
    prompt-to-patch engine, may write, each with the range, default and kind
    it must respect. The intent patch compiler writes only ids found here,
    its validation checks every written value against the range found here,
    and the live preview walks the catalogue in order and copies each listed
    parameter from a candidate into the live sound.

    The catalogue is a plain value: every consumer builds its own with
    buildApprovedParameterCatalog(), reads it and lets it go; nothing changes
    it once built, so it needs no lock and may be read on any thread.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <unordered_map>

namespace ombrix::intent
{
/** One approved parameter. None is both discrete and a toggle. */
struct ApprovedParameterSpec
{
    juce::String id;      ///< the parameter id, as in the parameter tree
    float minimum = 0.0f; ///< lowest value Zovodev may write, plain units
    float maximum = 0.0f; ///< highest value Zovodev may write, plain units
    float defaultValue = 0.0f;
    bool discrete = false; ///< a whole number: a choice index, a count, a slot
    bool toggle = false;   ///< an on/off switch, 0 or 1
    juce::String description;

    /** The value brought into the parameter's domain: a toggle snaps to 1 at 0.5 and above, else 0; then the
        value is clamped to minimum..maximum; then a discrete value is rounded to the nearest whole number,
        halves to the even one (2.5 gives 2, 3.5 gives 4). */
    float clampValue (float value) const noexcept;

    /** True for a modulation route's source or destination ("MOD<n>_SRC", "MOD<n>_DST"). */
    bool isRouteField() const;

    /** clampValue, except that it refuses (empty) a value that is not finite and a route field's value outside
        minimum..maximum: a route index clamped into range names another source or destination. */
    std::optional<float> normalise (float value) const;
};

class ApprovedParameterCatalog
{
public:
    /** A copy of the first entry whose id equals the key with white space trimmed (exact, case-sensitive). */
    std::optional<ApprovedParameterSpec> find (const juce::String& id) const;

    /** Number of approved parameters. */
    int size() const noexcept { return specs.size(); }

    /** The entry at a catalogue position 0..size()-1, in the order the live preview applies them. */
    const ApprovedParameterSpec& operator[] (int index) const noexcept { return specs.getReference (index); }

    const ApprovedParameterSpec* begin() const noexcept { return specs.begin(); }
    const ApprovedParameterSpec* end() const noexcept { return specs.end(); }

private:
    friend ApprovedParameterCatalog buildApprovedParameterCatalog();

    void add (const juce::String& id, float minimum, float maximum, float defaultValue, bool discrete, bool toggle,
              const juce::String& description);

    juce::Array<ApprovedParameterSpec> specs;
    std::unordered_map<juce::String, int> indexById; ///< a compile looks ids up hundreds of times
};

/** The 187 approved parameters in their fixed order; the same every call. */
ApprovedParameterCatalog buildApprovedParameterCatalog();
} // namespace ombrix::intent
