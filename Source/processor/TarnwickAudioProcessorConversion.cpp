/*
    The processor's side of turning an oscillator's sample into a
    wavetable: starting a conversion of the sample's marked region,
    cancelling it, and taking its result on the message thread, where the
    table is registered as a generated wavetable, the oscillator switches
    to it on the wavetable engine and the change is announced.

    The conversion itself runs on the converter's thread
    (SampleToWavetableConversionManager); only the newest request of an
    oscillator may deliver, so a result that arrives after a newer start or
    a cancel is dropped and the oscillator's status always describes its
    latest request. Message thread throughout.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "engine/wavetable/SampleToWavetableConversionManager.h"
#include "processor/ParameterServices.h"

namespace
{
// The status and message arrays are indexed by the oscillator number itself, 1 or 2, not by a
// zero-based index. A number from a caller or a job result is tested here before it is used as an
// index.
bool isOscillatorNumber (int oscillator) noexcept { return oscillator == 1 || oscillator == 2; }

// Any number other than 1 gives "OSC2_", so the number has to be checked before this is called.
juce::String prefixOf (int oscillator) { return oscillator == 1 ? "OSC1_" : "OSC2_"; }
} // namespace

//==============================================================================
void TarnwickAudioProcessor::createSampleToWavetableConverter()
{
    // The callback holds a plain pointer to the processor, so the converter must not deliver after
    // the processor is gone.
    sampleToWavetableConverter = std::make_unique<SampleToWavetableConversionManager> (
        getGeneratedWavetablesFolder(),
        [this] (const SampleToWTJobResult& result)
        { onSampleToWavetableConversionFinished (result); });
}

// Mirrors one text into the conversion status and the sample's own message, then raises the
// generation counter so that a reader comparing generations sees a change. It neither checks the
// number nor sends a change message; its callers here do both.
void TarnwickAudioProcessor::setConversionStatusMessage (int oscillator, const juce::String& message)
{
    sampleToWavetableStatus[(size_t) oscillator].message = message;
    sampleStatusMessage[(size_t) oscillator] = message;
    ++sampleStateGeneration;
}

// Returns the job's id, or 0 when the number is not 1 or 2 or the oscillator has no sample. The id
// also goes into the status; a result is matched later against the converter's latest id for that
// oscillator.
std::uint64_t TarnwickAudioProcessor::startSampleToWavetableConversion (int oscillator, int mode)
{
    if (! isOscillatorNumber (oscillator))
        return 0;

    auto& status = sampleToWavetableStatus[(size_t) oscillator];
    auto sample = getSamplePublication (oscillator).acquire();

    if (sample == nullptr)
    {
        status.state = SampleToWavetableStatus::failed;
        status.message = "Load a sample first.";
        sendChangeMessage();
        return 0;
    }

    const auto* start = parameters.getRawParameterValue (prefixOf (oscillator) + "SAMPLE_START");
    const auto* end = parameters.getRawParameterValue (prefixOf (oscillator) + "SAMPLE_END");
    // A parameter that does not exist falls back to its end of the sample, so with both absent the
    // region is 0 to 1.
    auto regionStart = start != nullptr ? start->load() : 0.0f;
    auto regionEnd = end != nullptr ? end->load() : 1.0f;

    // Markers that cross convert the whole sample.
    if (! (regionStart < regionEnd))
    {
        // The negated less-than also catches equal markers and a NaN: 0.7 and 0.2 give 0 to 1, and
        // so do 0.5 and 0.5.
        regionStart = 0.0f;
        regionEnd = 1.0f;
    }

    // Any mode but Texture64 gets flag 0 and the Single Cycle wording; the mode itself is passed
    // on as given.
    const auto texture = mode == OMBRIX::Conversion::Texture64;
    OMBRIX::Conversion::ConversionOptions options;
    options.mode = mode;
    options.monoMix = OMBRIX::Conversion::Mid;
    options.modeFlag = texture ? 1 : 0;
    options.regionStart = regionStart;
    options.regionEnd = regionEnd;

    // The converter is made at the first start, which is why the cancel and the finish handler
    // test it for null.
    if (sampleToWavetableConverter == nullptr)
        createSampleToWavetableConverter();

    // The sample reference is handed over here, so the local one must not be used below this call.
    const auto id = sampleToWavetableConverter->submit (oscillator, std::move (sample), options);

    status.state = SampleToWavetableStatus::converting;
    status.progress = 0.05f;
    status.jobId = id;
    // The id and name of an earlier result are cleared, so the status does not show an old table
    // as the outcome of the new job.
    status.generatedId = {};
    status.displayName = {};
    setConversionStatusMessage (oscillator, texture ? "Converting sample to Texture 64..." : "Converting sample to Single Cycle...");
    sendChangeMessage();
    return id;
}

// Marks the oscillator as cancelled even when no converter exists yet or no job is running.
void TarnwickAudioProcessor::cancelSampleToWavetableConversion (int oscillator)
{
    if (! isOscillatorNumber (oscillator))
        return;

    if (sampleToWavetableConverter != nullptr)
        sampleToWavetableConverter->cancel (oscillator);

    auto& status = sampleToWavetableStatus[(size_t) oscillator];
    status.state = SampleToWavetableStatus::cancelled;
    status.progress = 0.0f;
    setConversionStatusMessage (oscillator, "Conversion cancelled.");
    sendChangeMessage();
}

// Takes a result through three gates, in this order: a valid oscillator, the latest job id, and a
// successful status with a table. The parameters are changed after the table has also got a slot,
// so a failure leaves the oscillator's sound as it was.
void TarnwickAudioProcessor::onSampleToWavetableConversionFinished (const SampleToWTJobResult& result)
{
    const auto oscillator = result.oscillator;

    if (! isOscillatorNumber (oscillator))
        return;

    // Superseded by a newer start or a cancel: the status already tells of that.
    if (sampleToWavetableConverter != nullptr && result.jobId != sampleToWavetableConverter->getLatestJobId (oscillator))
        return;

    auto& status = sampleToWavetableStatus[(size_t) oscillator];
    status.jobId = result.jobId;

    // A result that reports success but carries no table is treated as a failure.
    if (result.status != OMBRIX::Conversion::Success || result.table == nullptr)
    {
        status.state = result.status == OMBRIX::Conversion::Cancelled ? SampleToWavetableStatus::cancelled
                                                                      : SampleToWavetableStatus::failed;
        status.progress = 0.0f;
        setConversionStatusMessage (oscillator, result.message.isNotEmpty() ? result.message
                                                                            : juce::String ("Sample-to-wavetable conversion failed."));
        sendChangeMessage();
        return;
    }

    const auto& generatedId = result.generated.generatedId;
    // Has to be asked before the registration, because afterwards the id is found in either case
    // and the closing message could not tell a new table from an existing one.
    const auto known = generatedWavetables.findSlot (generatedId) > 0;
    const auto slot = registerGeneratedWavetable (result.generated, result.table);

    // Registration gives 0 for an empty id or when the catalogue hands out no slot.
    if (slot <= 0)
    {
        status.state = SampleToWavetableStatus::failed;
        setConversionStatusMessage (oscillator, "Could not register generated WT. Wavetable index range may be full.");
        sendChangeMessage();
        return;
    }

    const auto prefix = prefixOf (oscillator);
    // Forge mode and the mutated table are switched off before the new table is selected, so
    // neither stays in force over it. The mutation calls count oscillators from 0, hence the minus
    // one, unlike the status array.
    setParameterValueClamped (parameters, oscillator == 1 ? "osc1_forge_mode" : "osc2_forge_mode", 0.0f);
    tableMutation.deactivateMutatedTable ((size_t) oscillator - 1);
    parameters.state.setProperty (prefix + "IS_MUTATED", false, nullptr);
    setParameterValueClamped (parameters, prefix + "ENGINE_TYPE", 1.0f);
    setParameterValueClamped (parameters, prefix + "WT_TABLE", (float) slot);
    setParameterValueClamped (parameters, prefix + "WT_POSITION", 0.0f);

    // The assignment comes first because the state child is built from the registry; in the other
    // order the saved state would name the previous table.
    setGeneratedWavetableAssignment (oscillator, generatedId, true);
    writeGeneratedWavetableState();

    status.state = SampleToWavetableStatus::succeeded;
    status.generatedId = generatedId;
    status.displayName = result.generated.displayName;
    status.progress = 1.0f;
    setConversionStatusMessage (oscillator, (known ? "Selected existing generated WT: " : "Created generated WT: ")
                                                + result.generated.displayName);

    bindSamplePublicationsToVoices();
    updateHostDisplay();
    sendChangeMessage();
}

// Returns a copy, and a default status for a number other than 1 or 2.
SampleToWavetableStatus TarnwickAudioProcessor::getOscillatorSampleSlotState (int oscillator) const
{
    return isOscillatorNumber (oscillator) ? sampleToWavetableStatus[(size_t) oscillator] : SampleToWavetableStatus();
}
