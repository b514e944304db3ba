/*
 * Builds the editor's pages and overlays and cuts the processor down to what each one needs. The
 * free functions gather references, pointers and small callbacks into source bundles, and the make
 * methods pass these to constructors together with the context's clock, parameters and
 * attachments. Much of a bundle is borrowed from the processor, so the processor must outlive the
 * pages. Optional features show up as null pointers, which the code here tests before it builds
 * the views that depend on them.
 */
#include "ui/editor/EditorChildFactory.h"

#include "ui/editor/TarnwickAudioProcessorEditor.h"

#include "ui/zovodev/GenesisMediumPanel.h"
#include "ui/zovodev/OmbrixDevIntentPanel.h"
#include "ui/zovodev/ProcessorGenesisSound.h"
#include "platform/ResultArrivals.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/fx/FxTelemetryReaders.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/fx/FxRack.h"
#include "processor/telemetry/GrainTelemetryInterest.h"
#include "processor/wavetables/ProcessorAtlasSource.h"
#include "ui/korrin/KorrinDockView.h"
#include "ui/korrin/KorrinOverlayPanel.h"
#include "services/korrin/KorrinSession.h"
#include "services/updater/UpdaterPresenter.h"
#include "ui/arp/ArpPanel.h"
#include "ui/arp/RiredaMiniPanel.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/controls/OmbrixKeyboard.h"
#include "ui/developer/RD_Panel.h"
#include "ui/editor/pages/GlobalPanel.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/macrooverlay/MasterMacroOverlay.h"
#include "ui/editor/masterstrip/MasterReactorPanel.h"
#include "ui/editor/pages/RD_Panel2.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/oscillators/OscillatorPanelSources.h"
#include "ui/oscillators/PrismCoreSources.h"
#include "ui/editor/pages/WavetableTestPanel.h"
#include "ui/filters/AdvancedFilterPanel.h"
#include "ui/forge/ForgePanel.h"
#include "ui/modulation/LivingMatrixPanel.h"
#include "ui/notedna/NoteDnaPanel.h"
#include "ui/performance/PerformancePagePanel.h"
#include "ui/performance/render/GenomeRendererSeam.h"
#include "ui/performance/PerformancePageSources.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"
#include "ui/sampleeditor/SampleAdvancedDock.h"
#include "ui/sampleeditor/SampleEditorPanel.h"
#include "ui/sampleeditor/SampleEditorSources.h"

using namespace OMBRIX::Processor;

using namespace Vavavovuz;

