/*
 * Keeps the starter texts in one constant table and works out which entry comes next. The stored
 * cursor names the entry to hand out now, and its successor is saved before the call returns, so
 * repeated calls walk through the table and wrap at its end. The cursor arithmetic stands apart
 * from the settings access and has no side effects. A separate check compares the prompt with the
 * loaded table entry to decide whether its text may be overwritten.
 */
#include "ui/zovodev/GenesisStarterPrompts.h"

namespace ombrix::intent
{
namespace
{
// Names the persisted cursor. Under another name the stored value would no longer be found, and
// the next call would begin at the clock-based default.
constexpr const char* kCursorKey = "genesisStarterPromptCursor";

// The position in this table is what the cursor stores and what isPromptReplaceable() takes, so
// inserting or reordering rows changes which starter a saved cursor selects. The row count must
// equal kStarterPromptCount: a surplus row does not compile, but a missing one leaves a last entry
// of null pointers.
const std::array<GenesisStarterPrompt, kStarterPromptCount> kStarters { {
    { "lead_hitech_fm_motion", "Lead", "High-tech FM lead with sharp motion and clean bite", "FM Lead", "high-tech|bright|motion|clean" },
    { "lead_glass_metal_edge", "Lead", "Glass FM lead with metallic edge and stereo movement", "FM Lead", "metallic|bright|wide|movement" },
    { "lead_dark_psy_cutting", "Lead", "Dark psy lead with cutting filter bite and controlled drive", "Lead", "dark|psytrance|filter|drive" },
    { "lead_alien_resonant", "Lead", "Alien resonant lead with animated tone and tight release", "Lead", "alien|resonant|animated|tight" },
    { "lead_neon_acid", "Lead", "Neon acid lead with bright resonance and focused saturation", "Acid Lead", "acid|bright|resonance|saturation" },
    { "lead_prismatic", "Lead", "Prismatic lead with lively movement and polished space", "Lead", "movement|space|polished|bright" },
    { "lead_hypnotic_forest", "Lead", "Hypnotic forest lead with organic motion and dark tone", "Lead", "hypnotic|forest|organic|dark" },
    { "lead_crystal_pluck", "Lead", "Crystal pluck lead with clean attack and subtle ambience", "Pluck Lead", "pluck|clean|attack|ambience" },
    { "bass_dark_psy_punch", "Bass", "Dark psy bass with tight punch and clean body", "Bass", "dark|psytrance|tight|body" },
    { "bass_minimal_clean", "Bass", "Minimal clean bass with focused low end and no reverb", "Bass", "minimal|clean|focused|dry" },
    { "bass_gritty_reese", "Bass", "Dark gritty reese bass with wide body and controlled drive", "Reese Bass", "gritty|wide|drive|dark" },
    { "bass_rolling_hitech", "Bass", "Rolling high-tech bass with sharp transient and stable weight", "Bass", "rolling|high-tech|sharp|stable" },
    { "bass_acid_body", "Bass", "Clean acid bass with resonant bite and tight envelope", "Acid Bass", "acid|resonant|tight|envelope" },
    { "bass_mono_power", "Bass", "Powerful mono bass with warm body and dry focus", "Bass", "powerful|mono|warm|dry" },
    { "pad_cinematic_dark", "Pad", "Wide cinematic pad with slow movement and dark space", "Pad", "wide|cinematic|slow|dark|space" },
    { "pad_warm_evolving", "Pad", "Warm evolving pad with soft motion and gentle shimmer", "Pad", "warm|evolving|soft|shimmer" },
    { "pad_majestic_psychedelic", "Pad", "Majestic psychedelic pad with wide reverb and smooth motion", "Pad", "majestic|psychedelic|wide|reverb|smooth" },
    { "pad_organic_cloud", "Pad", "Organic cloud pad with airy width and calm movement", "Pad", "organic|airy|wide|calm" },
    { "pad_digital_glow", "Pad", "Digital glow pad with glassy tone and slow spectral motion", "Pad", "digital|glassy|slow|motion" },
    { "pad_dark_ambient", "Pad", "Dark ambient pad with deep space and restrained brightness", "Pad", "dark|ambient|deep|restrained" },
    { "texture_alien_organism", "Texture", "Alien organic texture with evolving movement and strange formants", "Texture", "alien|organic|evolving|formant" },
    { "texture_ferrofluid_motion", "Texture", "Ferrofluid texture with liquid motion and metallic shimmer", "Texture", "liquid|metallic|shimmer|motion" },
    { "texture_psychedelic_swarm", "Texture", "Psychedelic swarm texture with animated width and noisy detail", "Texture", "psychedelic|animated|wide|noisy" },
    { "texture_minimal_noise", "Texture", "Minimal noise texture with clean movement and dry focus", "Texture", "minimal|noise|clean|dry" },
    { "texture_deep_space", "Texture", "Deep space texture with slow modulation and distant ambience", "Texture", "space|slow|modulation|ambience" },
    { "arp_hypnotic_bright", "Arp", "Hypnotic bright arp with tight gate and subtle room", "Arp", "hypnotic|bright|gate|room" },
    { "arp_dark_psy_pulse", "Arp", "Dark psy arp with sharp pulse and controlled delay", "Arp", "dark|psy|pulse|delay" },
    { "arp_crystal_motion", "Arp", "Crystal arp with clean motion and polished stereo space", "Arp", "crystal|clean|motion|space" },
    { "arp_alien_sequence", "Arp", "Alien arp with evolving tone and focused rhythm", "Arp", "alien|evolving|focused|rhythm" },
    { "fx_acid_nights", "FX", "Acid nights FX with delay throws and sharp bite", "FX", "acid|delay|sharp|bite" },
    { "fx_alien_swell", "FX", "Alien swell FX with metallic motion and wide reverb", "FX", "alien|swell|metallic|reverb" },
    { "clean_modern_keys", "Keys", "Clean modern keys with soft attack and subtle chorus", "Keys", "clean|soft|chorus|modern" },
    { "organic_pluck", "Pluck", "Organic pluck with woody body and gentle room", "Pluck", "organic|pluck|woody|room" },
    { "bright_clean_mono", "Lead", "Bright clean mono lead with focused tone and no space", "Lead", "bright|clean|mono|focused|dry" },
    { "warm_analog_motion", "Lead", "Warm analog lead with gentle movement and rounded edge", "Lead", "warm|analog|movement|rounded" },
    { "digital_character_edge", "Lead", "Digital character lead with edgy tone and lively motion", "Lead", "digital|edgy|lively|motion" },
    { "smooth_space_lead", "Lead", "Smooth space lead with wide ambience and long release", "Lead", "smooth|space|wide|release" },
} };
} // namespace

const std::array<GenesisStarterPrompt, kStarterPromptCount>& starterPrompts()
{
    // Refers to the static table itself, so the reference stays valid and nothing is copied.
    return kStarters;
}

StarterCursorStep stepStarterCursor (int storedCursor)
{
    // The C++ remainder keeps the sign of its dividend, so a negative cursor needs the added
    // count: -1 gives -1, then 36, and stays 36. A cursor of 40 gives 3, then 40, then 3 again.
    // Without the second step a negative index would read before the table.
    const auto index = ((storedCursor % kStarterPromptCount) + kStarterPromptCount) % kStarterPromptCount;
    // After index 36 the next cursor is 0. The stored value is thus back in range after one call,
    // whatever was read.
    return { index, (index + 1) % kStarterPromptCount };
}

int nextStarterPromptIndex (juce::PropertiesFile& settings)
{
    // Used only when no cursor is stored. The counter is reduced while still unsigned, since a
    // large value cast to int first could turn negative.
    const auto fallback = (int) (juce::Time::getMillisecondCounter() % (juce::uint32) kStarterPromptCount);
    // With 36 stored, this call hands out starter 36 and stores 0.
    const auto step = stepStarterCursor (settings.getIntValue (kCursorKey, fallback));
    settings.setValue (kCursorKey, step.nextCursor);
    // Writes the file now instead of waiting for a later save, so the next start of the program
    // continues from the new cursor. The result is not checked: a failed write still returns a
    // starter.
    settings.saveIfNeeded();
    return step.index;
}

bool isPromptReplaceable (int starterIndex, bool editedByUser, const juce::String& prompt)
{
    // An index outside the table counts as no starter loaded, which also keeps the table access
    // below within bounds.
    if (starterIndex < 0 || starterIndex >= kStarterPromptCount)
        return ! editedByUser && prompt.trim().isEmpty();
    // The edit flag plays no part here, only the text does: a starter that was changed and typed
    // back is replaceable, while one altered word, or an emptied prompt, is not. Blanks at either
    // end do not count as a change.
    return prompt.trim() == juce::String (kStarters[(size_t) starterIndex].prompt).trim();
}
} // namespace ombrix::intent
