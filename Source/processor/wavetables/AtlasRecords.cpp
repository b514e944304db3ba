/*
 * Gives the atlas's numeric codes their texts and writes structure profiles as CSV. The header,
 * the formatted row and the fixed unavailable row each spell out the column order on their own, so
 * a column added or moved in one must be changed in all three.
 */
#include "processor/wavetables/AtlasRecords.h"

#include <cstdio>

namespace OMBRIX::Processor
{
namespace
{
juce::String fourDecimals (double value)
{
    // A value too long for the buffer is cut off by snprintf, not written past its end; 0.33333
    // becomes 0.3333.
    char text[64];
    std::snprintf (text, sizeof (text), "%.4f", value);
    return text;
}
} // namespace

const char* atlasTruthName (int truth) noexcept
{
    switch (truth)
    {
        case 1: return "RealPreview";
        case 2: return "AnalyticFallback";
        default: return "Empty";
    }
}

const char* atlasClassName (int structureClass) noexcept
{
    switch (structureClass)
    {
        case 0: return "HeroSmooth";
        case 2: return "Dense";
        case 3: return "Turbulent";
        default: return "Structured";
    }
}

const char* atlasFailureReasonName (int reason) noexcept
{
    switch (reason)
    {
        case 0: return "none";
        case 1: return "notRealPreview";
        case 2: return "insufficientFrames";
        case 3: return "insufficientSamples";
        case 4: return "silentTable";
        case 6: return "analysisStale";
        // Reason 5 has no case of its own and shares this text with unknown values.
        default: return "featureExtractionFailed";
    }
}

const juce::String& atlasAnalysisCsvHeader()
{
    static const juce::String header { "analysisValid,class,confidence,shellWorthiness,failureReason,analysisRevision,"
                                       "sourcePreviewRevision,analysisCostMs,continuity,roughness,flatness,frameDelta,"
                                       "zeroCrossDensity,centroidJitter,outlierEnergy,correlationMean,correlationMin,"
                                       "derivativeEnergy,crestFactor,entropy,volatility" };
    return header;
}

juce::String formatAtlasAnalysisCsvRow (const AtlasStructureProfile& p)
{
    // Usability decides only the first two columns; the numbers of an unusable profile are still
    // written as they stand.
    const auto usable = p.isUsable();
    juce::StringArray columns;
    columns.add (usable ? "1" : "0");
    columns.add (usable ? atlasClassName (p.structureClass) : "Unavailable");
    columns.add (fourDecimals (p.confidence));
    columns.add (fourDecimals (p.shellWorthiness));
    columns.add (atlasFailureReasonName (p.failureReason));
    columns.add (juce::String (p.analysisRevision));
    columns.add (juce::String (p.sourcePreviewRevision));
    columns.add (fourDecimals (p.analysisCostMs));

    // The order here must follow the header from continuity to volatility: these thirteen values
    // after the eight columns above make 21, and a swap would put numbers under the wrong names
    // without any error.
    for (const auto feature : { p.continuity, p.roughness, p.flatness, p.frameDelta, p.zeroCrossDensity, p.centroidJitter,
                                p.outlierEnergy, p.correlationMean, p.correlationMin, p.derivativeEnergy, p.crestFactor,
                                p.entropy, p.volatility })
        columns.add (fourDecimals (feature));

    return columns.joinIntoString (",");
}

AtlasStructureProfile makeUnavailableAtlasAnalysis (int reason, const juce::String& detail)
{
    AtlasStructureProfile p;
    p.analysisValid = false;
    p.failureReason = reason;
    p.description = detail;
    p.failureDetail = detail;
    p.csvHeader = atlasAnalysisCsvHeader();
    // Four leading columns, the reason text, two zero revisions and fourteen zeros for the cost
    // and features give the header's 21 columns. The row is fixed text, so revisions the caller
    // sets later don't appear in it.
    p.csvRow = juce::String ("0,Unavailable,0.00,0.00,") + atlasFailureReasonName (reason)
               + ",0,0,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00";
    return p;
}
} // namespace OMBRIX::Processor