namespace OMBRIX::UI
{
// Bundles three callbacks: whether sound is being heard, how many parameter changes there have
// been, and how many results have arrived. The lambdas capture local references, which is sound
// after the return because they refer to the processor's own objects and not to the locals.
ActivitySources activitySourcesOf (TarnwickAudioProcessor& processor)
{
    // Quieter than this the output is a tail nobody hears move; the meter reads -100 for silence.
    constexpr float kAudibleDb = -80.0f;
    const auto& publisher = processor.getDisplayPublisher();
    const auto& settings = processor.getEngineSettings();
    const auto& changes = processor.getParameterChanges();
    return { [&publisher, &settings]
             {
                 // Either channel above the threshold is enough: -60 dB on the left counts as
                 // sound, while -100 on both does not. The publisher's flag is asked first, so the
                 // levels are read just when it says no. Relaxed loads will do because each level
                 // is used by itself and orders no other data.
                 return publisher.isSoundActive() || settings.rmsLevelLeftDb.load (std::memory_order_relaxed) > kAudibleDb
                        || settings.rmsLevelRightDb.load (std::memory_order_relaxed) > kAudibleDb;
             },
             [&changes]
             { return changes.getCount(); },
             []
             { return OMBRIX::Platform::getResultArrivalCount(); } };
}

NoteDnaServiceContext noteDnaServiceContextOf (TarnwickAudioProcessor& processor)
{
    // Braced values are matched by position, here and in the bundles below. Adding or moving a
    // field in a struct means changing its list here in the same way.
    return { processor.getNoteDnaLockStore(), processor.getMidiLearnManager(), processor.getPerformance(),
             processor.parameters };
}

SynapseServices synapseServicesOf (TarnwickAudioProcessor& processor, NoteDnaInteractionService* noteDna)
{
    // The inner braces build a nested bundle from the parameters, the modulation routes, the
    // processor and the coordinator. knobServicesOf fills its own with the same four, so a new
    // field there concerns both functions.
    return { { processor.parameters, processor.getModulationRoutes(), processor, &processor.getDiverUrorCoordinator() },
             noteDna,
             processor.getGlobalLfos(),
             processor.getPerformance().modWheelSourceValue,
             processor.getFxRack() };
}

// The manager, the readout host and the clock come from the caller because the processor does not
// supply them. What is left is drawn from the processor, including the same mod wheel value and
// global LFOs that synapseServicesOf passes on.
KnobServices knobServicesOf (TarnwickAudioProcessor& processor, ModulationManager& manager, juce::Component& readoutHost,
                             ActivityClock& activity, NoteDnaInteractionService* noteDna)
{
    return { manager,
             readoutHost,
             { processor.parameters, processor.getModulationRoutes(), processor, &processor.getDiverUrorCoordinator() },
             processor.getMidiLearnManager(),
             noteDna,
             processor.getGlobalLfos(),
             processor.getPerformance().modWheelSourceValue,
             processor.getDisplayPublisher().getTelemetry(),
             activity };
}

OmbrixKeyboardSources keyboardSourcesOf (TarnwickAudioProcessor& processor, ActivityClock& activity, NoteDnaInteractionService* noteDna)
{
    // The processor is passed whole as well as through several of its parts. The undo history goes
    // in as an address, and the note DNA pointer is forwarded as it came, null included.
    return { noteDna,
             processor.parameters,
             processor,
             processor.getPerformance(),
             processor.getOscillatorSamples(),
             processor.getArpeggiator(),
             processor.getDisplayPublisher().getTelemetry(),
             activity,
             &processor.getSoundState().getUndoHistory() };
}

OscillatorPanelSources oscillatorPanelSourcesOf (TarnwickAudioProcessor& processor, NoteDnaInteractionService* noteDna)
{
    // The preview service sits behind a callback, so it is not created until a panel first asks
    // for it. The return type of that lambda is written out because it would otherwise return by
    // value instead of by reference. The grain callbacks take the oscillator number on each call,
    // so one pair serves whichever oscillator asks, and the consumer pointer is handed on
    // unchanged. The atlas callback makes a new source per call, owned by whoever called.
    return { noteDna,
             processor.getGeneratedWavetables(),
             processor.getWavetableSelection(),
             processor.getOscillatorSamples(),
             processor.getDisplayPublisher(),
             processor.getOscillatorTables(),
             processor.getTableMutation(),
             processor.getForgeHandover(),
             processor,
             processor.getEngineSettings(),
             processor.getDiverUrorCoordinator(),
             [&processor]() -> obfl::RdnaPreviewService&
             { return processor.getOrCreateRdnaPreviewService(); },
             [&processor] (int oscillator, const void* consumer, bool interested)
             { OMBRIX::setGrainTelemetryInterest (processor, oscillator, consumer, interested); },
             [&processor] (int oscillator, Oscillators::GrainTelemetry& out)
             { return OMBRIX::collectGrainTelemetry (processor, oscillator, out); },
             [&processor]() -> std::unique_ptr<WavetableAtlasSource>
             { return std::make_unique<ProcessorAtlasSource> (processor); } };
}

PerformancePageSources performancePageSourcesOf (TarnwickAudioProcessor& processor, ActivityClock& activity, NoteDnaInteractionService* noteDna)
{
    // The inner braces form a bundle of their own with the display, the performance state, the
    // engine settings and two telemetry readers. The readers fill a frame supplied by the caller
    // and pass back the result of the read.
    return { processor.parameters,
             processor.getPresetManager(),
             activity,
             noteDna,
             { processor.getDisplayPublisher(),
               processor.getPerformance(),
               processor.getEngineSettings(),
               processor.parameters,
               [&processor] (ParallaxTelemetryFrame& frame)
               { return readParallaxTelemetry (processor, frame); },
               [&processor] (FractureTelemetryFrame& frame)
               { return readFractureTelemetry (processor, frame); } },
             [&processor]
             {
                 // The list is built afresh on each call, so it follows modules being added, moved
                 // or removed. It keeps slot order and copies id, type and lane, so the caller
                 // holds no link into the engine. Without an engine it comes back empty.
                 std::vector<Genome::GenomeChainModule> modules;
                 if (const auto* engine = processor.getFxRack().getFxEngine())
                     for (int i = 0; i < engine->getNumModules(); ++i)
                         modules.push_back ({ engine->getSlot (i).id, engine->getSlot (i).type, engine->getSlot (i).lane });
                 return modules;
             },
             [&processor] (int slot)
             { return processor.getOscillatorTables().getCatalogue().getCatalogEntryForSlot (slot); },
             [&processor]() -> std::unique_ptr<WavetableAtlasSource>
             { return std::make_unique<ProcessorAtlasSource> (processor); } };
}

SampleEditorSources sampleEditorSourcesOf (TarnwickAudioProcessor& processor, NoteDnaInteractionService* noteDna)
{
    // The braces leave the fourth field empty, and the two grain callbacks are then assigned by
    // name. They forward to the same functions as the oscillator panel's, so interest from both
    // places ends up in one mechanism.
    SampleEditorSources sources { processor.getOscillatorSamples(), &processor.getSoundState().getUndoHistory(), noteDna, {} };
    sources.grainInterest = [&processor] (int oscillator, const void* consumer, bool interested)
    { OMBRIX::setGrainTelemetryInterest (processor, oscillator, consumer, interested); };
    sources.grainFrame = [&processor] (int oscillator, Oscillators::GrainTelemetry& out)
    { return OMBRIX::collectGrainTelemetry (processor, oscillator, out); };
    return sources;
}

PrismCoreSources prismCoreSourcesOf (TarnwickAudioProcessor& processor, NoteDnaInteractionService* noteDna)
{
    // As in oscillatorPanelSourcesOf, the preview service is reached through a callback, so
    // building this bundle does not create it.
    return { noteDna,
             processor.parameters,
             processor.getTableMutation(),
             processor.getOscillatorTables(),
             processor.getDisplayPublisher(),
             processor.getDiverUrorCoordinator(),
             [&processor]() -> obfl::RdnaPreviewService&
             { return processor.getOrCreateRdnaPreviewService(); } };
}

RdPanelSources rdPanelSourcesOf (TarnwickAudioProcessor& processor, NoteDnaInteractionService* noteDna)
{
    // The settings and the mutation jobs are passed by reference, so the page works on the
    // processor's live objects. The atlas callback holds the processor by reference too, so it
    // must not be called once the processor is gone.
    return { noteDna,
             processor.parameters,
             processor.getDisplayPublisher(),
             processor.getEngineSettings(),
             processor.getTableMutation(),
             [&processor]() -> std::unique_ptr<WavetableAtlasSource>
             { return std::make_unique<ProcessorAtlasSource> (processor); } };
}

Vavavovuz::FxBaySources fxBaySourcesOf (TarnwickAudioProcessor& processor, NoteDnaInteractionService* noteDna)
{
    // Most entries are addresses of processor members. The note DNA pointer is the one that comes
    // from the caller, and it may be null.
    return { &processor.getFxRack(), &processor.getSoundState().getUndoHistory(), &processor, noteDna, &processor.getDisplayPublisher() };
}

EnvelopePanelSources envelopePanelSourcesOf (TarnwickAudioProcessor& processor, NoteDnaInteractionService* noteDna)
{
    // displayTempo is passed as the member itself and not as a number read out here.
    return { noteDna, processor, processor.getMsegShapes(), processor.getSoundState().getUndoHistory(),
             processor.getDisplayPublisher().getTelemetry(), processor.getPerformance().displayTempo };
}

SynthPanelSources synthPanelSourcesOf (TarnwickAudioProcessor& processor, NoteDnaInteractionService* noteDna)
{
    // Made up largely of other bundles, so a change in one of those functions reaches this page as
    // well. The filter bundle also feeds makeFilterPanel, and the envelope bundle also feeds
    // makeWavetableTestPanel.
    return { noteDna,
             oscillatorPanelSourcesOf (processor, noteDna),
             prismCoreSourcesOf (processor, noteDna),
             filterGraphSourcesOf (processor, noteDna),
             envelopePanelSourcesOf (processor, noteDna),
             processor.getGlobalLfos() };
}

MasterReactorSources masterReactorSourcesOf (TarnwickAudioProcessor& processor)
{
    // Clearing the clip indicator is handed over as a single callback, so the strip can do this
    // without being given the processor.
    return { processor.getEngineSettings(), processor.getDisplayPublisher().getTelemetry(),
             [&processor]
             { processor.clearOutputClip(); } };
}

FilterGraphSources filterGraphSourcesOf (TarnwickAudioProcessor& processor, NoteDnaInteractionService* noteDna)
{
    return { noteDna, processor, processor.getFilterAnalyzer(), processor.getDisplayPublisher().getTelemetry() };
}

std::unique_ptr<HeaderPanel> EditorChildFactory::makeHeader (const EditorChildContext& c)
{
    return std::make_unique<HeaderPanel> (c.processor.getPresetManager());
}

// The driver captures the clock and the editor by reference, so it must not be called after either
// has gone.
std::unique_ptr<tolvaran::updater::UpdaterPresenter> EditorChildFactory::makeUpdaterPresenter (
    const EditorChildContext& c, std::shared_ptr<tolvaran::updater::ProductUpdaterCoordinator> coordinator)
{
    // The poll rides the editor's clock, tied to the editor since the strip itself is hidden while it has nothing
    // to say; the strip asks for the clock's rest rate only while a check or a download runs.
    auto driver = [&clock = c.activity, &editor = c.editor] (std::function<void()> poll, bool atRestToo) -> std::shared_ptr<void>
    {
        using tolvaran::updater::UpdaterPresenter;
        // The subscription is returned as a shared_ptr to void, which hides its type from the
        // presenter yet still runs the right destructor when the last copy goes. Holding the
        // handle is therefore what keeps the subscription object alive. The final argument is the
        // rest interval: the same kPollMs when polling at rest is wanted, otherwise 0.
        return std::make_shared<ActivityClock::Subscription> (
            clock.subscribe (editor, UpdaterPresenter::kPollMs, std::move (poll), atRestToo ? UpdaterPresenter::kPollMs : 0));
    };
    return std::make_unique<tolvaran::updater::UpdaterPresenter> (std::move (coordinator), nullptr, std::move (driver));
}

std::unique_ptr<MasterReactorPanel> EditorChildFactory::makeMasterReactor (const EditorChildContext& c)
{
    return std::make_unique<MasterReactorPanel> (masterReactorSourcesOf (c.processor), c.activity, c.parameters, c.sliderAttachments,
                                                 c.comboBoxAttachments, c.buttonAttachments);
}

std::unique_ptr<MasterMacroOverlay> EditorChildFactory::makeMacroOverlay (const EditorChildContext& c)
{
    auto overlay = std::make_unique<MasterMacroOverlay> (c.processor.parameters, c.processor.getMidiLearnManager(), &c.noteDna, c.activity);
    // The undo history is not a constructor argument, so it has to be set here before the overlay
    // is handed out.
    overlay->setUndoHistory (&c.processor.getSoundState().getUndoHistory());
    return overlay;
}

std::unique_ptr<RiredaMiniPanel> EditorChildFactory::makeRiredaMiniPanel (const EditorChildContext& c)
{
    return std::make_unique<RiredaMiniPanel> (c.parameters, c.activity);
}

std::unique_ptr<SynthPanel> EditorChildFactory::makeSynthPanel (const EditorChildContext& c)
{
    return std::make_unique<SynthPanel> (synthPanelSourcesOf (c.processor, &c.noteDna), c.services, c.parameters, c.sliderAttachments,
                                         c.comboBoxAttachments, c.buttonAttachments, c.activity);
}

std::unique_ptr<AdvancedFilterPanel> EditorChildFactory::makeFilterPanel (const EditorChildContext& c)
{
    return std::make_unique<AdvancedFilterPanel> (filterGraphSourcesOf (c.processor, &c.noteDna), c.services, c.parameters, c.activity);
}

std::unique_ptr<ArpPanel> EditorChildFactory::makeArpPanel (const EditorChildContext& c)
{
    auto panel = std::make_unique<ArpPanel> (c.parameters, c.sliderAttachments, c.comboBoxAttachments, c.buttonAttachments, c.activity);
    // The panel gets the address of the tempo and not its present value, so it can follow later
    // changes.
    panel->setTempoSource (&c.processor.getPerformance().displayTempo);
    auto& history = c.processor.getSoundState().getUndoHistory();
    // The two callbacks belong together: the first opens a named transaction and the second closes
    // it, so the edits in between can be undone as one step. Both hold the history by reference
    // and share the processor's lifetime rule.
    panel->setUndoSteps ({ [&history] (const juce::String& name)
                           { history.beginTransaction (name); },
                           [&history]
                           { history.endTransaction(); } });
    return panel;
}

std::unique_ptr<LivingMatrixPanel> EditorChildFactory::makeMatrixPanel (const EditorChildContext& c, ModSourceProvider& provider)
{
    // This is a local, so the address passed below is valid just until the method returns. The
    // panel may read through it while it is being constructed but must not keep the pointer.
    const auto services = synapseServicesOf (c.processor, &c.noteDna);
    return std::make_unique<LivingMatrixPanel> (c.parameters, c.sliderAttachments, c.comboBoxAttachments,
                                                c.buttonAttachments, c.activity, &provider, &services);
}

std::unique_ptr<GlobalPanel> EditorChildFactory::makeGlobalPanel (const EditorChildContext& c)
{
    return std::make_unique<GlobalPanel> (c.processor.getGlobalLfos(), c.services, c.parameters, c.sliderAttachments,
                                          c.comboBoxAttachments, c.buttonAttachments, c.activity);
}

std::unique_ptr<ForgePanel> EditorChildFactory::makeForgePanel (const EditorChildContext& c)
{
    // The empty braces and the nullptr hold the places of two fields this editor leaves unset.
    // They must stay, or the wavetable selection would land in the wrong position.
    return std::make_unique<ForgePanel> (ForgePageSources { c.processor.parameters, c.activity, &c.processor.getDiverUrorCoordinator(), &c.noteDna, [&processor = c.processor]() -> obfl::RdnaPreviewService&
                                                            { return processor.getOrCreateRdnaPreviewService(); },
                                                            &c.processor.getForgeHandover(),
                                                            &c.processor.getSoundState().getUndoHistory(),
                                                            &c.processor,
                                                            {},
                                                            nullptr,
                                                            &c.processor.getWavetableSelection() });
}

std::unique_ptr<WavetableTestPanel> EditorChildFactory::makeWavetableTestPanel (const EditorChildContext& c)
{
    // Takes the same envelope bundle as the synth page, so both work on the same shapes and the
    // same undo history.
    return std::make_unique<WavetableTestPanel> (envelopePanelSourcesOf (c.processor, &c.noteDna), c.parameters, c.sliderAttachments,
                                                 c.comboBoxAttachments, c.buttonAttachments, c.activity);
}

std::unique_ptr<RD_Panel> EditorChildFactory::makeRdPanel (const EditorChildContext& c)
{
    return std::make_unique<RD_Panel> (rdPanelSourcesOf (c.processor, &c.noteDna), c.activity);
}

std::unique_ptr<RD_Panel2> EditorChildFactory::makeFxPageHost (const EditorChildContext& c)
{
    // The rack goes in twice, once directly and once inside the bay's bundle. Both must point at
    // the same rack.
    return std::make_unique<RD_Panel2> (c.services, &c.processor.getFxRack(), fxBaySourcesOf (c.processor, &c.noteDna), c.activity, c.parameters, c.sliderAttachments, c.comboBoxAttachments, c.buttonAttachments);
}

std::unique_ptr<NoteDnaPanel> EditorChildFactory::makeNoteDnaPanel (const EditorChildContext& c)
{
    return std::make_unique<NoteDnaPanel> (c.noteDna, c.activity);
}

std::unique_ptr<OmbrixKeyboard> EditorChildFactory::makeKeyboard (const EditorChildContext& c)
{
    return std::make_unique<OmbrixKeyboard> (keyboardSourcesOf (c.processor, c.activity, &c.noteDna));
}

std::unique_ptr<SampleEditorPanel> EditorChildFactory::makeSampleEditor (const EditorChildContext& c)
{
    // Used for the panel and again for its dock, so it is passed as a named constant and not moved
    // into either of them.
    const auto sources = sampleEditorSourcesOf (c.processor, &c.noteDna);
    std::unique_ptr<juce::Component> korrin;
    // Without a session the pointer stays null and the dock is built with no such view, while the
    // editor itself is still made. The move on the last line hands the view to the dock, and the
    // dock in turn goes to the panel.
    if (auto* session = c.processor.getKorrinSession())
        korrin = std::make_unique<ombrix::korrin::KorrinDockView> (*session);
    return std::make_unique<SampleEditorPanel> (sources, c.parameters, c.activity,
                                                std::make_unique<SampleAdvancedDock> (sources, c.parameters, c.activity, std::move (korrin)));
}

std::unique_ptr<ombrix::PresetBrowserOverlay> EditorChildFactory::makePresetBrowser (const EditorChildContext& c)
{
    return std::make_unique<ombrix::PresetBrowserOverlay> (c.processor.getPresetManager());
}

std::unique_ptr<PerformancePagePanel> EditorChildFactory::makePerformancePage (const EditorChildContext& c)
{
    auto page = std::make_unique<PerformancePagePanel> (performancePageSourcesOf (c.processor, c.activity, &c.noteDna));
    // The renderer is attached before the page is returned, so a caller does not receive one
    // without it. The move-only pointer hands ownership to the page.
    page->setRenderer (std::make_unique<OMBRIX::UI::Genome::GenomeRendererSeam>());
    return page;
}

ombrix::intent::GenesisPanelSources genesisPanelSourcesOf (TarnwickAudioProcessor& p)
{
    ombrix::intent::GenesisPanelSources sources;
    // A new adapter is made on each call and handed over with the bundle. It is built on the
    // processor's sound state, transactions, parameters, presets and table catalogue, so it too
    // depends on the processor staying alive.
    sources.sound = std::make_unique<ombrix::intent::ProcessorGenesisSound> (p.getSoundState(), p.getIntentTransactions(), p.parameters,
                                                                             p.getPresetManager(), p.getOscillatorTables().getCatalogue());
    sources.uploader = p.getDatasetUploader();
    return sources;
}

std::unique_ptr<ombrix::intent::OmbrixDevIntentPanel> EditorChildFactory::makeGenesisPanel (const EditorChildContext& c)
{
    return std::make_unique<ombrix::intent::OmbrixDevIntentPanel> (genesisPanelSourcesOf (c.processor));
}

std::unique_ptr<ombrix::intent::GenesisMediumPanel> EditorChildFactory::makeCompactGenesisPanel (
    const EditorChildContext&, ombrix::intent::GenesisViewModel& viewModel, ombrix::intent::GenesisPaneActions& actions)
{
    // The context goes unused because this pane works on the caller's view model and actions.
    // makeGenesisPanel, by contrast, gathers a new set of sources from the processor.
    return std::make_unique<ombrix::intent::GenesisMediumPanel> (viewModel, actions);
}

std::unique_ptr<ombrix::korrin::KorrinOverlayPanel> EditorChildFactory::makeKorrinOverlay (const EditorChildContext& c)
{
    // No session means no overlay, so callers must be ready for a null result.
    if (auto* session = c.processor.getKorrinSession())
        return std::make_unique<ombrix::korrin::KorrinOverlayPanel> (*session);
    return nullptr;
}

EditorChildFactory& EditorChildFactory::standard()
{
    // Made on the first call and shared by later ones. The language makes this initialisation
    // happen once even when threads race for it.
    static EditorChildFactory factory;
    return factory;
}
} // namespace OMBRIX::UI
