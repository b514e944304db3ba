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
    menu.addSubMenu ("Convert to Wavetable", convert, s.decoded);
    menu.addItem (sampleMenuCancelConversion, "Cancel Conversion", s.converting);
    menu.addSeparator();
    menu.addItem (sampleMenuReveal, "Reveal in Finder", s.path.isNotEmpty() && s.fileExists);
    menu.addItem (sampleMenuCopyPath, "Copy Path", s.path.isNotEmpty());
    return menu;
}
} // namespace OMBRIX::UI
