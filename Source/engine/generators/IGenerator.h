/*
    The one interface behind every procedural frame generator. A generator
    turns a morph position in 0..1 into one frame (usually a single cycle) of
    as many samples as the buffer it is handed holds; wavetables are built by
    calling renderFrame once per frame with rising positions on a fresh
    instance. Generators also describe their parameters, take and give values
    by id or by key, and hand out and take back value lists (snapshots) that
    the Forge stores in its presets.

    Generators run on worker threads only (Forge, Mutate, conversion, preview
    builders), never on the audio thread. An instance is driven by one thread
    at a time; separate instances may run on separate threads at once.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace OMBRIX::Generators
{
/** The description of one parameter of a generator. */
struct ParamInfo
{
    int id = 0;                ///< the generator's own number for the parameter
    juce::String key;          ///< the by-name key; empty for unnamed parameters, a dot path in graphs
    juce::String label;        ///< display label
    float min = 0.0f;          ///< lowest value to offer
    float max = 1.0f;          ///< highest value to offer
    float defaultValue = 0.0f; ///< default to show
};

/** The snapshot format version that every generator hands out. */
constexpr int kCurrentSnapshotKind = 2;

/** One stored parameter value. */
struct ParameterSnapshot
{
    int id = 0;                      ///< parameter id
    juce::String namePath;           ///< key of the parameter in the generator that made it, or empty
    float value = 0.0f;              ///< stored value
    int kind = kCurrentSnapshotKind; ///< format version: above 1 current, 1 or below legacy (by id only)
};

class IGenerator
{
public:
    virtual ~IGenerator() = default;

    /** Writes one frame into channel 0 of the buffer (frame length = buffer length). */
    virtual void renderFrame (float morphPosition, juce::AudioBuffer<float>& buffer) = 0;

    /** The display name. */
    virtual juce::String getName() const = 0;

    /** Moves some parameters at random by steps scaled by the amount (not reproducible). */
    virtual void mutate (float amount) = 0;

    /** The parameter descriptions, in a fixed order, built on every call. */
    virtual std::vector<ParamInfo> getParameters() const = 0;

    /** Writes the parameter whose key equals the name; unknown names are ignored. */
    virtual void setParameter (const juce::String& name, float value);

    /** Writes a parameter by id; unknown ids are ignored. */
    virtual void setParameter (int id, float value) = 0;

    /** Reads the parameter whose key equals the name; 0 for unknown names. */
    virtual float getParameter (const juce::String& name) const;

    /** Reads a parameter by id; 0 for unknown ids. */
    virtual float getParameter (int id) const = 0;

    /** The id of the first description whose key equals the name, -1 when none (or empty). */
    virtual int findParameterId (const juce::String& name) const;

    /** The current values as snapshots of the current kind. */
    virtual std::vector<ParameterSnapshot> getParameterSnapshots() const = 0;

    /** Applies a list of snapshots; the default writes each value by id, in list order. */
    virtual void setParametersFromSnapshots (const std::vector<ParameterSnapshot>& snapshots);

protected:
    /** The snapshot apply of generator graphs: reports repeated keys and ids and legacy
        by-id writes that reach several parameters, folds legacy repeats, then applies. */
    void applySnapshotsAsGraph (const std::vector<ParameterSnapshot>& snapshots);
};
} // namespace OMBRIX::Generators
