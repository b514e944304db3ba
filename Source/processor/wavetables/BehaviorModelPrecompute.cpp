/*
 * Builds behaviour models for the factory wavetables and writes them to a JSON file, when an
 * environment variable names one. It steps the processor's first oscillator table parameter
 * through the catalogue, takes an analysed preview of each table from one atlas data provider and
 * derives a model from it. Nothing is written until every required slot has a model, and the
 * parameter's earlier value is put back on every way out.
 */
#include "processor/wavetables/BehaviorModelPrecompute.h"

#include "processor/TarnwickAudioProcessor.h"
#include "processor/wavetables/ProcessorAtlasSource.h"
#include "processor/wavetables/WavetableAtlasDataProvider.h"
#include "processor/wavetables/WavetableBehaviorBuilders.h"

#include <array>

using namespace OMBRIX::Processor;

namespace OMBRIX::Wavetable
{
namespace
{
constexpr int kBuiltInSlots = 34;

/** Puts a parameter's normalised value back when it goes out of scope. */
class ParameterRestorer
{
public:
    explicit ParameterRestorer (juce::RangedAudioParameter& p) : parameter (p), value (p.getValue()) {}
    ~ParameterRestorer() { parameter.setValueNotifyingHost (value); }

private:
    juce::RangedAudioParameter& parameter;
    const float value;

    // A copy would write the saved value back a second time when it was destroyed.
    JUCE_DECLARE_NON_COPYABLE (ParameterRestorer)
};

bool isPrecomputedKind (int kind) noexcept
{
    return kind == (int) WavetableSourceKind::BuiltIn || kind == (int) WavetableSourceKind::FactoryProcedural
           || kind == (int) WavetableSourceKind::NativeFactory;
}

bool isAnalysed (const WavetablePreview& p) noexcept
{
    return p.sourceKind == 1 && p.contextValid && p.fresh && p.structure.isUsable()
           && p.structure.sourcePreviewRevision == (std::int64_t) p.revision;
}

/** The text with every bare line feed written as CR LF. */
juce::String withCrLf (const juce::String& text)
{
    // Existing CR LF pairs are reduced to LF first; otherwise the second replacement would turn
    // them into CR CR LF.
    return text.replace ("\r\n", "\n").replace ("\n", "\r\n");
}
} // namespace

bool precomputeBehaviorModels (TarnwickAudioProcessor& processor, const juce::File& output, juce::String& error)
{
    auto* table = processor.parameters.getParameter ("OSC1_WT_TABLE");

    if (table == nullptr)
    {
        error = "OSC1_WT_TABLE parameter is unavailable.";
        return false;
    }

    // Has to be created before the loop first sets the parameter, because it saves the value it
    // finds at construction.
    const ParameterRestorer restorer { *table };
    auto& catalogue = processor.getOscillatorTables().getCatalogue();
    std::array<bool, kBuiltInSlots> covered {};
    std::vector<WavetableBehaviorModel> models;
    ProcessorAtlasSource source { processor };
    ombrix::ui::WavetableAtlasDataProvider provider { source, 1, "OSC1_WT_POSITION" };

    for (const auto& entry : catalogue.getCatalogEntries())
    {
        // Entries of other kinds, without a slot or not available are passed over without an
        // error; a built-in slot lost this way shows up in the count after the loop.
        if (! isPrecomputedKind (entry.kind) || entry.slot < 1 || entry.missing || ! entry.available)
            continue;

        // A file that no longer decodes leaves its slot playing Basic Shapes: that table is not this entry's.
        if (entry.filePath.isNotEmpty() && ! entry.loaded && ! catalogue.ensureSlotLoaded (entry.slot))
            continue;

        table->setValueNotifyingHost (table->convertTo0to1 ((float) entry.slot));
        // The table change has to be applied before the preview is requested, or the analysis
        // could belong to the previous entry's table.
        processor.applyPendingParameterReactions();

        WavetablePreview preview;

        // Unlike a skipped entry, a failed analysis ends the whole run, and the output file stays
        // untouched.
        if (! provider.getPreview (1, preview) || ! isAnalysed (preview))
        {
            error = "Atlas analysis failed for factory slot " + juce::String (entry.slot) + " (" + entry.stableId + ").";
            return false;
        }

        const auto regions = deriveBehaviorRegions (preview);
        auto model = buildBehaviorModel (entry, preview.structure, &preview, regions, kPrecomputeAnalysisVersion);

        if (! model.isValid())
        {
            error = "Invalid behavior model produced for factory slot " + juce::String (entry.slot) + ".";
            return false;
        }

        models.push_back (std::move (model));

        // Slot 34 marks index 33. Models for higher slots are kept for the output but have no flag
        // here.
        if (entry.slot <= kBuiltInSlots)
            covered[(size_t) entry.slot - 1] = true;
    }

    // Flags are counted, not models: 33 covered slots plus 5 models for higher slots make 38
    // models, yet n is 33 and the run fails. Two entries for one slot also count once.
    const auto n = (int) std::count (covered.begin(), covered.end(), true);

    if (n != kBuiltInSlots)
    {
        error = "Factory precompute produced " + juce::String (n) + " of 34 required built-in slot models.";
        return false;
    }

    const auto folder = output.getParentDirectory();

    if (! folder.isDirectory() && ! folder.createDirectory())
    {
        error = "Could not create output directory: " + folder.getFullPathName();
        return false;
    }

    // The temporary file sits beside the output; moving it over the output is retried five times, 100 ms apart.
    juce::TemporaryFile staged { output };
    const auto json = withCrLf (writeWavetableBehaviorData (models, "1.0.0"));

    // If writing the temporary file fails, the move isn't attempted and the existing output
    // remains.
    if (! staged.getFile().replaceWithText (json, false, false, nullptr) || ! staged.overwriteTargetFileWithTemporary())
    {
        error = "Could not atomically write: " + output.getFullPathName();
        return false;
    }

    // Removes any message the caller's string held before, so text in it after a run means
    // failure.
    error.clear();
    return true;
}

void precomputeBehaviorModelsWhenAsked (TarnwickAudioProcessor& processor)
{
    const auto path = juce::SystemStats::getEnvironmentVariable ("OMBRIX_WAVETABLE_BEHAVIOR_PRECOMPUTE_OUTPUT", {}).trim();

    // An unset variable and one holding only blanks both end here, so a normal start does no
    // precompute work.
    if (path.isEmpty())
        return;

    juce::String error;

    // A relative path is resolved against the working directory; an absolute one is used as it is.
    // Failure is only logged, so the caller carries on.
    if (! precomputeBehaviorModels (processor, juce::File::getCurrentWorkingDirectory().getChildFile (path), error))
        juce::Logger::writeToLog ("Behavior model precompute failed: " + error);
}
} // namespace OMBRIX::Wavetable
