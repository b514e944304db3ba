// The preset list with 5000 presets in a 734 x 560 pane, the editor's size:
// handing it the rows (aim: under 10 ms), one scroll step repainted (aim:
// under 4 ms), and a search keystroke through a stand-in for the overlay's
// filter until the list has painted the result (aim: within one 16 ms frame).
// The pane sits in a browser look, as in the browser, and the menu look
// resolves its fonts to the embedded faces.
#include <benchmark/benchmark.h>

#include "ui/lookandfeel/ScopedCanonicalMenuLook.h"
#include "ui/presetbrowser/BrowserLookAndFeel.h"
#include "ui/presetbrowser/PresetListPane.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
using namespace ombrix;

constexpr int kPresets = 5000;

std::vector<PresetInfo> makeLibrary()
{
    const char* types[] = { "bass", "lead", "pad", "pluck", "keys", "arp", "drone", "fx" };
    const char* words[] = { "Glass", "Night", "Drive", "Cloud", "Iron", "Velvet", "Pulse", "Ember", "Frost", "Orbit" };
    std::vector<PresetInfo> library;
    library.reserve (kPresets);
    for (int i = 0; i < kPresets; ++i)
    {
        PresetInfo p;
        p.name = juce::String (words[i % 10]) + " " + words[(i / 10) % 10] + " " + juce::String (i);
        p.file = juce::File ("/presets/Library/" + p.name + ".obxpreset");
        p.sourceType = i % 3 == 0 ? PresetSourceType::Factory : PresetSourceType::User;
        p.packId = p.sourceType == PresetSourceType::Factory ? "FactoryCore" : "User";
        p.author = i % 2 == 0 ? "Ann Arbor" : "Ombrix";
        p.descriptors.type = { types[i % 8] };
        p.descriptors.genre = { "ambient" };
        p.favorite = i % 7 == 0;
        p.modifiedUtc = 1735732800000 + (juce::int64) i * 86400000;
        library.push_back (std::move (p));
    }
    return library;
}

/** The list at the editor's size inside a component carrying the browser's look. */
struct ListInBrowser
{
    ListInBrowser()
    {
        host.setLookAndFeel (&look);
        host.addAndMakeVisible (list);
        host.setSize (734, 560);
        list.setBounds (host.getLocalBounds());
    }
    ~ListInBrowser() { host.setLookAndFeel (nullptr); }

    void paint()
    {
        juce::Graphics g (canvas);
        host.paintEntireComponent (g, true);
    }

    const juce::ScopedJuceInitialiser_GUI gui;
    const OMBRIX::UI::ScopedCanonicalMenuLook menuLook;
    BrowserLookAndFeel look;
    juce::Component host;
    PresetListPane list;
    juce::Image canvas { juce::Image::ARGB, 734, 560, true, juce::SoftwareImageType() };
};

void BM_PresetListSetPresets (benchmark::State& state)
{
    ListInBrowser b;
    const auto library = makeLibrary();
    b.list.setPresets (library);
    b.list.getListBox().selectRow (2500);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto rows = library;
        state.ResumeTiming();
        b.list.setPresets (std::move (rows));
    }
}
BENCHMARK (BM_PresetListSetPresets)->Unit (benchmark::kMillisecond)->Iterations (50);

void BM_PresetListScrollStep (benchmark::State& state)
{
    ListInBrowser b;
    b.list.setPresets (makeLibrary());
    b.list.getListBox().selectRow (3);
    b.paint();
    auto* viewport = b.list.getListBox().getViewport();
    const auto step = b.list.getListBox().getRowHeight();
    int y = 0;
    for (auto _ : state)
    {
        y = (y + step) % (kPresets * step / 2);
        viewport->setViewPosition (0, y);
        b.paint();
        benchmark::DoNotOptimize (b.canvas);
    }
}
BENCHMARK (BM_PresetListScrollStep)->Unit (benchmark::kMillisecond)->Iterations (200);

void BM_PresetSearchKeystroke (benchmark::State& state)
{
    ListInBrowser b;
    const auto library = makeLibrary();
    b.list.setPresets (library);
    b.paint();
    // Typing "drive" and deleting it again, one keystroke per iteration.
    const juce::String word ("drive");
    const juce::String typed[] = { word.substring (0, 1), word.substring (0, 2), word.substring (0, 3), word.substring (0, 4), word, word.substring (0, 4), word.substring (0, 3), word.substring (0, 2), word.substring (0, 1), {} };
    size_t keystroke = 0;
    for (auto _ : state)
    {
        // The stand-in for the overlay's filter: the search over the whole library.
        const auto& text = typed[keystroke++ % std::size (typed)];
        std::vector<PresetInfo> found;
        for (const auto& p : library)
            if (p.matchesSearch (text))
                found.push_back (p);
        b.list.setPresets (std::move (found));
        b.paint();
        benchmark::DoNotOptimize (b.canvas);
    }
}
BENCHMARK (BM_PresetSearchKeystroke)->Unit (benchmark::kMillisecond)->Iterations (50);
} // namespace
