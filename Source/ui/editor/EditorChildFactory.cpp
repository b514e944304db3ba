#include "ui/editor/EditorChildFactory.h"

#include "intent/panels/GenesisMediumPanel.h"
#include "intent/panels/OmbrixDevIntentPanel.h"
#include "processor/TarnwickAudioProcessor.h"
#include "services/korrin/KorrinOverlayPanel.h"
#include "services/korrin/KorrinSession.h"
#include "services/updater/UpdaterPresenter.h"
#include "ui/arp/ArpPanel.h"
#include "ui/arp/RiredaMiniPanel.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/controls/OmbrixKeyboard.h"
#include "ui/developer/RD_Panel.h"
#include "ui/editor/GlobalPanel.h"
#include "ui/editor/HeaderPanel.h"
#include "ui/editor/MasterMacroOverlay.h"
#include "ui/editor/MasterReactorPanel.h"
#include "ui/editor/RD_Panel2.h"
#include "ui/editor/SynthPanel.h"
#include "ui/oscillators/OscillatorPanelSources.h"
#include "ui/oscillators/PrismCoreSources.h"
#include "ui/editor/WavetableTestPanel.h"
#include "ui/filters/AdvancedFilterPanel.h"
#include "ui/forge/ForgePanel.h"
#include "ui/modulation/LivingMatrixPanel.h"
#include "ui/notedna/NoteDnaPanel.h"
#include "ui/performance/PerformancePagePanel.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"
#include "ui/sampleeditor/SampleEditorPanel.h"

