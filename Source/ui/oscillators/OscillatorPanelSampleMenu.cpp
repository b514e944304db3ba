/*
    The oscillator panel's sample menu: what it offers for the sample as it
    is, and its actions.
*/
#include "platform/FolderReveal.h"
#include "processor/samples/OscillatorSamples.h"
#include "processor/wavetables/GeneratedWavetables.h"
#include "ui/editor/EditorServices.h"
#include "ui/oscillators/OscillatorPanel.h"
#include "ui/visualisers/MandalaVisualizer.h"
#include "ui/visualisers/SampleHexWaveformComponent.h"
#include "ui/visualisers/VaWaveformDisplay.h"
#include "ui/visualisers/WavetableVisualizer.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

namespace OMBRIX::UI
{
// Takes one snapshot of the slot. The menu is built from it, and handleSampleMenuResult takes a
// fresh one to check a choice against the slot as it is by then.
SampleMenuState OscillatorPanel::readSampleMenuState() const
{
    const auto info = sources.samples.getOscillatorSampleInfo (oscillator);
    // The pin is held just long enough to learn whether there is a decoded sample, and the pointer
    // is compared with null but not read. Each pin needs its unpin, which is called here even when
    // the pin gave null.
    const auto* held = sources.samples.getSamplePublication (oscillator).pin();
    SampleMenuState s;
    s.oscillator = oscillator;
    s.decoded = held != nullptr;
    SamplePublication::unpin (held);
    s.missing = info.status == OscSampleStatus::Missing || info.missing;
    s.hasRecord = info.hasRecord;
    s.converting = sources.generatedWavetables.getOscillatorSampleSlotState (oscillator).state == SampleToWavetableStatus::converting;
    s.path = info.originalPath;
    s.status = (int) info.status;
    s.displayName = info.displayName;
    // The absolute path test comes before the File is built, since juce::File expects a full path
    // and asserts on a relative one in debug builds. A folder at that path doesn't count as a
    // file.
    s.fileExists = s.path.isNotEmpty() && juce::File::isAbsolutePath (s.path) && juce::File (s.path).existsAsFile();
    return s;
}

// Rebuilds the box, its tooltip and, when there is one, the sample view from the slot's present
// state. The actions in this class call it after changing the sample or its parameters, and none
// of its box updates sends a notification, so it can't set off a menu choice.
void OscillatorPanel::refreshSampleState()
{
    const auto state = readSampleMenuState();
    const auto info = sources.samples.getOscillatorSampleInfo (oscillator);
    sampleBox.clear (juce::dontSendNotification);
    *sampleBox.getRootMenu() = makeSampleMenu (state);
    sampleBoxPath = state.path;
    sampleBox.setTextWhenNothingSelected (sampleBoxLabel (state.status, state.displayName));
    // With id 0 nothing is selected, which is what makes the box show the label set just above
    // instead of an item's name.
    sampleBox.setSelectedId (0, juce::dontSendNotification);

    juce::String tip;
    if (info.displayName.isNotEmpty())
        tip << info.displayName << "\n";
    if (info.originalPath.isNotEmpty())
        tip << info.originalPath << "\n";
    // Rate and length are both needed for the duration: 96000 samples at 48000 Hz read as 2.00 s.
    // An empty slot leaves this line out of the tip.
    if (info.sourceSampleRate > 0.0 && info.lengthSamples > 0)
        tip << juce::String (info.numChannels) << " ch / " << juce::String (info.sourceSampleRate, 0) << " Hz / "
            << juce::String ((double) info.lengthSamples / juce::jmax (info.sourceSampleRate, 1.0), 2) << " s\n";
    if (info.statusMessage.isNotEmpty())
        tip << info.statusMessage;
    sampleBox.setTooltip (tip.isEmpty() ? juce::String ("Load or manage sample slot") : tip);
    if (sampleView != nullptr)
        refreshSampleView (info);
}

// A false return means the processor refused the switch and the controls were left as they were.
// Callers stop there, so no sample is loaded and no error reported for an oscillator that isn't on
// the Sample engine.
bool OscillatorPanel::ensureSampleEngine()
{
    if (! sources.samples.switchOscillatorToSampleEngine (oscillator))
        return false;
    syncEngineBayButtons();
    updateEngineDependentControls();
    return true;
}

// One existing file among those dragged is enough. Its format isn't tested here, so an unsupported
// file can still be dropped and then reported by filesDropped.
bool OscillatorPanel::isInterestedInFileDrag (const juce::StringArray& files)
{
    for (const auto& path : files)
        if (juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile())
            return true;
    return false;
}

// Tests the bounds alone, so a view counts whether or not it is the one being shown.
bool OscillatorPanel::isDropOnCentralView (int x, int y) const
{
    for (const auto* view : { static_cast<const juce::Component*> (vaDisplay.get()), static_cast<const juce::Component*> (wavetableDisplay.get()),
                              static_cast<const juce::Component*> (mandala.get()), static_cast<const juce::Component*> (sampleView.get()) })
        if (view->getBounds().contains (x, y))
            return true;
    return false;
}

void OscillatorPanel::filesDropped (const juce::StringArray& files, int x, int y)
{
    if (destroying.load() || ! isDropOnCentralView (x, y))
        return;

    juce::File unsupported;
    for (const auto& path : files)
    {
        if (path.isEmpty() || ! juce::File::isAbsolutePath (path) || ! juce::File (path).existsAsFile())
            continue;
        const juce::File file (path);
        if (isSupportedSampleFile (file))
        {
            if (ensureSampleEngine())
            {
                sources.samples.loadOscillatorSample (oscillator, file.getFullPathName());
                refreshSampleState();
            }
            // Returns even when the engine switch was refused, so the files after this one aren't
            // tried.
            return;
        }
        // A default File means none noted yet, so the first unsupported file is kept for the
        // report.
        if (unsupported == juce::File())
            unsupported = file;
    }

    if (unsupported != juce::File())
        reportUnsupportedSampleFile (unsupported);
}

// The menu is asynchronous, so the panel may be gone when the answer comes; the safe pointer and
// the flag are both tested before it is used. The path is captured now, so reveal and copy act on
// the file the menu was opened for, even if the slot has changed since.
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
    // The chooser is a member because launchAsync returns at once and the object must live until
    // its callback has run.
    chooser = std::make_unique<juce::FileChooser> ("Locate Missing Sample", juce::File(), "*.wav;*.aif;*.aiff;*.flac");
    juce::Component::SafePointer<OscillatorPanel> safe (this);
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [safe] (const juce::FileChooser& fc)
                          {
                              // Cancelling gives an empty File, which fails existsAsFile below, so
                              // nothing happens.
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
    // Ids without a case, including the 0 a menu returns when it is dismissed, do nothing.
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
            refreshSampleState();
            break;
        case sampleMenuConvertSingleCycle:
        case sampleMenuConvertTexture:
            // A conversion starts only while there is a decoded sample and none is already
            // converting. The second argument is 1 for the texture item and 0 for the single cycle
            // item.
            if (now.decoded && ! now.converting)
                sources.generatedWavetables.startSampleToWavetableConversion (oscillator, itemId == sampleMenuConvertTexture ? 1 : 0);
            // Runs whether or not a conversion was started, so the menu and label also catch up
            // after a refused choice.
            refreshSampleState();
            break;
        case sampleMenuCancelConversion:
            sources.generatedWavetables.cancelSampleToWavetableConversion (oscillator);
            refreshSampleState();
            break;
        case sampleMenuReveal:
            // The reveal is posted to the message loop and holds its own copy of the file, so it
            // doesn't depend on the panel still being there.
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
