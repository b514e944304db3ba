/*
    The two ids a share package names itself with. Both come from a hash of
    the preset's own bytes and its name, author, pack and source (not its
    side-car, which a star rating or a favourite rewrites), so sharing an
    unchanged preset again gives the same ids and the service can tell a
    repeat from a new preset;
    the package id also carries the author and the name in readable form.
    Both ids hold only a-z, 0-9, "-" and "_" and are at most 64 characters.
*/
#pragma once

#include "processor/state/PresetInfo.h"

namespace ombrix::online
{
struct ShareIdentity
{
    juce::String packageId; ///< "community-<author>-<name>-<hash>"
    juce::String presetId;  ///< "preset-<hash>"
};

/** The preset as its ids see it: a blank name becomes the file's name, a blank author "Unknown", a blank pack
    "User", and a side-car that does not exist becomes the one beside the preset file. */
PresetInfo withShareDefaults (const PresetInfo& preset);

/** The first 16 hex digits of the SHA-256 of the preset's labelled bytes (the preset after withShareDefaults). */
juce::String computeShareStableHash (const PresetInfo& preset);

/** Lower-cased, every run of other characters one "-", no "-" at either end or twice in a row; "preset"
    when nothing is left. */
juce::String sanitiseShareId (const juce::String& text);

/** The sanitised text cut to at most bound characters, without a trailing "-" or then "_". */
juce::String clampShareId (const juce::String& text, int bound);

/** Both ids of the preset. */
ShareIdentity makeShareIdentity (const PresetInfo& preset);

/** 1 to 64 characters after trimming, each a letter, a digit, "-" or "_". */
bool isServerSafeShareId (const juce::String& text);
} // namespace ombrix::online
