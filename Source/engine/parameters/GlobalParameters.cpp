/*
    Global parameters. The master level is in decibels and starts at -6 dB
    for headroom; glide time is in milliseconds. The visualisation starts on
    "Orrery", the editor's default view.
*/
#include "engine/parameters/GlobalParameters.h"

#include "engine/EngineSettings.h"
#include "engine/parameters/ParameterConstants.h"

using namespace OMBRIX::NoteDNA;

using namespace OMBRIX;

namespace OMBRIX::Parameters
{
// Appends the instrument-wide rows to the caller's list; each add call yields the spec that the
// chained calls then tie to a settings field, a modulation destination or a lock target. Rows join
// the list in call order, and some hosts bind automation by position, so reordering calls can
// break existing sessions.
void addGlobalVoiceParameters (ParameterSpecList& list, const SharedChoiceLists& lists)
{
    const auto& f = settingsLayout();

    addIntParameter (list, "VOICES", "Voices", 1, 16, 8).landsInClamped (f.voices);
    addFloatParameter (list, "GLIDE_TIME", "Glide Time", RangeSpec::stepped (0.0f, 400.0f, 0.01f), 0.0f)
        .landsIn (f.glideTime)
        .lockable (OMBRIX::NoteDNA::GLIDE_TIME, "Glide Time", NoteDnaValueKind::Numeric, NoteDnaSection::ModRouting,
                   NoteDnaLockClass::NextNote);
    // Unlike its neighbours, this row names no settings field, so the level does not reach the
    // engine settings through its spec.
    addFloatParameter (list, "MASTER_LEVEL", "Master Level", RangeSpec::stepped (-48.0f, 6.0f, 0.01f), -6.0f);
    addChoiceParameter (list, "OVERSAMPLING", "Oversampling", lists.qualityChoices, 0).landsIn (f.oversampling);
    addChoiceParameter (list, "GLOBAL_WT_QUALITY", "Global WT Quality", lists.wtQualityModes, 0).landsIn (f.globalWtQuality);
}

void addDisplayParameters (ParameterSpecList& list)
{
    addBoolParameter (list, "ADVANCED_VISUALIZATION", "Advanced Visualization", false);
    // The default is a zero-based index, so 3 selects "Orrery"; a name inserted ahead of it would
    // shift the default.
    addChoiceParameter (list, "VISUALIZATION_MODE", "Visualization Mode",
                        { "Classic", "Advanced", "Clockwork", "Orrery", "Alien Compass", "Hyper Core" }, 3);
}

void addMacroParameters (ParameterSpecList& list)
{
    // Macros count from 1 but the settings array from 0: macro 8 uses macros[7] and lock target
    // MACRO1 + 7, so the MACRO targets must stay consecutive.
    for (int macro = 1; macro <= kNumMacros; ++macro)
        addFloatParameter (list, "MACRO" + juce::String (macro), "Macro " + juce::String (macro),
                           RangeSpec::continuous (0.0f, 1.0f), 0.0f)
            .landsIn (settingsLayout().macros[(size_t) macro - 1].value)
            .movedBy (OMBRIX::ModulationDestinations::macroValue (macro))
            .lockable ((OMBRIX::NoteDNA::TargetId) (OMBRIX::NoteDNA::MACRO1 + macro - 1), "Macro " + juce::String (macro),
                       NoteDnaValueKind::Unit, NoteDnaSection::Macros);
}
} // namespace OMBRIX::Parameters
