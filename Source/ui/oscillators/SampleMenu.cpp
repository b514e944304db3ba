/*
 * Builds the sample menu from a plain snapshot of the oscillator's sample, and holds the file-type
 * test and the box label that go with it. Nothing here acts on a choice; the item ids tell the
 * caller what was picked.
 */
#include "ui/oscillators/SampleMenu.h"

namespace OMBRIX::UI
{
juce::PopupMenu makeSampleMenu (const SampleMenuState& s)
{
    const auto canConvert = s.decoded && ! s.converting;
    juce::PopupMenu menu;
    menu.addSectionHeader (s.oscillator == 2 ? "OSC B SAMPLE" : "OSC A SAMPLE");
    menu.addItem (sampleMenuOpenBay, "Open Sample Bay...");
    menu.addSeparator();
    menu.addItem (sampleMenuLoad, "Load Sample...");
    menu.addItem (sampleMenuLocate, "Locate Missing Sample...", s.missing || s.hasRecord);
    menu.addItem (sampleMenuClear, "Clear Sample", s.hasRecord || s.decoded);
    menu.addSeparator();

    juce::PopupMenu convert;
    convert.addItem (sampleMenuConvertSingleCycle, "Single Cycle", canConvert);
    convert.addItem (sampleMenuConvertTexture, "Texture 64", canConvert);
    // Depends on decoded alone, so during a conversion the sub-menu still opens, with both of its
    // entries disabled by canConvert.
    menu.addSubMenu ("Convert to Wavetable", convert, s.decoded);
    menu.addItem (sampleMenuCancelConversion, "Cancel Conversion", s.converting);
    menu.addSeparator();
    menu.addItem (sampleMenuReveal, "Reveal in Finder", s.path.isNotEmpty() && s.fileExists);
    menu.addItem (sampleMenuCopyPath, "Copy Path", s.path.isNotEmpty());
    return menu;
}

bool isSupportedSampleFile (const juce::File& file)
{
    const auto extension = file.getFileExtension(); // from the last dot of the name, never of a folder
    for (const auto* supported : { ".wav", ".aif", ".aiff", ".flac" })
        if (extension.equalsIgnoreCase (supported))
            return true;
    return false;
}

juce::String sampleBoxLabel (int status, const juce::String& displayName)
{
    // Indexed by status, with the sample's own name at 2. A status outside 0..4 is clamped, so 7
    // reads "Error" and -1 reads "Load...".
    const juce::String labels[] = { "Load...", "Loading", displayName.isEmpty() ? juce::String ("Sample") : displayName, "Missing", "Error" };
    return labels[juce::jlimit (0, 4, status)].substring (0, 18);
}
} // namespace OMBRIX::UI
