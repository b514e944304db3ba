/*
 * Works out how a sample is to be stretched or repitched, and lists the renders this takes. A
 * sample, its root tuning and the tempo settings are first resolved into a plan; a resolved plan
 * is then expanded into note jobs, each carrying its own cache key. The frame count of a job comes
 * from the same target and ratio that its key is made from. The functions share no state, and the
 * remaining ones only format values as text or decibels.
 */
#include "engine/samples/PitchTimePlan.h"

#include "engine/samples/PitchTimeStretcher.h"

#include <cmath>
#include <cstdio>

namespace OMBRIX::Sampling
{
namespace
{
std::int64_t roundHalfAway (double x) noexcept { return std::llround (x); }
} // namespace

// Doubles are compared exactly, so even a tiny change of tempo or tuning makes two plans differ.
bool PitchTimePlan::operator== (const PitchTimePlan& other) const noexcept
{
    return sourceKey == other.sourceKey && fitToProject == other.fitToProject && rootNote == other.rootNote
           && rootCents == other.rootCents && timeRatio == other.timeRatio && targetFrames == other.targetFrames
           && projectBpm == other.projectBpm;
}

PitchTimePlanResolution resolvePitchTimePlan (const SampleAsset* sample, int rootNote, double rootCents,
                                              const SampleTempoSettings& tempo, double projectBpm)
{
    PitchTimePlanResolution r;

    // An unusable sample, or settings with both modes off, returns unresolved and without setting
    // an error text. The stated length must equal the buffer's.
    if (sample == nullptr || (sample->numChannels != 1 && sample->numChannels != 2) || sample->lengthSamples <= 0
        || sample->lengthSamples != (std::int64_t) sample->buffer.getNumSamples()
        || sample->buffer.getNumChannels() < sample->numChannels || (tempo.keepLength == 0 && tempo.fitToProject == 0))
        return r;

    auto& plan = r.plan;
    plan.sourceKey = sample->assetId.isNotEmpty() ? sample->assetId : sample->contentHash;
    plan.rootNote = juce::jlimit (0, 127, rootNote);
    plan.rootCents = std::isfinite (rootCents) ? juce::jlimit (-100.0, 100.0, rootCents) : 0.0;

    // Keep-length leaves before the project tempo is stored, so a tempo change alone doesn't make
    // its plan unequal.
    if (tempo.fitToProject == 0)
    {
        r.resolved = true;
        return r;
    }

    // Set ahead of the tempo checks, so a result that fails them still shows which mode was asked
    // for.
    plan.fitToProject = 1;

    if (! tempo.hasSourceTempo())
    {
        r.error = "Fit to Project needs a source tempo";
        return r;
    }

    if (! (std::isfinite (projectBpm) && projectBpm > 0.0))
    {
        r.error = "Fit to Project needs a project tempo";
        return r;
    }

    plan.projectBpm = projectBpm;
    r.resolved = true;

    // A source at the project tempo, or at half or double it, is left unstretched: 70 BPM in a 140
    // BPM project matches at k = 2. The plan still counts as resolved.
    for (const auto k : { 1.0, 0.5, 2.0 })
        if (std::abs (tempo.sourceBpm * k - projectBpm) <= kTempoMatchToleranceBpm)
            return r;

    // Above 1 means longer: 120 BPM brought to 100 BPM gives 1.2.
    plan.timeRatio = tempo.sourceBpm / projectBpm;

    // A known beat count gives the length directly, independent of the sample's own length: 8
    // beats at 120 BPM and 48000 Hz make 192000 frames.
    if (tempo.tempoProvenance == 1 && tempo.sourceBeats >= 1)
        plan.targetFrames = roundHalfAway ((double) tempo.sourceBeats * 60.0 / projectBpm * sample->sampleRate);

    return r;
}

std::vector<PitchTimeNoteJob> buildNoteJobs (const PitchTimePlan& plan, const SampleAsset& sample)
{
    std::vector<PitchTimeNoteJob> jobs;

    const auto add = [&] (int note, double semitones, double ratio, std::int64_t target)
    {
        PitchTimeNoteJob job;
        job.note = note;
        job.semitones = semitones;
        job.cents = -plan.rootCents; // the renders correct the sample's tuning offset
        job.timeRatio = ratio;
        job.targetFrames = target;
        job.passthrough = job.semitones == 0.0 && job.cents == 0.0 && job.timeRatio == 1.0 && job.targetFrames < 0;
        // The key depends on passthrough and the fields above, so it must be made after all of
        // them are set.
        job.cacheKey = makeRenderCacheKey (job, sample);
        jobs.push_back (std::move (job));
    };

    if (plan.fitToProject == 0)
    {
        // The span is cut off at the ends of the MIDI range, so a root near 0 or 127 yields fewer
        // jobs.
        for (auto note = std::max (plan.rootNote - kKeepLengthNoteSpan, 0); note <= std::min (plan.rootNote + kKeepLengthNoteSpan, 127);
             ++note)
            add (note, (double) (note - plan.rootNote), 1.0, -1);
    }
    else
    {
        // Fitting changes the length alone, so a single job at the root is enough.
        add (plan.rootNote, 0.0, plan.timeRatio, plan.targetFrames);
    }

    return jobs;
}

juce::String fixedDecimals (double value, int decimals)
{
    char text[64];
    std::snprintf (text, sizeof (text), "%.*f", decimals, value);

    // A negative value that rounds to zero, and -0 itself, are written without their sign.
    juce::String s (text);
    // With six decimals, -0.0000001 prints as "-0.000000"; nothing is left after stripping zeros
    // and the point, so the sign goes. Equal settings thus give equal key text, even when negating
    // zero cents produced -0.
    return s.startsWithChar ('-') && s.substring (1).removeCharacters ("0.").isEmpty() ? s.substring (1) : s;
}

juce::String makeRenderCacheKey (const PitchTimeNoteJob& job, const SampleAsset& sample)
{
    // A passthrough job changes nothing, so neither settings nor the stretcher's version enter its
    // key.
    if (job.passthrough)
        return "src|" + sample.assetId;

    // Every target of zero or less is written as -1, matching renderFramesOf, which ignores such
    // targets.
    return sample.assetId + "|st=" + fixedDecimals (job.semitones, 6) + "|c=" + fixedDecimals (job.cents, 6)
           + "|T=" + fixedDecimals (job.timeRatio, 9) + "|F=" + juce::String (job.targetFrames > 0 ? job.targetFrames : (std::int64_t) -1)
           + "|sr=" + fixedDecimals (sample.sampleRate, 3) + "|q=default|" + PitchTimeStretcher::versionText();
}

// A positive target wins over the ratio. Without one, 96000 frames at 1.2 give 115200.
std::int64_t renderFramesOf (const PitchTimeNoteJob& job, const SampleAsset& sample)
{
    return job.targetFrames > 0 ? job.targetFrames : roundHalfAway ((double) sample.lengthSamples * job.timeRatio);
}

// Zero, negative and NaN gains all fail the comparison and give -100, so log10 never sees them.
float decibelsOf (float gain)
{
    return gain > 1e-9f ? 20.0f * std::log10 (gain) : -100.0f;
}

// 119.996 reads "120", while 119.5 keeps its decimal.
juce::String bpmText (double bpm)
{
    const auto whole = roundHalfAway (bpm);
    return std::abs (bpm - (double) whole) < 0.005 ? juce::String (whole) : fixedDecimals (bpm, 1);
}

juce::String mibText (std::int64_t bytes)
{
    constexpr std::int64_t kMiB = 1048576;
    // Rounds up, so a single byte already shows as 1 MiB; zero or negative sizes show 0.
    const auto mib = bytes <= 0 ? 0 : (bytes + kMiB - 1) / kMiB;
    return juce::String (mib) + " MiB";
}
} // namespace OMBRIX::Sampling
