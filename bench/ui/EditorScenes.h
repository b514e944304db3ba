/*
    The scenes the whole-page benchmarks show the real editor in: each page
    (some with content a player would have there), the preset browser over
    the Synth page and the panes that open over it. The CPU share of each
    (EditorPagesBench) and its views' own paint costs (PageViewCostsBench)
    are measured on the same scenes.
*/
#pragma once

#include "ForgeLiveEngines.h"
#include "FxPageIdleShare.h"
#include "engine/samples/SampleTestFiles.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/forge/ForgePanel.h"
#include "ui/modulation/LivingMatrixPanel.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"
#include "ui/sampleeditor/SampleAdvancedDock.h"
#include "ui/sampleeditor/SampleEditorBay.h"
#include "ui/sampleeditor/SampleEditorPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace OMBRIX::Bench::Scenes
{
enum Scene : int
{
    synth,
    sample,
    sampleDockInfo,
    sampleGrain,
    filter,
    matrix,
    matrixWithCables,
    arp,
    fxWithEightModules,
    noteDna,
    global,
    browserOverSynth,
    forgeLiveAtlases,
    forgeGenerated,
    zovodevOverSynth,
    korrinOverSynth,
    numScenes
};

inline constexpr std::array<const char*, numScenes> kSceneNames { "Synth", "Sample", "Sample + dock INFO", "Sample grain", "Filter", "Matrix", "Matrix+cables", "Arp",
                                                                  "FX x8", "Note DNA", "Global", "Browser over Synth",
                                                                  "Forge LIVE, both on ATLAS", "Forge GENERATED", "Zovodev pane over Synth",
                                                                  "KORRIN over Synth" };

/** The Zovodev welcome card seen for the benchmark's run (the Zovodev scene opens the pane itself), so that the pane itself is measured; the
    stored setting is put back afterwards. */
struct GenesisWelcomeSeen
{
    GenesisWelcomeSeen() { OMBRIX::Processor::getUiSettingsFile().setValue ("genesisWelcomeSeen", true); }
    ~GenesisWelcomeSeen() { OMBRIX::Processor::getUiSettingsFile().setValue ("genesisWelcomeSeen", previous); }
    const juce::var previous = OMBRIX::Processor::getUiSettingsFile().getValue ("genesisWelcomeSeen");
};

inline constexpr int kNoteDnaPage = 6;
inline constexpr int kForgePage = 5;

/** Shows the scene on an editor that is on the screen past its first-run card. */
inline void showScene (OMBRIX::UI::TarnwickAudioProcessorEditor& editor, int scene)
{
    using Nav = OMBRIX::UI::HeaderPanel::NavigationTarget;
    switch (scene)
    {
        case sample: editor.showSampleEditor (1); break;
        case sampleDockInfo:
        {
            // A loaded sample described by the dock's INFO board, its energy trace included.
            auto& samples = dynamic_cast<OMBRIX::Processor::TarnwickAudioProcessor&> (*editor.getAudioProcessor()).getOscillatorSamples();
            const auto file = juce::File::createTempFile (".wav");
            OMBRIX::Testing::writeWav (file, OMBRIX::Testing::makeTone (2, 48000, 0.05f), 48000.0);
            samples.loadOscillatorSample (1, file.getFullPathName());
            for (int i = 0; i < 200 && samples.getOscillatorSampleInfo (1).status != OMBRIX::Processor::OscSampleStatus::Loaded; ++i)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            file.deleteFile();
            editor.showSampleEditor (1);
            if (auto* dock = dynamic_cast<OMBRIX::UI::SampleAdvancedDock*> (editor.getSampleEditor()->getDock()))
                dock->showTab (1);
            break;
        }
        case sampleGrain:
            // OSC A in ZEROZIZODA: the grain field and its deck show, its frames are asked for.
            editor.showSampleEditor (1);
            editor.getSampleEditor()->getBay (0).switchEngine (true);
            break;
        case filter: editor.showFilterPage(); break;
        case matrix:
        case matrixWithCables:
            editor.navigateTo (Nav::Matrix);
            for (auto* page : editor.getPages())
                if (auto* matrixPage = dynamic_cast<OMBRIX::UI::LivingMatrixPanel*> (page))
                    matrixPage->setShowingLivingCables (scene == matrixWithCables);
            break;
        case arp: editor.navigateTo (Nav::Arpeggiator); break;
        case fxWithEightModules:
            editor.navigateTo (Nav::FX);
            OMBRIX::Bench::addModules (editor, OMBRIX::Bench::kEightModuleRack);
            break;
        case noteDna: editor.showPage (kNoteDnaPage); break;
        case global: editor.navigateTo (Nav::Global); break;
        case forgeLiveAtlases:
            // An engine in each slot of the Diver Uror view, both shown as their atlases, past the
            // page's first-visit tour, which a player skips once and which would be measured instead.
            editor.showPage (kForgePage);
            editor.cancelOnboarding();
            if (auto* forge = editor.getForgePanel())
            {
                forge->setForgeLiveView (true);
                auto& panel = *forge->getForgeLivePanel();
                OMBRIX::Bench::chooseForgeLiveEngines (dynamic_cast<OMBRIX::Processor::TarnwickAudioProcessor&> (*editor.getAudioProcessor()), panel);
                for (int slot = 0; slot < 2; ++slot)
                    panel.getSourceSection (slot).setView (OMBRIX::UI::ForgeLiveSourceSection::atlas);
            }
            break;
        case forgeGenerated:
            editor.showPage (kForgePage);
            editor.cancelOnboarding();
            if (auto* forge = editor.getForgePanel())
                forge->setForgeLiveView (false);
            break;
        case zovodevOverSynth:
            editor.navigateTo (Nav::Synth);
            editor.openGenesisPanel();
            break;
        case korrinOverSynth:
            editor.navigateTo (Nav::Synth);
            editor.openKorrinOverlay();
            break;
        case browserOverSynth:
            editor.navigateTo (Nav::Synth);
            if (auto* browser = editor.getPresetBrowser())
                browser->show();
            break;
        default: editor.navigateTo (Nav::Synth); break;
    }
}
} // namespace OMBRIX::Bench::Scenes
