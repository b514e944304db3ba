/*
    Wavetable behaviour models: how a wavetable sounds and where along its
    frames it is safe to scan. A model holds an aggregate of 16 timbre
    features in 0..1 with a display class and a brightness estimate, and a
    curve of per-frame brightness and roughness with a calm region and a
    danger onset. The models of the built-in tables ship as an embedded JSON
    document; the prompt-to-patch engine reads them from a store filled
    once when its owner is built.

    The JSON document is read strictly: every value a model needs must be
    present and valid, or the whole document is refused with a message that
    names the first bad model, and the store keeps what it had. Keys that
    the reader does not know are ignored, so the format can grow. The
    writer leaves invalid models out and lays the text out exactly (one
    line, at most 15 decimal places, a final line feed) with the system's
    own JSON writer.

    Pure data and functions; the store is only read once filled, so readers
    need no lock.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <vector>

namespace OMBRIX::Wavetable
{
struct WavetableBehaviorAggregate
{
    float roughness01 = 0.0f;
    float flatness01 = 0.0f;
    float volatility01 = 0.0f;
    float crestFactor01 = 0.0f;
    float entropy01 = 0.0f;
    float centroidJitter01 = 0.0f;
    float frameDeltaEnergy01 = 0.0f;
    float continuity01 = 0.0f;
    float correlationMean01 = 0.0f;
    float correlationMin01 = 0.0f;
    float zeroCrossDensity01 = 0.0f;
    float derivativeEnergy01 = 0.0f;
    float outlierEnergy01 = 0.0f;
    float resolutionAdequacy01 = 0.0f;
    float classMargin01 = 0.0f;
    float shellWorthiness01 = 0.0f;
    std::int32_t displayClass = 1; ///< 0 "HeroSmooth", 1 "Structured", 2 "Dense", 3 "Turbulent"
    float brightnessProxy01 = 0.0f;
    float brightnessConfidence01 = 0.0f;
    float confidence01 = 0.0f;
    bool available = false; ///< the analysis behind the features was usable

    /** True when displayClass lies in 0..3 and all 19 floats are finite and within 0..1. */
    bool isValid() const noexcept;
};

struct WavetableBehaviorCurve
{
    std::int32_t points = 0; ///< one per frame
    std::vector<float> brightness01;
    std::vector<float> roughness01;
    float calmRegionStart01 = 0.0f;
    float calmRegionEnd01 = 1.0f;
    float dangerOnset01 = 1.0f;
    float curveConfidence01 = 0.0f;
    bool authoritative = false;

    /** The empty curve (no points, no values, not authoritative), or points values per list within 0..1 with
        a calm region start <= end, and a confidence above 0 when authoritative. */
    bool isValid() const noexcept;
};

struct WavetableBehaviorModel
{
    std::int32_t slot = 0;   ///< the catalogue slot it was made for
    juce::String stableId;   ///< the table's stable id in the catalogue
    std::int32_t origin = 0; ///< the catalogue entry's kind: 0 Basic Shapes .. 4 user table
    WavetableBehaviorAggregate aggregate;
    WavetableBehaviorCurve curve;
    juce::String analysisVersion;

    /** slot >= 1, a stable id that is not blank and an origin within 0..4. */
    bool hasValidIdentity() const noexcept;

    /** A valid identity, aggregate and curve and an analysis version that is not blank. */
    bool isValid() const noexcept;
};

/** The store of models, in document order, with lookups by trimmed stable id and by slot. */
struct WavetableBehaviorData
{
    std::vector<WavetableBehaviorModel> models;
    std::map<juce::String, size_t> indexByStableId; ///< case-sensitive
    std::map<std::int32_t, size_t> indexBySlot;     ///< the first model of each slot
    juce::String schemaVersion;

    /** The model of the trimmed stable id; null when there is none. */
    const WavetableBehaviorModel* findByStableId (const juce::String& stableId) const;

    /** The first model made for the slot; null when there is none. */
    const WavetableBehaviorModel* findBySlot (std::int32_t slot) const;
};

/** Fills the store from a JSON document; false (store unchanged, error set when given) for a document that
    is not an object, has no schemaVersion or models array, or holds an invalid or repeated model. */
bool parseWavetableBehaviorData (WavetableBehaviorData& store, const juce::String& text, juce::String* error);

/** The document of the valid models, in order, under the trimmed schema version ("1.0.0" when blank). */
juce::String writeWavetableBehaviorData (const std::vector<WavetableBehaviorModel>& models, const juce::String& schemaVersion);

/** One model as an element of the document's "models" array. */
juce::var wavetableBehaviorModelToJson (const WavetableBehaviorModel& model);

//==============================================================================
// Readers of single properties, as the parser uses them.

/** A present key whose value, as a float, is finite. */
bool readBehaviorFloat (const juce::DynamicObject& object, const juce::Identifier& key, float& value);

/** A present key, as an integer (a fraction is truncated). */
bool readBehaviorInt (const juce::DynamicObject& object, const juce::Identifier& key, std::int32_t& value);

/** A present key, as a bool. */
bool readBehaviorBool (const juce::DynamicObject& object, const juce::Identifier& key, bool& value);

/** An array whose elements, as floats, are all finite; replaces the vector. */
bool readBehaviorFloatArray (const juce::var& value, std::vector<float>& values);

/** A finite value within 0..1. */
bool isUnitInterval (float value) noexcept;

/** expectedCount above 0 values, each within 0..1. */
bool isUnitVector (const std::vector<float>& values, int expectedCount) noexcept;
} // namespace OMBRIX::Wavetable
