/*
    EditorSpyFactory: an editor child factory for tests. Every child is the
    product's class with its paint replaced by a flat colour of its own, so
    a snapshot shows where the editor put it; what the editor told a child
    is read back through the child's own state (the lit header entry, the
    help flags, the page-active flag...). Any slot can be left empty.
*/
#pragma once

#include "ui/editor/EditorChildFactory.h"

#include <juce_graphics/juce_graphics.h>

#include <set>

namespace OMBRIX::Testing
{
class EditorSpyFactory : public UI::EditorChildFactory
{
public:
    /** The slots a factory can leave empty, by name: "header", "updater", "master", "macro",
        "arpStrip", "synth", "filter", "arp", "matrix", "global", "forge", "testPage", "rd",
        "fx", "noteDna", "keyboard", "sampleEditor", "browser", "performance", "genesis",
        "compactGenesis", "korrin". */
    std::set<juce::String> emptySlots;

    /** The flat colour each spy paints. */
    static juce::Colour colourOf (const juce::String& slot);

    std::unique_ptr<UI::HeaderPanel> makeHeader (const UI::EditorChildContext&) override;
    std::unique_ptr<tolvaran::updater::UpdaterPresenter> makeUpdaterPresenter (
        const UI::EditorChildContext&, std::shared_ptr<tolvaran::updater::ProductUpdaterCoordinator>) override;
    std::unique_ptr<UI::MasterReactorPanel> makeMasterReactor (const UI::EditorChildContext&) override;
    std::unique_ptr<UI::MasterMacroOverlay> makeMacroOverlay (const UI::EditorChildContext&) override;
    std::unique_ptr<UI::RiredaMiniPanel> makeRiredaMiniPanel (const UI::EditorChildContext&) override;
    std::unique_ptr<UI::SynthPanel> makeSynthPanel (const UI::EditorChildContext&) override;
    std::unique_ptr<UI::AdvancedFilterPanel> makeFilterPanel (const UI::EditorChildContext&) override;
    std::unique_ptr<UI::ArpPanel> makeArpPanel (const UI::EditorChildContext&) override;
    std::unique_ptr<UI::LivingMatrixPanel> makeMatrixPanel (const UI::EditorChildContext&, UI::ModSourceProvider&) override;
    std::unique_ptr<UI::GlobalPanel> makeGlobalPanel (const UI::EditorChildContext&) override;
    std::unique_ptr<UI::ForgePanel> makeForgePanel (const UI::EditorChildContext&) override;
    std::unique_ptr<UI::WavetableTestPanel> makeWavetableTestPanel (const UI::EditorChildContext&) override;
    std::unique_ptr<UI::RD_Panel> makeRdPanel (const UI::EditorChildContext&) override;
    std::unique_ptr<UI::RD_Panel2> makeFxPageHost (const UI::EditorChildContext&) override;
    std::unique_ptr<UI::NoteDnaPanel> makeNoteDnaPanel (const UI::EditorChildContext&) override;
    std::unique_ptr<UI::OmbrixKeyboard> makeKeyboard (const UI::EditorChildContext&) override;
    std::unique_ptr<UI::SampleEditorPanel> makeSampleEditor (const UI::EditorChildContext&) override;
    std::unique_ptr<ombrix::PresetBrowserOverlay> makePresetBrowser (const UI::EditorChildContext&) override;
    std::unique_ptr<UI::PerformancePagePanel> makePerformancePage (const UI::EditorChildContext&) override;
    std::unique_ptr<ombrix::intent::OmbrixDevIntentPanel> makeGenesisPanel (const UI::EditorChildContext&) override;
    std::unique_ptr<ombrix::intent::GenesisMediumPanel> makeCompactGenesisPanel (const UI::EditorChildContext&,
                                                                                 ombrix::intent::GenesisViewModel&,
                                                                                 ombrix::intent::GenesisPaneActions&) override;
    std::unique_ptr<ombrix::korrin::KorrinOverlayPanel> makeKorrinOverlay (const UI::EditorChildContext&) override;

private:
    bool wants (const juce::String& slot) const { return emptySlots.count (slot) == 0; }
};
} // namespace OMBRIX::Testing
