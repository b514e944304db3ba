/*
    Key-path helpers of generator graphs. A combiner shows its children's
    parameters under "<child prefix>.<child key>" and routes a by-name access
    by the first segment of the path, so nested graphs address any parameter
    exactly ("a.carrier.ratio") without building description lists.
*/
#pragma once

#include "engine/generators/IGenerator.h"

namespace OMBRIX::Generators::GraphKeyPaths
{
/** What follows "<prefix>." in the name, or an empty string when the name does not start so. */
inline juce::String restAfterPrefix (const juce::String& name, const juce::String& prefix)
{
    const auto head = prefix + ".";
    return name.startsWith (head) ? name.substring (head.length()) : juce::String();
}

/** Prefixes a non-empty key with "<prefix>."; an empty key stays empty. */
inline juce::String prefixedKey (const juce::String& prefix, const juce::String& key)
{
    return key.isEmpty() ? key : prefix + "." + key;
}

/** Appends the child's descriptions with their keys and labels prefixed. */
inline void appendChildParameters (std::vector<ParamInfo>& out,
                                   const IGenerator& child,
                                   const juce::String& keyPrefix,
                                   const juce::String& labelPrefix)
{
    for (auto info : child.getParameters())
    {
        info.key = prefixedKey (keyPrefix, info.key);
        info.label = labelPrefix + info.label;
        out.push_back (std::move (info));
    }
}

/** Appends the child's snapshots with their name paths prefixed, stamped with the current kind. */
inline void appendChildSnapshots (std::vector<ParameterSnapshot>& out,
                                  const IGenerator& child,
                                  const juce::String& keyPrefix)
{
    for (auto snapshot : child.getParameterSnapshots())
    {
        snapshot.namePath = prefixedKey (keyPrefix, snapshot.namePath);
        snapshot.kind = kCurrentSnapshotKind;
        out.push_back (std::move (snapshot));
    }
}

/** A child's by-id read counts as set when it is not 0 (a NaN counts as set). */
inline bool isSetValue (float value) noexcept
{
    return ! (value == 0.0f);
}
} // namespace OMBRIX::Generators::GraphKeyPaths
