/*
    The oscillator panel's sample menu: what it offers for the sample as it
    is, and its actions.
*/
#include "platform/FolderReveal.h"
#include "processor/samples/OscillatorSamples.h"
#include "processor/wavetables/GeneratedWavetables.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/oscillators/OscillatorPanel.h"

namespace OMBRIX::UI
{
SampleMenuState OscillatorPanel::readSampleMenuState() const
{
    const auto info = sources.samples.getOscillatorSampleInfo (oscillator);
    const auto* held = sources.samples.getSamplePublication (oscillator).pin();
    SampleMenuState s;
    s.oscillator = oscillator;
    s.decoded = held != nullptr;
    SamplePublication::unpin (held);
    s.missing = info.status == OscSampleStatus::Missing || info.missing;
    s.hasRecord = info.hasRecord;
    s.converting = sources.generatedWavetables.getOscillatorSampleSlotState (oscillator).state == SampleToWavetableStatus::converting;
    s.path = info.originalPath;
    s.fileExists = s.path.isNotEmpty() && juce::File::isAbsolutePath (s.path) && juce::File (s.path).existsAsFile();
    return s;
}

void OscillatorPanel::showSampleMenu()
{
    const auto state = readSampleMenuState();
    auto menu = makeSampleMenu (state);
    menu.setLookAndFeel (&menuLook);
    juce::Component::SafePointer<OscillatorPanel> safe (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                        [safe, path = state.path] (int result)
                        {
                            if (safe != nullptr && ! safe->destroying.load())
                                safe->handleSampleMenuResult (result, path);
                        });
}

void OscillatorPanel::launchLocateChooser()
{
    chooser = std::make_unique<juce::FileChooser> ("Locate Missing Sample", juce::File(), "*.wav;*.aif;*.aiff;*.flac");
    juce::Component::SafePointer<OscillatorPanel> safe (this);
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [safe] (const juce::FileChooser& fc)
                          {
                              const auto file = fc.getResult();
                              if (safe != nullptr && ! safe->destroying.load() && file.existsAsFile())
                                  safe->sources.samples.locateMissingSample (safe->oscillator, file.getFullPathName());
                          });
}

void OscillatorPanel::handleSampleMenuResult (int itemId, const juce::String& path)
{
    if (destroying.load())
        return;

    // The sample may have changed while the menu was open: an item acts only when it still could.
    const auto now = readSampleMenuState();
    switch (itemId)
    {
        case sampleMenuOpenBay:
            editor.showSampleEditor (oscillator);
            break;
        case sampleMenuLoad:
            launchLoadChooser();
            break;
        case sampleMenuLocate:
            launchLocateChooser();
            break;
        case sampleMenuClear:
            sources.samples.clearOscillatorSample (oscillator);
            break;
        case sampleMenuConvertSingleCycle:
        case sampleMenuConvertTexture:
            if (now.decoded && ! now.converting)
                sources.generatedWavetables.startSampleToWavetableConversion (oscillator, itemId == sampleMenuConvertTexture ? 1 : 0);
            break;
        case sampleMenuCancelConversion:
            sources.generatedWavetables.cancelSampleToWavetableConversion (oscillator);
            break;
        case sampleMenuReveal:
            if (path.isNotEmpty() && juce::File::isAbsolutePath (path))
                juce::MessageManager::callAsync ([file = juce::File (path)]
                                                 { Platform::revealFileInFolder (file); });
            break;
        case sampleMenuCopyPath:
            if (path.isNotEmpty())
                juce::SystemClipboard::copyTextToClipboard (path);
            break;
        default:
            break;
    }
}
} // namespace OMBRIX::UI
