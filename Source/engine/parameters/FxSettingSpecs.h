/*
    The settings of the classic FX module kinds, as one table shared by the
    global FX parameters and their per-lane twins. A lane parameter has the
    kind, range, choice list and default of its global twin (only the delay
    tap feedback defaults differ), so both blocks are built from these rows
    and cannot drift apart. The dynamics module exists only in the lanes and
    has its own rows.
*/
#pragma once

#include "engine/parameters/ChoiceLists.h"
#include "engine/parameters/ParameterSpec.h"

#include <array>

namespace OMBRIX::Parameters
{
/** The kinds of parameter an FX setting can be. */
enum class FxParameterKind
{
    floating,
    choice,
    boolean
};

/** The choice list an FX choice setting uses. */
enum class FxChoiceList
{
    none,
    distAlgos,
    syncChoices,
    reverbAlgorithms,
    fractureRepeats,
    dynamicsModes,
    dynamicsDetectors,
    dynamicsBandModes,
    dynamicsClipModes,
    dynamicsQualities
};

/** Where an FX setting lands in the engine settings and which destinations move it. */
struct FxSettingBinding
{
    OMBRIX::ModulationDestinations::Id globalDestination = OMBRIX::ModulationDestinations::off;
    OMBRIX::ModulationDestinations::Id laneDestination = OMBRIX::ModulationDestinations::off; ///< an FX-lane destination
    SettingsField (*globalField)() = nullptr;                                                 ///< the global module's field; null when the snapshot skips it
    SettingsField (*laneField) (int lane) = nullptr;                                          ///< the field of lane 0..7
};

/** One FX setting. */
struct FxSettingSpec
{
    const char* id;   ///< the global id (classic kinds) or the lane key (dynamics)
    const char* name; ///< display name without the lane prefix
    FxParameterKind kind;
    RangeSpec range;      ///< used by float settings
    float defaultValue;   ///< plain value; a choice index; a bool is on at 0.5 or more
    FxChoiceList choices; ///< used by choice settings
    FxSettingBinding binding;
};

/** One of the four settings of a delay tap. */
struct FxDelayTapSpec
{
    const char* globalIdPrefix; ///< followed by the tap number, e.g. "DELAY_TAP_TIME_"
    const char* laneKeyPrefix;  ///< followed by the tap number, e.g. "delay_tap_time_mult_"
    const char* namePrefix;     ///< followed by the tap number, e.g. "Delay Tap Time "
    RangeSpec range;
    float globalDefault;                            ///< default of the global tap setting (the same for every tap)
    SettingsField (*laneField) (int lane, int tap); ///< the field of lane 0..7's tap 1..8
};

/** The setting after which the delay taps are created, globally and in each lane. */
constexpr const char* kFxSettingBeforeDelayTaps = "DELAY_CHARACTER";

/** Number of delay taps, numbered 1 to 8. */
constexpr int kNumDelayTaps = 8;

/** The 73 module settings with a global twin, in global creation order. */
extern const std::array<FxSettingSpec, 73> kFxSettingSpecs;

/** The global ids of the 73 settings in lane creation order (delay and reverb differ from the global order). */
extern const std::array<const char*, 73> kFxLaneSettingOrder;

/** The four settings of a tap, in creation order. */
extern const std::array<FxDelayTapSpec, 4> kFxDelayTapSpecs;

/** Default feedback of lane tap 1 to 8: later taps feed back less. */
extern const std::array<float, kNumDelayTaps> kFxLaneTapFeedbackDefaults;

/** The 24 dynamics settings, in lane creation order; ids are lane keys. */
extern const std::array<FxSettingSpec, 24> kFxDynamicsSettingSpecs;

/** The row of kFxSettingSpecs with this global id, or nullptr. */
const FxSettingSpec* findFxSettingSpec (const juce::String& globalId);

/** Creates FX parameters from their rows, holding the choice lists they use. */
class FxParameterFactory
{
public:
    explicit FxParameterFactory (const SharedChoiceLists& sharedLists);

    /** Appends the setting's parameter under the given id and name. */
    ParameterSpec& add (ParameterSpecList& list, const FxSettingSpec& spec, const juce::String& id, const juce::String& name) const;

private:
    const juce::StringArray& choicesFor (FxChoiceList choices) const;

    const SharedChoiceLists& shared;
    const juce::StringArray reverbAlgorithms { "Legacy", "Event Horizon", "Prism", "Singularity" };
    const juce::StringArray fractureRepeats { "1", "2", "3", "4", "5", "6", "7", "8" };
    const juce::StringArray dynamicsModes { "Clean", "Punch", "Glue", "Up/Down MB", "Limit" };
    const juce::StringArray dynamicsDetectors { "Peak", "RMS", "Hybrid" };
    const juce::StringArray dynamicsBandModes { "Full", "2-Band", "3-Band" };
    const juce::StringArray dynamicsClipModes { "Off", "Soft", "Hard" };
    const juce::StringArray dynamicsQualities { "Eco", "High", "Oversampled" };
};
} // namespace OMBRIX::Parameters
