/*
 * Supplies three fixed word lists, each a function-local static built on the first call. Callers
 * share one read-only list per kind, and the returned reference stays valid until the program
 * ends.
 */
#include "ui/presetbrowser/TagVocabulary.h"

namespace ombrix
{
const juce::StringArray& typeTagVocabulary()
{
    // The order here is the order offered to the user, and the header states the number of words,
    // so a change affects both.
    static const juce::StringArray words { "bass", "lead", "pad", "pluck", "keys", "arp",
                                           "drone", "fx", "riser", "texture", "stab" };
    return words;
}

const juce::StringArray& genreTagVocabulary()
{
    static const juce::StringArray words { "neuro", "dnb", "dubstep", "techno", "house", "trance",
                                           "psytrance", "fullon", "hitech", "forest", "darkpsy", "hardcore",
                                           "ambient", "cinematic", "downtempo", "idm", "experimental", "synthwave",
                                           "lofi", "hiphop", "trap", "edm", "pop", "world" };
    return words;
}

const juce::StringArray& characterTagVocabulary()
{
    // "cinematic", "forest", "hitech" and "neuro" also stand in the genre list. A word alone
    // therefore does not tell its kind; a caller has to remember which list it came from.
    static const juce::StringArray words { "dark", "bright", "warm", "cold", "metallic", "digital", "analog",
                                           "organic", "glassy", "crystalline", "vowel", "formant", "nasal", "hollow",
                                           "thick", "thin", "soft", "hard", "harsh", "smooth", "dirty",
                                           "clean", "aggressive", "gentle", "deep", "airy", "wide", "narrow",
                                           "mono", "stereo", "spacey", "dry", "wet", "evolving", "moving",
                                           "animated", "pulsing", "wobbling", "rhythmic", "static", "stable", "chaotic",
                                           "unstable", "cinematic", "psychedelic", "forest", "hitech", "neuro", "acid" };
    return words;
}
} // namespace ombrix
