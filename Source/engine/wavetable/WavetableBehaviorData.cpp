/*
 * Parses, validates, looks up and writes wavetable behaviour models as JSON. Parsing fills a
 * separate store model by model, reading the fields first and applying the isValid rules after,
 * and replaces the caller's store only once the whole document has passed. One table of feature
 * names and member pointers drives the reader, the range check and the writer, so the three stay
 * in step. Lookups go through two maps that hold positions in the models vector, not pointers.
 */
#include "engine/wavetable/WavetableBehaviorData.h"

#include "platform/JsonWriter.h"
#include "platform/UntrustedDocuments.h"

#include <cmath>

namespace OMBRIX::Wavetable
{
namespace
{
using Aggregate = WavetableBehaviorAggregate;

// Ties a JSON key to the aggregate member it fills. A row added to the table is read, checked and
// written without further code, and since the reader requires each key, documents lacking the new
// one are then refused.
struct FeatureField
{
    const char* name;
    float Aggregate::*member;
};

// The 16 features, in the document's order.
const FeatureField kFeatures[] = {
    { "roughness01", &Aggregate::roughness01 },
    { "flatness01", &Aggregate::flatness01 },
    { "volatility01", &Aggregate::volatility01 },
    { "crestFactor01", &Aggregate::crestFactor01 },
    { "entropy01", &Aggregate::entropy01 },
    { "centroidJitter01", &Aggregate::centroidJitter01 },
    { "frameDeltaEnergy01", &Aggregate::frameDeltaEnergy01 },
    { "continuity01", &Aggregate::continuity01 },
    { "correlationMean01", &Aggregate::correlationMean01 },
    { "correlationMin01", &Aggregate::correlationMin01 },
    { "zeroCrossDensity01", &Aggregate::zeroCrossDensity01 },
    { "derivativeEnergy01", &Aggregate::derivativeEnergy01 },
    { "outlierEnergy01", &Aggregate::outlierEnergy01 },
    { "resolutionAdequacy01", &Aggregate::resolutionAdequacy01 },
    { "classMargin01", &Aggregate::classMargin01 },
    { "shellWorthiness01", &Aggregate::shellWorthiness01 },
};

const char* const kDefaultSchemaVersion = "1.0.0";

// A missing property reads as a void var, which converts to 0 or false. Testing for the key first
// tells a missing value from a real zero.
bool hasKey (const juce::DynamicObject& object, const juce::Identifier& key) { return object.hasProperty (key); }

juce::var floatArray (const std::vector<float>& values)
{
    juce::Array<juce::var> array;

    for (const auto v : values)
        array.add ((double) v);

    return array;
}

// Fields are stored as they are read, so after a false return the aggregate may be partly filled
// and must be dropped. Ranges are checked once, at the end, by isValid.
bool readAggregate (const juce::var& value, Aggregate& aggregate)
{
    const auto* object = value.getDynamicObject();

    if (object == nullptr)
        return false;

    for (const auto& feature : kFeatures)
        if (! readBehaviorFloat (*object, feature.name, aggregate.*feature.member))
            return false;

    return readBehaviorInt (*object, "displayClass", aggregate.displayClass)
           && readBehaviorFloat (*object, "brightnessProxy01", aggregate.brightnessProxy01)
           && readBehaviorFloat (*object, "brightnessConfidence01", aggregate.brightnessConfidence01)
           && readBehaviorFloat (*object, "confidence01", aggregate.confidence01)
           && readBehaviorBool (*object, "available", aggregate.available)
           && aggregate.isValid();
}

// A curve that is present must carry all its fields, even with points 0, where both lists have to
// be there and be empty. As with the aggregate, a failed read can leave it partly filled.
bool readCurve (const juce::var& value, WavetableBehaviorCurve& curve)
{
    // No curve, or an explicit null: the default curve.
    if (value.isVoid() || value.isUndefined())
        return true;

    const auto* object = value.getDynamicObject();

    if (object == nullptr)
        return false;

    // The lists need no test for their key: a missing one yields a void var, which is not an array
    // and is refused.
    return readBehaviorInt (*object, "points", curve.points)
           && readBehaviorFloatArray (object->getProperty ("brightness01"), curve.brightness01)
           && readBehaviorFloatArray (object->getProperty ("roughness01"), curve.roughness01)
           && readBehaviorFloat (*object, "calmRegionStart01", curve.calmRegionStart01)
           && readBehaviorFloat (*object, "calmRegionEnd01", curve.calmRegionEnd01)
           && readBehaviorFloat (*object, "dangerOnset01", curve.dangerOnset01)
           && readBehaviorFloat (*object, "curveConfidence01", curve.curveConfidence01)
           && readBehaviorBool (*object, "authoritative", curve.authoritative)
           && curve.isValid();
}

// The identity is settled before the larger parts are read. The closing isValid covers the
// analysis version, whose absence gives an empty string and so refuses the model.
bool readModel (const juce::var& element, WavetableBehaviorModel& model)
{
    const auto* object = element.getDynamicObject();

    if (object == nullptr)
        return false;

    const auto* id = object->getProperty ("id").getDynamicObject();

    if (id == nullptr || ! readBehaviorInt (*id, "slot", model.slot) || ! readBehaviorInt (*id, "origin", model.origin))
        return false;

    // Trimmed here because findByStableId trims its argument; an untrimmed key in the map could
    // not be found.
    model.stableId = id->getProperty ("stableId").toString().trim();

    if (! model.hasValidIdentity() || ! readAggregate (object->getProperty ("aggregate"), model.aggregate)
        || ! readCurve (object->getProperty ("curve"), model.curve))
        return false;

    model.analysisVersion = object->getProperty ("analysisVersion").toString().trim();
    return model.isValid();
}

// Returns false in every case, so the parser can set the message and leave in one statement.
bool fail (juce::String* error, const juce::String& message)
{
    if (error != nullptr)
        *error = message;

    return false;
}
} // namespace

//==============================================================================
bool isUnitInterval (float value) noexcept { return std::isfinite (value) && value >= 0.0f && value <= 1.0f; }

bool isUnitVector (const std::vector<float>& values, int expectedCount) noexcept
{
    // The sign is tested before the cast, since a negative count would become a huge size_t.
    if (expectedCount <= 0 || (size_t) expectedCount != values.size())
        return false;

    for (const auto v : values)
        if (! isUnitInterval (v))
            return false;

    return true;
}

// The available flag is not consulted: the features must be in range even when it is false.
bool WavetableBehaviorAggregate::isValid() const noexcept
{
    if (displayClass < 0 || displayClass > 3)
        return false;

    for (const auto& feature : kFeatures)
        if (! isUnitInterval (this->*feature.member))
            return false;

    return isUnitInterval (brightnessProxy01) && isUnitInterval (brightnessConfidence01) && isUnitInterval (confidence01);
}

bool WavetableBehaviorCurve::isValid() const noexcept
{
    // For an empty curve the region, onset and confidence values are not checked.
    if (points == 0)
        return brightness01.empty() && roughness01.empty() && ! authoritative;

    // A negative count fails here. With points 3, both lists need exactly three values.
    return points > 0 && isUnitVector (brightness01, points) && isUnitVector (roughness01, points)
           && isUnitInterval (calmRegionStart01) && isUnitInterval (calmRegionEnd01) && calmRegionStart01 <= calmRegionEnd01
           && isUnitInterval (dangerOnset01) && isUnitInterval (curveConfidence01)
           && (! authoritative || curveConfidence01 > 0.0f);
}

bool WavetableBehaviorModel::hasValidIdentity() const noexcept
{
    return slot >= 1 && stableId.trim().isNotEmpty() && origin >= 0 && origin <= 4;
}

bool WavetableBehaviorModel::isValid() const noexcept
{
    return hasValidIdentity() && aggregate.isValid() && curve.isValid() && analysisVersion.trim().isNotEmpty();
}

// The pointer refers into the models vector, so it is good only until that vector changes or the
// store is parsed again.
const WavetableBehaviorModel* WavetableBehaviorData::findByStableId (const juce::String& stableId) const
{
    const auto found = indexByStableId.find (stableId.trim());
    // The maps and the vector are public members, so the position is checked against the vector
    // before it is used.
    return found != indexByStableId.end() && found->second < models.size() ? &models[found->second] : nullptr;
}

const WavetableBehaviorModel* WavetableBehaviorData::findBySlot (std::int32_t slot) const
{
    const auto found = indexBySlot.find (slot);
    return found != indexBySlot.end() && found->second < models.size() ? &models[found->second] : nullptr;
}

//==============================================================================
bool readBehaviorFloat (const juce::DynamicObject& object, const juce::Identifier& key, float& value)
{
    if (! hasKey (object, key))
        return false;

    // Finiteness is tested after narrowing, because a number such as 1e300 is finite as a double
    // but not as a float.
    const auto read = (float) (double) object.getProperty (key);

    if (! std::isfinite (read))
        return false;

    // Written only on success; otherwise the caller's value stays.
    value = read;
    return true;
}

bool readBehaviorInt (const juce::DynamicObject& object, const juce::Identifier& key, std::int32_t& value)
{
    if (! hasKey (object, key))
        return false;

    value = (int) object.getProperty (key);
    return true;
}

bool readBehaviorBool (const juce::DynamicObject& object, const juce::Identifier& key, bool& value)
{
    if (! hasKey (object, key))
        return false;

    value = (bool) object.getProperty (key);
    return true;
}

bool readBehaviorFloatArray (const juce::var& value, std::vector<float>& values)
{
    const auto* array = value.getArray();

    if (array == nullptr)
        return false;

    // Collected in a local vector, so a bad element halfway leaves the caller's list untouched. An
    // empty array is accepted and empties the list.
    std::vector<float> read;
    read.reserve ((size_t) array->size());

    for (const auto& element : *array)
    {
        const auto v = (float) (double) element;

        if (! std::isfinite (v))
            return false;

        read.push_back (v);
    }

    values = std::move (read);
    return true;
}

//==============================================================================
bool parseWavetableBehaviorData (WavetableBehaviorData& store, const juce::String& text, juce::String* error)
{
    juce::var root;

    // Valid JSON with another root, such as an array, is refused along with text that does not
    // parse.
    if (OMBRIX::Platform::parseUntrustedJson (text, root).failed() || root.getDynamicObject() == nullptr)
        return fail (error, "Wavetable behavior data root is not a JSON object.");

    // The early returns below discard this local store, which is what leaves the caller's one
    // unchanged.
    WavetableBehaviorData parsed;
    parsed.schemaVersion = root.getProperty ("schemaVersion", {}).toString().trim();

    if (parsed.schemaVersion.isEmpty())
        return fail (error, "Wavetable behavior data has no schemaVersion.");

    // An empty array passes and gives a store without models; only a missing or non-array value is
    // refused.
    const auto* models = root.getProperty ("models", {}).getArray();

    if (models == nullptr)
        return fail (error, "Wavetable behavior data has no models array.");

    for (int index = 0; index < models->size(); ++index)
    {
        WavetableBehaviorModel model;

        if (! readModel (models->getReference (index), model))
            return fail (error, "Invalid wavetable behavior model at index " + juce::String (index) + ".");

        // Both ids are already trimmed, so two that differ only in surrounding spaces count as
        // duplicates.
        if (parsed.indexByStableId.count (model.stableId) > 0)
            return fail (error, "Duplicate wavetable behavior stableId: " + model.stableId);

        // The size before push_back is the position the model is about to take, so both maps must
        // be filled first. The push also moves the model's strings away.
        parsed.indexByStableId[model.stableId] = parsed.models.size();
        parsed.indexBySlot.emplace (model.slot, parsed.models.size()); // a later model of the slot keeps the first
        parsed.models.push_back (std::move (model));
    }

    // The maps hold positions, so they stay correct after the move. Model pointers obtained from
    // the store earlier do not.
    store = std::move (parsed);

    // Clears a message left in the string by an earlier failed call.
    if (error != nullptr)
        error->clear();

    return true;
}

// Each object is held by a unique_ptr until release hands it to a var, whose reference count then
// owns it. DynamicObject keeps properties in insertion order, so the order of these calls sets the
// order of the keys.
juce::var wavetableBehaviorModelToJson (const WavetableBehaviorModel& model)
{
    auto id = std::make_unique<juce::DynamicObject>();
    id->setProperty ("slot", model.slot);
    id->setProperty ("stableId", model.stableId);
    id->setProperty ("origin", model.origin);

    const auto& a = model.aggregate;
    auto aggregate = std::make_unique<juce::DynamicObject>();

    for (const auto& feature : kFeatures)
        aggregate->setProperty (feature.name, (double) (a.*feature.member));

    aggregate->setProperty ("displayClass", a.displayClass);
    aggregate->setProperty ("brightnessProxy01", (double) a.brightnessProxy01);
    aggregate->setProperty ("brightnessConfidence01", (double) a.brightnessConfidence01);
    aggregate->setProperty ("confidence01", (double) a.confidence01);
    aggregate->setProperty ("available", a.available);

    auto object = std::make_unique<juce::DynamicObject>();
    object->setProperty ("id", id.release());
    object->setProperty ("aggregate", aggregate.release());

    // An empty curve is left out altogether, and readCurve turns the missing key back into the
    // default curve.
    if (const auto& c = model.curve; c.points > 0)
    {
        auto curve = std::make_unique<juce::DynamicObject>();
        curve->setProperty ("points", c.points);
        curve->setProperty ("brightness01", floatArray (c.brightness01));
        curve->setProperty ("roughness01", floatArray (c.roughness01));
        curve->setProperty ("calmRegionStart01", (double) c.calmRegionStart01);
        curve->setProperty ("calmRegionEnd01", (double) c.calmRegionEnd01);
        curve->setProperty ("dangerOnset01", (double) c.dangerOnset01);
        curve->setProperty ("curveConfidence01", (double) c.curveConfidence01);
        curve->setProperty ("authoritative", c.authoritative);
        object->setProperty ("curve", curve.release());
    }

    object->setProperty ("analysisVersion", model.analysisVersion);
    return object.release();
}

juce::String writeWavetableBehaviorData (const std::vector<WavetableBehaviorModel>& models, const juce::String& schemaVersion)
{
    juce::Array<juce::var> written;

    // Invalid models are skipped without notice, so the document may hold fewer models than the
    // vector.
    for (const auto& model : models)
        if (model.isValid())
            written.add (wavetableBehaviorModelToJson (model));

    const auto version = schemaVersion.trim();
    auto root = std::make_unique<juce::DynamicObject>();
    // The parser refuses a blank version, so a default takes its place.
    root->setProperty ("schemaVersion", version.isNotEmpty() ? version : juce::String (kDefaultSchemaVersion));
    // Set even when no model was written, because the parser requires the array.
    root->setProperty ("models", written);
    return OMBRIX::Platform::toSingleLineJson (root.release(), OMBRIX::Platform::kJsonMaxDecimalPlaces) + "\n";
}
} // namespace OMBRIX::Wavetable
