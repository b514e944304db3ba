/*
    EditorChildFactory: how the editor makes its children. The editor asks
    the factory for every page, overlay and strip in its fixed construction
    order; a maker may return null, and the editor then runs with that slot
    empty. The standard factory makes the product's classes. Tests give a
    factory of their own, whose children record what the editor does to
    them and paint a flat colour, to see the editor's layout and wiring
    without the real panels.

    This is where the processor stops: the functions below gather, for
    each kind of view, the parts of the processor it shows and the editor's
    services it uses (the Note DNA service) into one record, and the views
    take those records. No view names the processor. A view built without
    an editor (a test's, a benchmark's) gets a null Note DNA service and
    works as its plain controls.
*/
#pragma once

#include "ui/controls/PanelBase.h"
#include "ui/developer/RdPanelSources.h"
#include "ui/editor/EditorServices.h"
#include "ui/editor/pages/SynthPanelSources.h"
#include "ui/envelopes/EnvelopePanelSources.h"
#include "ui/fx/FxBaySources.h"
#include "ui/modulation/KnobRouteSource.h"
#include "ui/modulation/SynapseServices.h"
#include "ui/rendering/ActivityClock.h"

#include <memory>

namespace OMBRIX::Processor
{
class PresetManager;
class TarnwickAudioProcessor;
} // namespace OMBRIX::Processor
namespace OMBRIX::UI
{
class TarnwickAudioProcessorEditor;
}

namespace tolvaran::updater
{
class ProductUpdaterCoordinator;
class UpdaterPresenter;
} // namespace tolvaran::updater

namespace ombrix
{
class PresetBrowserOverlay;
}

namespace ombrix::intent
{
class GenesisMediumPanel;
class GenesisViewModel;
class OmbrixDevIntentPanel;
struct GenesisPaneActions;
struct GenesisPanelSources;
} // namespace ombrix::intent

namespace ombrix::korrin
{
class KorrinOverlayPanel;
}

namespace OMBRIX::UI
{
class AdvancedFilterPanel;
class ArpPanel;
class ForgePanel;
class GlobalPanel;
class HeaderPanel;
class LivingMatrixPanel;
class MasterMacroOverlay;
class MasterReactorPanel;
class ModSourceProvider;
class NoteDnaInteractionService;
struct MasterReactorSources;
struct NoteDnaServiceContext;
struct OmbrixKeyboardSources;
class NoteDnaPanel;
class OmbrixKeyboard;
class PerformancePagePanel;
struct PerformancePageSources;
class RD_Panel;
class RD_Panel2;
class RiredaMiniPanel;
class SampleEditorPanel;
struct SampleEditorSources;
class SynthPanel;
class WavetableTestPanel;

/** What every maker may use: the processor, the editor being built, the door its views get to it, the
    editor's Note DNA service, its parameter state, its three attachment lists and the clock its animated
    views run by. A view takes services, never the editor itself. */
struct EditorChildContext
{
    OMBRIX::Processor::TarnwickAudioProcessor& processor;
    OMBRIX::UI::TarnwickAudioProcessorEditor& editor;
    EditorServices& services;
    NoteDnaInteractionService& noteDna;
    juce::AudioProcessorValueTreeState& parameters;
    SliderAttachmentList& sliderAttachments;
    ComboBoxAttachmentList& comboBoxAttachments;
    ButtonAttachmentList& buttonAttachments;
    ActivityClock& activity;
};

/** What the editor's activity clock reads of the processor: its published sound activity, the output
    meter and the parameter change count, all lock-free. */
ActivitySources activitySourcesOf (OMBRIX::Processor::TarnwickAudioProcessor& processor);

/** What the processor's Note DNA service of an editor works on. */
NoteDnaServiceContext noteDnaServiceContextOf (OMBRIX::Processor::TarnwickAudioProcessor& processor);

// In each, noteDna is the editor's Note DNA service the view's controls write through (null for none).

/** What the synapse cards and the Reredo Rivoze page use of the processor. */
SynapseServices synapseServicesOf (OMBRIX::Processor::TarnwickAudioProcessor& processor, NoteDnaInteractionService* noteDna = nullptr);

/** What the modulatable knobs below the host use of the processor, the route index and the host's clock. */
KnobServices knobServicesOf (OMBRIX::Processor::TarnwickAudioProcessor& processor, ModulationManager& manager, juce::Component& readoutHost,
                             ActivityClock& activity, NoteDnaInteractionService* noteDna = nullptr);

/** What the performance page uses of the processor, the editor's Note DNA service and clock. */
PerformancePageSources performancePageSourcesOf (OMBRIX::Processor::TarnwickAudioProcessor& processor, ActivityClock& activity,
                                                 NoteDnaInteractionService* noteDna = nullptr);

/** What the sample editor uses of the processor's samples and undo history. */
SampleEditorSources sampleEditorSourcesOf (OMBRIX::Processor::TarnwickAudioProcessor& processor, NoteDnaInteractionService* noteDna = nullptr);

/** What the keyboard reads and plays into, and the clock its lights run by. */
OmbrixKeyboardSources keyboardSourcesOf (OMBRIX::Processor::TarnwickAudioProcessor& processor, ActivityClock& activity,
                                         NoteDnaInteractionService* noteDna = nullptr);

/** What an oscillator panel clears, selects, loads and reads. */
OscillatorPanelSources oscillatorPanelSourcesOf (OMBRIX::Processor::TarnwickAudioProcessor& processor, NoteDnaInteractionService* noteDna = nullptr);
PrismCoreSources prismCoreSourcesOf (OMBRIX::Processor::TarnwickAudioProcessor& processor, NoteDnaInteractionService* noteDna = nullptr);

/** What the R&D page reads, mutates and makes its atlas sources from. */
RdPanelSources rdPanelSourcesOf (OMBRIX::Processor::TarnwickAudioProcessor& processor, NoteDnaInteractionService* noteDna = nullptr);

/** What an envelope panel listens to, reads and writes its MSEG edits into. */
EnvelopePanelSources envelopePanelSourcesOf (OMBRIX::Processor::TarnwickAudioProcessor& processor, NoteDnaInteractionService* noteDna = nullptr);

/** What the Synth page hands its sections. */
SynthPanelSources synthPanelSourcesOf (OMBRIX::Processor::TarnwickAudioProcessor& processor, NoteDnaInteractionService* noteDna = nullptr);

/** What the master strip reads and clears. */
MasterReactorSources masterReactorSourcesOf (OMBRIX::Processor::TarnwickAudioProcessor& processor);

/** What the Zovodev panel works on: the live sound through the processor's sound state, intent transactions,
    parameters, preset manager and wavetable catalogue, and the dataset uploader. */
ombrix::intent::GenesisPanelSources genesisPanelSourcesOf (OMBRIX::Processor::TarnwickAudioProcessor& processor);

/** What the filter page's graph uses of the processor. */
FilterGraphSources filterGraphSourcesOf (OMBRIX::Processor::TarnwickAudioProcessor& processor, NoteDnaInteractionService* noteDna = nullptr);

/** What the FX bay page reads of the processor. */
Vavavovuz::FxBaySources fxBaySourcesOf (OMBRIX::Processor::TarnwickAudioProcessor& processor, NoteDnaInteractionService* noteDna = nullptr);

class EditorChildFactory
{
public:
    virtual ~EditorChildFactory() = default;

