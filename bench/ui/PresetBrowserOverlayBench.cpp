// The preset browser overlay over 5000 user presets on disk, in a library
// under a temporary home: one search keystroke's refresh, which filters the
// index (filterPresets) and hands the rows to the list (setPresets), aim
// under 10 ms. The keystrokes alternate between two texts that both match
// about a tenth of the library, so every iteration rebuilds the rows.
#include <benchmark/benchmark.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/PresetFile.h"
#include "processor/state/PresetFolders.h"
#include "processor/state/PresetManager.h"
#include "ui/lookandfeel/ScopedCanonicalMenuLook.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

using namespace OMBRIX::Processor;

namespace
{
constexpr int kPresets = 5000;

// Builds the smallest state the benches write: one PARAM child holding MASTER_LEVEL at 0.5. Every
// preset file gets this same tree, so the files differ only by name.
juce::ValueTree presetState()
{
    juce::ValueTree state (ombrix::kPresetStateType);
    juce::ValueTree param ("PARAM");
    param.setProperty ("id", "MASTER_LEVEL", nullptr);
    param.setProperty ("value", 0.5, nullptr);
    state.appendChild (param, nullptr);
    return state;
}

/** A home of its own for the library, removed when the benchmark ends. */
struct TemporaryHome
{
    // The old HOME is read before it is overwritten, since the destructor needs it. Build this
    // before anything asks for the user presets folder.
    TemporaryHome()
    {
        folder.createDirectory();
        previous = juce::SystemStats::getEnvironmentVariable ("HOME", {});
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }
    // HOME goes back first, so nothing that reads it afterwards is pointed at the deleted folder.
    ~TemporaryHome()
    {
        setenv ("HOME", previous.toRawUTF8(), 1);
        folder.deleteRecursively();
    }
    // The random suffix keeps runs that share a temp directory out of each other's libraries.
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("ombrix-browser-bench-" + juce::String::toHexString (juce::Random().nextInt64()));
    juce::String previous;
};

void BM_PresetBrowserSearchKeystroke (benchmark::State& state)
{
    // Declared first and so destroyed last: the presets stay on disk until the GUI, processor and
    // overlay are gone.
    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI gui;
    const OMBRIX::UI::ScopedCanonicalMenuLook menuLook;

    const char* words[] = { "Glass", "Night", "Drive", "Cloud", "Iron", "Velvet", "Pulse", "Ember", "Frost", "Orbit" };
    const auto folder = ombrix::getUserPresetsFolder();
    folder.createDirectory();
    const auto tree = presetState();
    // The first word changes with each preset and the second every ten, so 123 becomes "Cloud
    // Drive 123". Word pairs repeat every 100 presets; the number keeps the file names unique.
    // "Glass" is in 950 names: 500 have it first, 500 second, and 50 of those are counted twice.
    // "Night" comes to the same.
    for (int i = 0; i < kPresets; ++i)
        ombrix::writePresetStateFile (folder.getChildFile (juce::String (words[i % 10]) + " " + words[(i / 10) % 10] + " "
                                                           + juce::String (i) + ombrix::kPresetFileExtension),
                                      tree, nullptr);

    auto processor = std::make_unique<TarnwickAudioProcessor>();
    auto& manager = processor->getPresetManager();
    manager.getIndex().rescanSource (ombrix::PresetSourceType::User, "User");
    // Waits by running the message loop in 10 ms turns rather than blocking, so messages posted to
    // this thread are still delivered during the scan.
    while (manager.getIndex().isScanning())
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    // Lets messages still queued when the scan ends run here, outside the timed loop.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    auto overlay = std::make_unique<ombrix::PresetBrowserOverlay> (manager);
    overlay->setSize (1340, 832);
    auto& topBar = overlay->getTopBar();

    bool flip = false;
    for (auto _ : state)
    {
        // Calls the top bar's callback directly, with no text typed into the field. flip starts
        // false, so the first iteration searches "glass" and the second "night".
        topBar.onSearchChanged ((flip = ! flip) ? "glass" : "night");
        benchmark::DoNotOptimize (overlay->getPresetList().getRows().size());
    }
    // Both counters are read after the timing. The rows are those of the last search, "night"
    // after 50 iterations.
    state.counters["presets"] = (double) manager.getIndex().getRecords().size();
    state.counters["rows"] = (double) overlay->getPresetList().getRows().size();

    // The overlay was built on the processor's preset manager, so it must go first.
    overlay.reset();
    processor.reset();
}
// An even count gives both texts 25 searches each.
BENCHMARK (BM_PresetBrowserSearchKeystroke)->Unit (benchmark::kMillisecond)->Iterations (50);
} // namespace

// One whole frame of the overlay over 5000 presets, as its fade paints it while it opens or closes.
void BM_PresetBrowserOverlayFrame (benchmark::State& state)
{
    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI gui;
    const OMBRIX::UI::ScopedCanonicalMenuLook menuLook;

    const auto folder = ombrix::getUserPresetsFolder();
    folder.createDirectory();
    const auto tree = presetState();
    for (int i = 0; i < kPresets; ++i)
        ombrix::writePresetStateFile (folder.getChildFile ("Preset " + juce::String (i).paddedLeft ('0', 5) + ombrix::kPresetFileExtension), tree, nullptr);

    auto processor = std::make_unique<TarnwickAudioProcessor>();
    auto& manager = processor->getPresetManager();
    manager.getIndex().rescanSource (ombrix::PresetSourceType::User, "User");
    while (manager.getIndex().isScanning())
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    // Declared before the overlay, so the parent outlives its child; it is never put on the
    // desktop.
    juce::Component parent;
    parent.setSize (1000, 700);
    auto overlay = std::make_unique<ombrix::PresetBrowserOverlay> (manager);
    // Added hidden: show() below brings it up once it has its bounds.
    parent.addChildComponent (*overlay);
    overlay->setBounds (parent.getLocalBounds());
    overlay->show();
    // Runs the message loop so the fade can advance, and stops at full alpha or after 100 turns of
    // 20 ms, about 2 s.
    for (int i = 0; i < 100 && overlay->getFadeAlpha() < 1.0f; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    juce::Image frame (juce::Image::ARGB, 1000, 700, true);
    for (auto _ : state)
    {
        // No messages are dispatched between iterations. Painting from the parent draws the
        // overlay as a child, with its own alpha applied.
        juce::Graphics g (frame);
        parent.paintEntireComponent (g, false);
    }
    state.counters["rows"] = (double) overlay->getPresetList().getRows().size();
    overlay.reset();
    processor.reset();
}
BENCHMARK (BM_PresetBrowserOverlayFrame)->Unit (benchmark::kMillisecond)->Iterations (60);