namespace OMBRIX::UI
{
ActivitySources activitySourcesOf (TarnwickAudioProcessor& processor)
{
    // Quieter than this the output is a tail nobody hears move; the meter reads -100 for silence.
    constexpr float kAudibleDb = -80.0f;
    const auto& publisher = processor.getDisplayPublisher();
    const auto& settings = processor.getEngineSettings();
    const auto& changes = processor.getParameterChanges();
    return { [&publisher, &settings]
             {
                 return publisher.isSoundActive() || settings.rmsLevelLeftDb.load (std::memory_order_relaxed) > kAudibleDb
                        || settings.rmsLevelRightDb.load (std::memory_order_relaxed) > kAudibleDb;
             },
             [&changes]
             { return changes.getCount(); } };
}

NoteDnaServiceContext noteDnaServiceContextOf (TarnwickAudioProcessor& processor)
{
    return { processor, processor.getNoteDnaLockStore(), processor.getMidiLearnManager(), processor.getPerformance(),
             processor.parameters };
}

SynapseServices synapseServicesOf (TarnwickAudioProcessor& processor)
{
    return { { processor.parameters, processor.getModulationRoutes(), processor, &processor.getDiverUrorCoordinator() },
             processor,
             processor.getGlobalLfos(),
             processor.getPerformance().modWheelSourceValue,
             processor.getFxRack() };
}

KnobServices knobServicesOf (TarnwickAudioProcessor& processor, ModulationManager& manager, juce::Component& readoutHost)
{
    return { manager,
             readoutHost,
             { processor.parameters, processor.getModulationRoutes(), processor, &processor.getDiverUrorCoordinator() },
             processor.getMidiLearnManager(),
             processor.getGlobalLfos(),
             processor.getPerformance().modWheelSourceValue,
             processor.getDisplayPublisher().getTelemetry() };
}

OmbrixKeyboardSources keyboardSourcesOf (TarnwickAudioProcessor& processor)
{
    return { processor, processor.parameters, processor, processor.getPerformance(), processor.getOscillatorSamples(),
             processor.getArpeggiator(), processor.getDisplayPublisher().getTelemetry() };
}

OscillatorPanelSources oscillatorPanelSourcesOf (TarnwickAudioProcessor& processor)
{
    return { processor, processor.getGeneratedWavetables(), processor.getWavetableSelection(), processor.getOscillatorSamples(),
             processor.getDisplayPublisher(), processor.getOscillatorTables(), processor.getTableMutation(), processor.getForgeHandover(),
             processor, processor.getEngineSettings(), processor.getDiverUrorCoordinator(), [&processor]() -> obfl::RdnaPreviewService&
             { return processor.getOrCreateRdnaPreviewService(); } };
}

PrismCoreSources prismCoreSourcesOf (TarnwickAudioProcessor& processor)
{
    return { processor,
             processor.parameters,
             processor.getTableMutation(),
             processor.getOscillatorTables(),
             processor.getDisplayPublisher(),
             processor.getDiverUrorCoordinator(),
             [&processor]() -> obfl::RdnaPreviewService&
             { return processor.getOrCreateRdnaPreviewService(); } };
}

Vavavovuz::FxBaySources fxBaySourcesOf (TarnwickAudioProcessor& processor)
{
    return { &processor.getFxRack(), &processor.getSoundState().getUndoHistory(), &processor, &processor, &processor.getDisplayPublisher() };
}

EnvelopePanelSources envelopePanelSourcesOf (TarnwickAudioProcessor& processor)
{
    return { processor, processor, processor.getMsegShapes(), processor.getSoundState().getUndoHistory(),
             processor.getDisplayPublisher().getTelemetry(), processor.getPerformance().displayTempo };
}

const GlobalLfoBank& globalLfosOf (TarnwickAudioProcessor& processor)
{
    return processor.getGlobalLfos();
}

MasterReactorSources masterReactorSourcesOf (TarnwickAudioProcessor& processor)
{
    return { processor.getEngineSettings(), processor.getDisplayPublisher().getTelemetry(),
             [&processor]
             { processor.clearOutputClip(); } };
}

FilterGraphSources filterGraphSourcesOf (TarnwickAudioProcessor& processor)
{
    return { processor, processor, processor.getFilterAnalyzer(), processor.getDisplayPublisher().getTelemetry() };
}

std::unique_ptr<HeaderPanel> EditorChildFactory::makeHeader (const EditorChildContext& c)
{
    return std::make_unique<HeaderPanel> (c.processor.getPresetManager());
}

std::unique_ptr<tolvaran::updater::UpdaterPresenter> EditorChildFactory::makeUpdaterPresenter (
    const EditorChildContext&, std::shared_ptr<tolvaran::updater::ProductUpdaterCoordinator> coordinator)
{
    return std::make_unique<tolvaran::updater::UpdaterPresenter> (std::move (coordinator));
}

std::unique_ptr<MasterReactorPanel> EditorChildFactory::makeMasterReactor (const EditorChildContext& c)
{
    return std::make_unique<MasterReactorPanel> (masterReactorSourcesOf (c.processor), c.parameters, c.sliderAttachments, c.comboBoxAttachments,
                                                 c.buttonAttachments);
}

std::unique_ptr<MasterMacroOverlay> EditorChildFactory::makeMacroOverlay (const EditorChildContext& c)
{
    return std::make_unique<MasterMacroOverlay> (c.processor.parameters, c.processor.getMidiLearnManager());
}

std::unique_ptr<RiredaMiniPanel> EditorChildFactory::makeRiredaMiniPanel (const EditorChildContext& c)
{
    return std::make_unique<RiredaMiniPanel> (c.parameters);
}

std::unique_ptr<SynthPanel> EditorChildFactory::makeSynthPanel (const EditorChildContext& c)
{
    return std::make_unique<SynthPanel> (c.processor, c.editor, c.parameters, c.sliderAttachments, c.comboBoxAttachments, c.buttonAttachments);
}

std::unique_ptr<AdvancedFilterPanel> EditorChildFactory::makeFilterPanel (const EditorChildContext& c)
{
    return std::make_unique<AdvancedFilterPanel> (c.processor, filterGraphSourcesOf (c.processor), c.editor, c.parameters);
}

std::unique_ptr<ArpPanel> EditorChildFactory::makeArpPanel (const EditorChildContext& c)
{
    auto panel = std::make_unique<ArpPanel> (c.parameters, c.sliderAttachments, c.comboBoxAttachments, c.buttonAttachments);
    panel->setTempoSource (&c.processor.getPerformance().displayTempo);
    auto& history = c.processor.getSoundState().getUndoHistory();
    panel->setUndoSteps ({ [&history] (const juce::String& name)
                           { history.beginTransaction (name); },
                           [&history]
                           { history.endTransaction(); } });
    return panel;
}

std::unique_ptr<LivingMatrixPanel> EditorChildFactory::makeMatrixPanel (const EditorChildContext& c, ModSourceProvider& provider)
{
    const auto services = synapseServicesOf (c.processor);
    return std::make_unique<LivingMatrixPanel> (c.parameters, c.sliderAttachments, c.comboBoxAttachments,
                                                c.buttonAttachments, &provider, &services);
}

std::unique_ptr<GlobalPanel> EditorChildFactory::makeGlobalPanel (const EditorChildContext& c)
{
    return std::make_unique<GlobalPanel> (c.processor, c.editor, c.parameters, c.sliderAttachments,
                                          c.comboBoxAttachments, c.buttonAttachments);
}

std::unique_ptr<ForgePanel> EditorChildFactory::makeForgePanel (const EditorChildContext& c)
{
    return std::make_unique<ForgePanel> (c.processor.parameters);
}

std::unique_ptr<WavetableTestPanel> EditorChildFactory::makeWavetableTestPanel (const EditorChildContext& c)
{
    return std::make_unique<WavetableTestPanel> (c.processor, c.processor.getMsegShapes(), c.editor, c.parameters, c.sliderAttachments,
                                                 c.comboBoxAttachments, c.buttonAttachments);
}

std::unique_ptr<RD_Panel> EditorChildFactory::makeRdPanel (const EditorChildContext& c)
{
    return std::make_unique<RD_Panel> (c.processor);
}

std::unique_ptr<RD_Panel2> EditorChildFactory::makeFxPageHost (const EditorChildContext& c)
{
    return std::make_unique<RD_Panel2> (c.editor, &c.processor.getFxRack(), fxBaySourcesOf (c.processor), c.activity, c.parameters, c.sliderAttachments, c.comboBoxAttachments, c.buttonAttachments);
}

std::unique_ptr<NoteDnaPanel> EditorChildFactory::makeNoteDnaPanel (const EditorChildContext& c, NoteDnaInteractionService& service)
{
    return std::make_unique<NoteDnaPanel> (c.processor, service);
}

std::unique_ptr<OmbrixKeyboard> EditorChildFactory::makeKeyboard (const EditorChildContext& c)
{
    return std::make_unique<OmbrixKeyboard> (keyboardSourcesOf (c.processor));
}

std::unique_ptr<SampleEditorPanel> EditorChildFactory::makeSampleEditor (const EditorChildContext& c)
{
    return std::make_unique<SampleEditorPanel> (c.processor, c.parameters);
}

std::unique_ptr<ombrix::PresetBrowserOverlay> EditorChildFactory::makePresetBrowser (const EditorChildContext& c)
{
    return std::make_unique<ombrix::PresetBrowserOverlay> (c.processor.getPresetManager());
}

std::unique_ptr<PerformancePagePanel> EditorChildFactory::makePerformancePage (const EditorChildContext& c)
{
    return std::make_unique<PerformancePagePanel> (c.processor, c.processor.getPresetManager());
}

std::unique_ptr<ombrix::intent::OmbrixDevIntentPanel> EditorChildFactory::makeGenesisPanel (const EditorChildContext& c)
{
    return std::make_unique<ombrix::intent::OmbrixDevIntentPanel> (c.processor);
}

std::unique_ptr<ombrix::intent::GenesisMediumPanel> EditorChildFactory::makeCompactGenesisPanel (
    const EditorChildContext&, ombrix::intent::IntentViewModel& viewModel)
{
    return std::make_unique<ombrix::intent::GenesisMediumPanel> (viewModel);
}

std::unique_ptr<ombrix::korrin::KorrinOverlayPanel> EditorChildFactory::makeKorrinOverlay (const EditorChildContext& c)
{
    if (auto* session = dynamic_cast<ombrix::korrin::KorrinSession*> (c.processor.getKorrinSession()))
        return std::make_unique<ombrix::korrin::KorrinOverlayPanel> (*session);
    return nullptr;
}

EditorChildFactory& EditorChildFactory::standard()
{
    static EditorChildFactory factory;
    return factory;
}
} // namespace OMBRIX::UI