    virtual std::unique_ptr<HeaderPanel> makeHeader (const EditorChildContext&);
    virtual std::unique_ptr<tolvaran::updater::UpdaterPresenter> makeUpdaterPresenter (
        const EditorChildContext&, std::shared_ptr<tolvaran::updater::ProductUpdaterCoordinator>);
    virtual std::unique_ptr<MasterReactorPanel> makeMasterReactor (const EditorChildContext&);
    virtual std::unique_ptr<MasterMacroOverlay> makeMacroOverlay (const EditorChildContext&);
    virtual std::unique_ptr<RiredaMiniPanel> makeRiredaMiniPanel (const EditorChildContext&);
    virtual std::unique_ptr<SynthPanel> makeSynthPanel (const EditorChildContext&);
    virtual std::unique_ptr<AdvancedFilterPanel> makeFilterPanel (const EditorChildContext&);
    virtual std::unique_ptr<ArpPanel> makeArpPanel (const EditorChildContext&);
    virtual std::unique_ptr<LivingMatrixPanel> makeMatrixPanel (const EditorChildContext&, ModSourceProvider&);
    virtual std::unique_ptr<GlobalPanel> makeGlobalPanel (const EditorChildContext&);
    virtual std::unique_ptr<ForgePanel> makeForgePanel (const EditorChildContext&);
    virtual std::unique_ptr<WavetableTestPanel> makeWavetableTestPanel (const EditorChildContext&);
    virtual std::unique_ptr<RD_Panel> makeRdPanel (const EditorChildContext&);
    virtual std::unique_ptr<RD_Panel2> makeFxPageHost (const EditorChildContext&);
    virtual std::unique_ptr<NoteDnaPanel> makeNoteDnaPanel (const EditorChildContext&);
    virtual std::unique_ptr<OmbrixKeyboard> makeKeyboard (const EditorChildContext&);
    virtual std::unique_ptr<SampleEditorPanel> makeSampleEditor (const EditorChildContext&);
    virtual std::unique_ptr<ombrix::PresetBrowserOverlay> makePresetBrowser (const EditorChildContext&);
    virtual std::unique_ptr<PerformancePagePanel> makePerformancePage (const EditorChildContext&);
    virtual std::unique_ptr<ombrix::intent::OmbrixDevIntentPanel> makeGenesisPanel (const EditorChildContext&);
    virtual std::unique_ptr<ombrix::intent::GenesisMediumPanel> makeCompactGenesisPanel (const EditorChildContext&,
                                                                                         ombrix::intent::GenesisViewModel&,
                                                                                         ombrix::intent::GenesisPaneActions&);
    /** Null when the processor has no Korrin session. */
    virtual std::unique_ptr<ombrix::korrin::KorrinOverlayPanel> makeKorrinOverlay (const EditorChildContext&);

    /** The factory of the product's classes. */
    static EditorChildFactory& standard();
};
} // namespace OMBRIX::UI
