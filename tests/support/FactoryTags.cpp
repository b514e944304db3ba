/*
 * Holds two fixed vocabularies that the preset recipes draw on when they are saved: genre and
 * character tags by preset name, and one character word by category. Both lookups walk a small
 * table from the top and compare text exactly, case included. The tables are function-local
 * statics, built on first use and unchanged afterwards, so the references and pointers handed out
 * stay valid until the program ends. A recipe and its entry here are joined by name alone, so
 * renaming one means renaming the other.
 */
#include "support/FactoryTags.h"

#include <cstring>
#include <utility>

namespace OMBRIX::Testing
{
// Returns the one shared table by reference. The entries are in reading order, grouped by the
// comments; the lookup does not depend on that order.
const std::vector<FactoryTags>& factoryTags()
{
    // The third column holds just the words a recipe does not carry itself. Acid Line, for
    // example, brings "squelchy" and "resonant" from its recipe and gains "aggressive" here. An
    // empty third column means the recipe's words and the category's word are enough.
    static const std::vector<FactoryTags> tags {
        // Bass
        { "Round Sub Bass", { "house", "techno" }, {} },
        { "Rubber Mono", { "psytrance", "synthwave" }, {} },
        { "Acid Line", { "psytrance", "techno" }, { "aggressive" } },
        { "Deep Reese", { "dnb" }, {} },
        { "Pluck Bass", { "house", "pop" }, {} },
        { "Sine Sub", { "dnb", "hiphop" }, {} },
        { "Growl Bass", { "dnb", "psytrance" }, {} },
        { "Wavetable Bass", { "dnb", "edm" }, {} },
        { "Dirty Sub", { "dnb", "techno" }, { "aggressive" } },
        { "Top Octave Bass", { "techno", "dnb" }, {} },
        // Lead
        { "Sharp Saw Lead", { "trance", "psytrance" }, { "aggressive" } },
        { "Square Whistle", { "pop", "lofi" }, { "vintage" } },
        { "Sync Scream", { "psytrance", "edm" }, {} },
        { "Soft Flute Lead", { "ambient", "downtempo" }, {} },
        { "Fat Unison Lead", { "trance", "edm" }, { "bright" } },
        { "Reed Lead", { "synthwave" }, {} },
        { "Warp Lead", { "dnb", "techno" }, {} },
        { "Glide Sine Lead", { "downtempo", "ambient" }, {} },
        // Pad
        { "Warm Analog Pad", { "ambient", "synthwave" }, {} },
        { "Glass Pad", { "ambient", "cinematic" }, {} },
        { "Dark Drone Pad", { "ambient", "cinematic" }, {} },
        { "String Pad", { "cinematic", "pop" }, { "warm" } },
        { "Vowel Pad", { "ambient", "downtempo" }, {} },
        { "Wavetable Sweep Pad", { "trance", "ambient" }, {} },
        { "Phase Pad", { "synthwave", "house" }, { "vintage" } },
        { "Manifold Pad", { "ambient", "experimental" }, {} },
        { "Note DNA Split Pad", { "ambient", "cinematic" }, { "warm", "bright" } },
        { "Vowel Sample Pad", { "ambient", "downtempo" }, {} },
        { "Carved Glass Pad", { "ambient", "trance" }, { "bright" } },
        // Keys
        { "Velvet Keys", { "house", "lofi" }, {} },
        { "Tine Piano", { "lofi", "house" }, { "vintage" } },
        { "Drawbar Organ", { "house" }, {} },
        { "Clav Funk", { "house", "pop" }, { "vintage" } },
        { "Soft Felt Piano", { "lofi", "ambient" }, { "warm" } },
        { "Wurly Drive", { "lofi", "hiphop" }, { "vintage" } },
        { "Glass Keys", { "pop", "ambient" }, {} },
        { "Stutter Keys", { "house", "techno" }, {} },
        // Pluck
        { "Bright Pluck", { "house", "trance" }, {} },
        { "Koto Pluck", { "world", "downtempo" }, {} },
        { "Comb Pluck", { "techno", "experimental" }, {} },
        { "Echo Pluck", { "trance", "house" }, {} },
        { "Harp Pluck", { "ambient", "cinematic" }, {} },
        { "Digital Pluck", { "psytrance", "techno" }, { "bright" } },
        { "Mallet Pluck", { "world", "downtempo" }, { "warm" } },
        { "Accent Five Pluck", { "techno", "house" }, { "bright" } },
        // Bell
        { "Crystal Bell", { "ambient", "pop" }, { "metallic" } },
        { "Metal Bell", { "techno", "cinematic" }, {} },
        { "Music Box", { "cinematic", "lofi" }, {} },
        { "Temple Bell", { "ambient", "world" }, { "metallic" } },
        { "Aether Chime", { "ambient" }, { "bright" } },
        // Brass and strings
        { "Brass Stab", { "house", "edm" }, { "bright" } },
        { "Soft Horns", { "cinematic" }, {} },
        { "Synth Brass", { "synthwave", "pop" }, { "vintage" } },
        { "Brass Section", { "cinematic" }, { "warm" } },
        { "Chamber Strings", { "cinematic" }, {} },
        { "Pizzicato", { "cinematic" }, {} },
        { "Solo Cello", { "cinematic" }, { "warm" } },
        { "Tremolo Strings", { "cinematic" }, {} },
        // Arpeggiated
        { "Up Arp", { "trance", "psytrance" }, {} },
        { "Down Arp", { "techno", "psytrance" }, {} },
        { "Bounce Arp", { "pop", "house" }, {} },
        { "Random Arp", { "experimental", "idm" }, { "metallic" } },
        { "Eighth Pulse Arp", { "synthwave", "techno" }, { "vintage" } },
        { "Acid Arp", { "psytrance", "techno" }, { "aggressive" } },
        { "Forge Arp", { "psytrance", "idm" }, { "bright" } },
        // Texture and FX
        { "Wind Texture", { "ambient", "cinematic" }, {} },
        { "Spectral Haze", { "ambient", "experimental" }, {} },
        { "Riser", { "edm", "psytrance" }, {} },
        { "Harmonic Drone", { "ambient", "techno" }, {} },
        { "Laser Zap", { "psytrance", "dnb" }, { "aggressive" } },
        { "Wide Shimmer", { "ambient" }, { "bright" } },
        { "Grain Cloud", { "ambient", "experimental" }, {} },
        { "Fracture Loop", { "techno", "idm" }, {} },
        // Percussion
        { "Sine Kick", { "techno", "house" }, {} },
        { "Noise Snare", { "dnb", "house" }, { "bright" } },
        { "Closed Hat", { "techno", "house" }, { "metallic" } },
        { "Tom Drop", { "techno", "dnb" }, { "warm" } },
        { "DNA Drum Kit", { "techno", "house", "dnb" }, {} },
        { "Metal Perc", { "techno" }, {} },
    };
    return tags;
}

// Categories are matched as the recipes spell them, so "Arp" finds "sequenced" while "arp" or
// "Arpeggiated" finds nothing. A new category in the recipes needs a row here to get its word.
const char* categoryCharacter (const char* category)
{
    static const std::pair<const char*, const char*> words[] = {
        { "Bass", "low" },
        { "Lead", "melodic" },
        { "Pad", "sustained" },
        { "Keys", "keyboard" },
        { "Pluck", "plucked" },
        { "Bell", "ringing" },
        { "Brass", "brassy" },
        { "Strings", "stringed" },
        { "Arp", "sequenced" },
        { "FX", "textural" },
        { "Percussion", "percussive" },
    };
    // Compares the characters, not the pointers, since equal literals in different source files
    // need not share an address. The name passed in must not be null.
    for (const auto& [name, word] : words)
        if (std::strcmp (name, category) == 0)
            return word;
    return "";
}

// saveVoice calls this before it saves anything, so a recipe without an entry stops the voicing of
// the library with an error that names the recipe.
const FactoryTags* findFactoryTags (const char* name)
{
    // Taken by reference, because the address of the entry is returned; a copy would leave the
    // caller with a dangling pointer. With two entries of one name the first would win.
    for (const auto& entry : factoryTags())
        if (std::strcmp (entry.name, name) == 0)
            return &entry;
    return nullptr;
}
} // namespace OMBRIX::Testing
