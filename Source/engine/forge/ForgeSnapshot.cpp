/*
 * Converts a snapshot to a tree of juce::var objects and back, working from the snapshot through
 * its corners to their tweaks. Writing and reading both clamp and order the Z range, so a reversed
 * one is put right on either side. Below the root, the property names are literals repeated in the
 * writing and the reading code and must change together. The schema version has to be read before
 * the corners, because it is handed down to every tweak.
 */
#include "engine/forge/ForgeSnapshot.h"

#include "platform/JsonWriter.h"
#include "platform/NumericHelpers.h"

#include <cmath>

namespace OMBRIX::Forge
{
namespace
{
// Indexed by the finish mode's number, so the order must follow ForgeFinishMode.
const char* const kFinishModeNames[] = { "raw", "gentle", "standard" };

using OMBRIX::Math::clampUnitSaturating;

// The var shares the new object by reference count, so properties set through getDynamicObject()
// show in every copy of the var.
juce::var makeObject()
{
    return juce::var (new juce::DynamicObject());
}

juce::var cornerToJson (const ForgeCorner& corner)
{
    auto object = makeObject();
    juce::Array<juce::var> tweaks;

    for (const auto& tweak : corner.tweaks)
    {
        auto t = makeObject();
        t.getDynamicObject()->setProperty ("id", tweak.id);

        // A tweak without a key is written without the property, and parseTweak then leaves
        // namePath empty.
        if (tweak.namePath.isNotEmpty())
            t.getDynamicObject()->setProperty ("key", tweak.namePath);

        t.getDynamicObject()->setProperty ("value", (double) tweak.value);
        tweaks.add (t);
    }

    object.getDynamicObject()->setProperty ("recipe", corner.recipe);
    object.getDynamicObject()->setProperty ("tweaks", tweaks);
    return object;
}

OMBRIX::Generators::ParameterSnapshot parseTweak (const juce::var& element, int version)
{
    OMBRIX::Generators::ParameterSnapshot tweak;
    // The id stays -1 when the element is no object or has no id, which keeps that case apart from
    // a stored id of 0.
    tweak.id = -1;
    tweak.value = 0.0f;
    // cornerToJson writes no kind for a tweak; the version of the whole snapshot supplies it here.
    tweak.kind = version;

    if (auto* object = element.getDynamicObject())
    {
        if (object->hasProperty ("id"))
            tweak.id = (int) object->getProperty ("id");

        if (object->hasProperty ("key"))
            tweak.namePath = object->getProperty ("key").toString();

        tweak.value = (float) object->getProperty ("value");
    }

    return tweak;
}

ForgeCorner parseCorner (const juce::var& element, int version)
{
    ForgeCorner corner;
    auto* object = element.getDynamicObject();

    // An element that is no object gives an empty recipe without tweaks, and the corners after it
    // keep their places on the pad.
    if (object == nullptr)
        return corner;

    corner.recipe = object->getProperty ("recipe").toString();

    if (const auto* tweaks = object->getProperty ("tweaks").getArray())
        for (const auto& tweak : *tweaks)
            corner.tweaks.push_back (parseTweak (tweak, version));

    return corner;
}
} // namespace

juce::var ForgeSnapshot::toJson() const
{
    const auto start = clampUnitSaturating (zStart), end = clampUnitSaturating (zEnd);
    // A mode outside the enum becomes standard, which also keeps the index into kFinishModeNames
    // within its three entries.
    const auto mode = finishMode == forgeFinishRaw || finishMode == forgeFinishGentle ? finishMode : forgeFinishStandard;

    juce::Array<juce::var> cornerList;

    // The order of the array is the only record of which pad corner an entry belongs to.
    for (const auto& corner : corners)
        cornerList.add (cornerToJson (corner));

    auto inner = makeObject();
    auto* o = inner.getDynamicObject();
    o->setProperty ("presetName", presetName);
    o->setProperty ("xyPadX", (double) xyPadX);
    o->setProperty ("xyPadY", (double) xyPadY);
    o->setProperty ("snapshotSchemaVersion", snapshotSchemaVersion);
    o->setProperty ("finishMode", kFinishModeNames[mode]);
    // A start of 0.8 with an end of 0.2 is written as zStart 0.2 and zEnd 0.8.
    o->setProperty ("zStart", (double) juce::jmin (start, end));
    o->setProperty ("zEnd", (double) juce::jmax (start, end));
    o->setProperty ("corners", cornerList);

    auto root = makeObject();
    root.getDynamicObject()->setProperty (kJsonRoot, inner);
    return root;
}

ForgeSnapshot parseForgeSnapshot (const juce::var& json)
{
    ForgeSnapshot snapshot;
    auto* root = json.getDynamicObject();

    if (root == nullptr)
        return snapshot;

    auto* o = root->getProperty (ForgeSnapshot::kJsonRoot).getDynamicObject();

    if (o == nullptr)
        return snapshot;

    // Read field by field: a missing name or pad coordinate reads as the JSON
    // library converts a missing value (empty, 0), not as the defaults.
    snapshot.presetName = o->getProperty ("presetName").toString();
    snapshot.xyPadX = (float) o->getProperty ("xyPadX");
    snapshot.xyPadY = (float) o->getProperty ("xyPadY");
    // A snapshot without a version counts as version 1 and not as the current one, so its tweaks
    // get kind 1.
    snapshot.snapshotSchemaVersion = o->hasProperty ("snapshotSchemaVersion") ? (int) o->getProperty ("snapshotSchemaVersion") : 1;

    if (o->hasProperty ("finishMode"))
    {
        // Case and outer spaces are ignored: " Gentle " reads as gentle, while any text other than
        // raw or gentle gives standard.
        const auto mode = o->getProperty ("finishMode").toString().trim().toLowerCase();
        snapshot.finishMode = mode == "raw" ? forgeFinishRaw : (mode == "gentle" ? forgeFinishGentle : forgeFinishStandard);
    }

    // Each end has its own default, so a stored zStart of 0.7 alone gives the range 0.7 to 1.
    const auto start = clampUnitSaturating (o->hasProperty ("zStart") ? (float) o->getProperty ("zStart") : 0.0f);
    const auto end = clampUnitSaturating (o->hasProperty ("zEnd") ? (float) o->getProperty ("zEnd") : 1.0f);
    snapshot.zStart = juce::jmin (start, end);
    snapshot.zEnd = juce::jmax (start, end);

    // The smaller count bounds the loop: with two stored corners the last two stay empty, and a
    // fifth one is ignored.
    if (const auto* corners = o->getProperty ("corners").getArray())
        for (int i = 0; i < juce::jmin (corners->size(), (int) snapshot.corners.size()); ++i)
            snapshot.corners[(size_t) i] = parseCorner (corners->getReference (i), snapshot.snapshotSchemaVersion);

    return snapshot;
}

juce::String writeForgeSnapshotText (const ForgeSnapshot& snapshot)
{
    return OMBRIX::Platform::toMultiLineJson (snapshot.toJson(), OMBRIX::Platform::kJsonMaxDecimalPlaces);
}
} // namespace OMBRIX::Forge
