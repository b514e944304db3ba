#include "engine/forge/ForgeSnapshot.h"

namespace
{
const char* const kRootKey = "OmbrixForgePreset";

juce::String finishModeName (int mode)
{
    return mode == 0 ? "raw" : mode == 1 ? "gentle"
                                         : "standard";
}

int finishModeFromName (const juce::String& name)
{
    const auto word = name.trim().toLowerCase();
    return word == "raw" ? 0 : word == "gentle" ? 1
                                                : 2;
}

float clampUnit (float value) noexcept
{
    return juce::jlimit (0.0f, 1.0f, value);
}

ForgeSnapshot::Corner readCorner (const juce::var& element, int version)
{
    ForgeSnapshot::Corner corner;

    if (! element.isObject() || element.isArray())
        return corner;

    corner.recipe = element.getProperty ("recipe", {}).toString();

    if (const auto* tweaks = element.getProperty ("tweaks", {}).getArray())
    {
        for (const auto& item : *tweaks)
        {
            OMBRIX::Generators::ParameterSnapshot tweak;
            tweak.id = -1;
            tweak.kind = version;

            if (item.isObject() && ! item.isArray())
            {
                if (item.hasProperty ("id"))
                    tweak.id = (int) item.getProperty ("id", -1);
                if (item.hasProperty ("key"))
                    tweak.namePath = item.getProperty ("key", {}).toString();
                tweak.value = (float) item.getProperty ("value", 0.0);
            }

            corner.tweaks.push_back (tweak);
        }
    }

    return corner;
}
} // namespace

juce::var ForgeSnapshot::toJson() const
{
    auto* inner = new juce::DynamicObject();
    const auto low = juce::jmin (clampUnit (zStart), clampUnit (zEnd));
    const auto high = juce::jmax (clampUnit (zStart), clampUnit (zEnd));

    inner->setProperty ("presetName", presetName);
    inner->setProperty ("xyPadX", (double) xyPadX);
    inner->setProperty ("xyPadY", (double) xyPadY);
    inner->setProperty ("snapshotSchemaVersion", snapshotSchemaVersion);
    inner->setProperty ("finishMode", finishModeName (finishMode));
    inner->setProperty ("zStart", (double) low);
    inner->setProperty ("zEnd", (double) high);

    juce::Array<juce::var> cornerList;

    for (const auto& corner : corners)
    {
        auto* cornerObject = new juce::DynamicObject();
        cornerObject->setProperty ("recipe", corner.recipe);

        juce::Array<juce::var> tweakList;

        for (const auto& tweak : corner.tweaks)
        {
            auto* tweakObject = new juce::DynamicObject();
            tweakObject->setProperty ("id", tweak.id);

            if (tweak.namePath.isNotEmpty())
                tweakObject->setProperty ("key", tweak.namePath);

            tweakObject->setProperty ("value", (double) tweak.value);
            tweakList.add (juce::var (tweakObject));
        }

        cornerObject->setProperty ("tweaks", tweakList);
        cornerList.add (juce::var (cornerObject));
    }

    inner->setProperty ("corners", cornerList);

    auto* root = new juce::DynamicObject();
    root->setProperty (kRootKey, juce::var (inner));
    return juce::var (root);
}

ForgeSnapshot parseForgeSnapshot (const juce::var& json)
{
    ForgeSnapshot snapshot;

    if (! json.isObject() || json.isArray())
        return snapshot;

    const auto inner = json.getProperty (kRootKey, {});

    if (! inner.isObject() || inner.isArray())
        return snapshot;

    snapshot.presetName = inner.getProperty ("presetName", {}).toString();
    snapshot.xyPadX = (float) inner.getProperty ("xyPadX", 0.0);
    snapshot.xyPadY = (float) inner.getProperty ("xyPadY", 0.0);
    snapshot.snapshotSchemaVersion = inner.hasProperty ("snapshotSchemaVersion") ? (int) inner.getProperty ("snapshotSchemaVersion", 1) : 1;
    snapshot.finishMode = inner.hasProperty ("finishMode") ? finishModeFromName (inner.getProperty ("finishMode", {}).toString()) : 2;

    const auto zs = clampUnit (inner.hasProperty ("zStart") ? (float) inner.getProperty ("zStart", 0.0) : 0.0f);
    const auto ze = clampUnit (inner.hasProperty ("zEnd") ? (float) inner.getProperty ("zEnd", 1.0) : 1.0f);
    snapshot.zStart = juce::jmin (zs, ze);
    snapshot.zEnd = juce::jmax (zs, ze);

    if (const auto* corners = inner.getProperty ("corners", {}).getArray())
        for (int i = 0; i < juce::jmin (4, corners->size()); ++i)
            snapshot.corners[(size_t) i] = readCorner ((*corners)[i], snapshot.snapshotSchemaVersion);

    return snapshot;
}
