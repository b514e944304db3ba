/*
    The specs of the four parameter kinds and the setters the families chain
    onto them.
*/
#include "engine/parameters/ParameterSpec.h"

#include "engine/EngineSettings.h"

using namespace OMBRIX::NoteDNA;

using namespace OMBRIX;

namespace OMBRIX::Parameters
{
namespace
{
// Returns a reference into the vector. It holds until the next append, which may reallocate, so
// callers fill in the entry at once and don't store the reference.
ParameterSpec& append (ParameterSpecList& list, ParameterSpec::Kind kind, const juce::String& id, const juce::String& name)
{
    // The defaults mean no destination, no lock row (-1) and no settings field (reader none), so a
    // bare add call gives a host parameter and nothing more.
    ParameterSpec spec;
    spec.kind = kind;
    spec.id = id;
    spec.name = name;
    list.push_back (std::move (spec));
    return list.back();
}

// The offset is the distance in bytes from the start of settingsLayout() to the field. It can then
// be applied to any other EngineSettings, since all share one layout. Fields of nested records
// work too, their record's own offset being included.
SettingsField fieldAt (const void* target, SettingsField::Reader reader) noexcept
{
    const auto* base = reinterpret_cast<const char*> (&settingsLayout());
    const auto offset = static_cast<const char*> (target) - base;
    // Checked in debug builds only.
    jassert (offset >= 0 && offset < (std::ptrdiff_t) sizeof (EngineSettings)); // a field of settingsLayout() only
    return { reader, offset };
}
} // namespace

const EngineSettings& settingsLayout()
{
    // Built on the first call and at the same address from then on, which the offsets depend on.
    static const EngineSettings layout;
    return layout;
}

SettingsField SettingsField::of (const float& field) noexcept { return fieldAt (&field, Reader::floating); }
SettingsField SettingsField::of (const int& field) noexcept { return fieldAt (&field, Reader::integer); }
SettingsField SettingsField::of (const bool& field) noexcept { return fieldAt (&field, Reader::boolean); }

ParameterSpec& ParameterSpec::movedBy (OMBRIX::ModulationDestinations::Id destinationId) noexcept
{
    destination = destinationId;
    return *this;
}

ParameterSpec& ParameterSpec::lockable (OMBRIX::NoteDNA::TargetId target, const juce::String& displayName,
                                        NoteDnaValueKind kind, NoteDnaSection section, NoteDnaLockClass lockClass,
                                        NoteDnaAvailability availability)
{
    // Stored as an int so that -1 can stand for no lock row.
    noteDna.target = (int) target;
    noteDna.displayName = displayName;
    noteDna.kind = kind;
    noteDna.section = section;
    noteDna.lockClass = lockClass;
    noteDna.availability = availability;
    return *this;
}

// Sets a flag that lockable leaves alone, so the two may be chained in either order.
ParameterSpec& ParameterSpec::lockedOnItsSteps() noexcept
{
    noteDna.keepsSteps = true;
    return *this;
}

ParameterSpec& ParameterSpec::landsIn (const float& target) noexcept { return landsIn (SettingsField::of (target)); }
ParameterSpec& ParameterSpec::landsIn (const int& target) noexcept { return landsIn (SettingsField::of (target)); }
ParameterSpec& ParameterSpec::landsIn (const bool& target) noexcept { return landsIn (SettingsField::of (target)); }

ParameterSpec& ParameterSpec::landsIn (SettingsField target) noexcept
{
    field = target;
    return *this;
}

ParameterSpec& ParameterSpec::landsInClamped (const int& target) noexcept
{
    field = SettingsField::of (target);
    // Replaces the plain integer reader chosen by of(). A later landsIn on the same spec would put
    // the unclamped reader back.
    field.reader = SettingsField::Reader::clampedInteger;
    return *this;
}

int ParameterSpec::lowestValue() const noexcept
{
    return kind == Kind::integer ? minimum : 0;
}

// For a choice this is the last index: four entries give 3. Booleans end at 1, and so do float
// specs, whose limits are in range instead.
int ParameterSpec::highestValue() const noexcept
{
    if (kind == Kind::integer)
        return maximum;

    return kind == Kind::choice ? choices.size() - 1 : 1;
}

ParameterSpec& addFloatParameter (ParameterSpecList& list, const juce::String& id, const juce::String& name,
                                  const RangeSpec& range, float defaultValue)
{
    auto& spec = append (list, ParameterSpec::Kind::floating, id, name);
    spec.range = range;
    spec.defaultValue = defaultValue;
    return spec;
}

ParameterSpec& addIntParameter (ParameterSpecList& list, const juce::String& id, const juce::String& name,
                                int minimum, int maximum, int defaultValue)
{
    auto& spec = append (list, ParameterSpec::Kind::integer, id, name);
    spec.minimum = minimum;
    spec.maximum = maximum;
    // For an int parameter this holds the value itself, not its distance from the minimum: 60 in a
    // range of 0 to 127 is stored as 60.
    spec.defaultIndex = defaultValue;
    return spec;
}

ParameterSpec& addChoiceParameter (ParameterSpecList& list, const juce::String& id, const juce::String& name,
                                   const juce::StringArray& choices, int defaultIndex)
{
    auto& spec = append (list, ParameterSpec::Kind::choice, id, name);
    spec.choices = choices;
    spec.defaultIndex = defaultIndex;
    return spec;
}

ParameterSpec& addBoolParameter (ParameterSpecList& list, const juce::String& id, const juce::String& name, bool defaultOn)
{
    auto& spec = append (list, ParameterSpec::Kind::boolean, id, name);
    spec.defaultOn = defaultOn;
    return spec;
}
} // namespace OMBRIX::Parameters
