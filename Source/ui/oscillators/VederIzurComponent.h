/*
    VederIzurComponent: the Prism core beside each main oscillator panel.
    Two tabs share one set of controls: WARP (the warp mode and a
    modulatable Warp Amount) and MUTATE (the Mutate mode, its amount and
    three shape knobs), which becomes DNA FLUX while the oscillator's DNA
    Flux switch is on and then edits the OSCn_DNAFLUX_* parameters. Around
    them: an audition preview, four corner toggles (Audition, Reforge, HQ,
    DNA) and the AUTO badge that re-applies the Mutate shortly after its
    controls change.

    The tab and audition state travel with the sound as JSON in the state
    tree (OSCn_PRISM_UI_JSON). A rebind of the shared controls waits while a
    mouse button is down, and the echo of the panel's own state write is
    skipped: destroying an attachment mid-drag would leave the old
    parameter's change gesture open in the host.

    Message thread only, except the state-tree listener, which posts to it.
    The file is split: construction and bindings here, the state and timer
    in VederIzurComponentState.cpp, the mutation traffic and preview in
    VederIzurComponentMutation.cpp, drawing and layout in
    VederIzurComponentDrawing.cpp.
*/
#pragma once

#include "platform/MessageThreadId.h"
#include "ui/editor/EditorServices.h"
#include "ui/rendering/ActivityClock.h"
#include "ui/controls/OmbrixNoteDnaDiscreteControls.h"
#include "ui/controls/PolledChoiceAttachments.h"
#include "ui/controls/PolledSliderAttachment.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/SkinPalette.h"
#include "ui/lookandfeel/ThemeBasePalette.h"
#include "ui/oscillators/AutoMutation.h"
#include "ui/oscillators/ForgeLiveTerrainView.h"
#include "ui/oscillators/ForgeLiveWarpedPreview.h"
#include "ui/oscillators/PrismCoreShadow.h"
#include "ui/oscillators/PrismCoreSources.h"
#include "ui/oscillators/VederIzurLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <memory>
#include <tuple>

namespace OMBRIX::UI
{
struct ThemeEntry;
class MandalaVisualizer;
class ModulatableKnob;
class OmbrixPlainSliderReadoutAdapter;

/** The hex-lattice backdrop behind the audition area. */
void drawHexLattice (juce::Graphics& g, juce::Rectangle<float> area);

/** The Reforge pulse at t (0..1 of its second): four rings, each starting 0.18 later than the one
    inside it; violet and gold with DNA Flux, else orange. */
void drawReforgePulseRings (juce::Graphics& g, juce::Point<float> centre, float size, float t, bool dnaMode);

class VederIzurComponent : public juce::Component,
                           private juce::Button::Listener,
                           private juce::ComboBox::Listener,
                           private juce::ValueTree::Listener
{
public:
    /** The badge that switches AUTO; it flashes for 360 ms after each AUTO re-apply. */
    class AutoMutateOverlayButton : public juce::Button
    {
    public:
        AutoMutateOverlayButton();
        bool isFlashing() const;
        /** 1 right after a flash, falling linearly to 0 over 360 ms. */
        float pulse() const;
        void flash();
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;

        static constexpr double kFlashMs = 360.0;
        double flashStartMs = -1.0;
    };

    /** The look of both mode drop-downs: the shared look with a smaller font left of its arrow zone. */
    class PrismDropdownLookAndFeel : public CustomLookAndFeel
    {
    public:
        PrismDropdownLookAndFeel();
        juce::Font getComboBoxFont (juce::ComboBox&) override;
        void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    };

    /** The core of oscillator 1 or 2. */
    VederIzurComponent (const PrismCoreSources& sources, EditorServices& editor, int oscillator, ActivityClock& activity);
    ~VederIzurComponent() override;

    void setWarpParameterIds (const juce::String& amountId, const juce::String& modeId);
    void setMutateParameterIds (const juce::String& amountId, const juce::String& modeId, const juce::String& densityId,
                                const juce::String& decayId, const juce::String& gainId);

    /** Where the "help.prism_core" button belongs, in own coordinates; empty on a tiny panel. */
    juce::Rectangle<int> getHelpHotspotBounds() const;

    /** Takes the theme's colours and skin and repaints. */
    void applyTheme (const ThemeBasePalette& palette, const ThemeEntry& entry);

    int getOscillator() const noexcept { return oscillatorNumber; }
    int getAspect() const noexcept { return aspect; }
    bool isAuditionOn() const noexcept { return auditionOn; }
    bool isDnaFluxShown() const noexcept { return dnaFluxEnabled; }
    float getFlipPosition() const noexcept { return flipPosition; }
    bool isReforgePulseActive() const noexcept { return reforgePulseActive; }
    juce::Rectangle<float> getPreviewRect() const noexcept { return previewRect; }
    juce::Rectangle<float> getPrismBounds() const { return prismOuterPath.getBounds(); }

    /** The tab under a point: -1 below the 24-px strip or outside, else 0 (left half) or 1. */
    int tabAtPosition (float x, float y) const;

    /** Switches the tab with the card's turn and a state write; nothing for the current tab. */
    void setAspect (int newAspect);

    /** The key of the AUTO job that would run now; empty when AUTO cannot apply. */
    juce::String mutationJobKey() const;

    /** The current colour of the prism face (for the TERRAIN view and the tests). */
    juce::Colour accentColour() const;

    /** The card turn: horizontal scale and shear about the card's centre. */
    juce::AffineTransform flipTransform (float minimumScale) const;

    /** The 16 ms tick on the activity clock: DNA Flux and HQ sync, AUTO availability, the flip and the
        pulse; at rest every kRestPollMs, for a Reforge result or a live state that arrives meanwhile. */
    void timerCallback();
    static constexpr int kRestPollMs = 250;

    //==============================================================================
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** The Diver Uror terrain that takes the audition view's place while the oscillator plays live
        Forge material. */
    const obfl::ui::ForgeLiveTerrainView& getTerrainView() const noexcept { return *terrain.view; }
    bool isTerrainShown() const noexcept { return terrainShown; }

private:
    struct ForgeLiveTerrainState
    {
        obfl::RdnaPreviewResult result;
        obfl::ui::ForgeLiveWarpedPreview warped;
        std::unique_ptr<obfl::ui::ForgeLiveTerrainView> view;
        juce::String shownEngineId;
        std::uint64_t lastVersion = 0;
        int pollCounter = 0;
        bool savedAuditionEnabled = true;
        float savedAuditionAlpha = 1.0f;
        juce::String savedAuditionTooltip;
    };

    struct PrismShapeRow
    {
        std::unique_ptr<juce::Slider> slider;
        std::unique_ptr<juce::Label> label;
        std::unique_ptr<PolledSliderAttachment> attachment;
    };

    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    // construction and bindings (VederIzurComponent.cpp)
    juce::String oscId (const char* suffix) const;
    void setUpKnob (juce::Slider& knob);
    void bindDnaFluxParameterIds();
    void syncAutoMutateButton();
    void onShapeChanged();
    void onDnaFluxClicked();
    void onQualityClicked();
    void onAutoClicked();
    void onAuditionClicked();
    void writeParameter (const juce::String& id, bool on);
    static void fillChoices (juce::ComboBox& box, juce::AudioProcessorParameter* parameter);

    // state, tabs and timer (VederIzurComponentState.cpp)
    void writeUiState();
    void scheduleUiStateWrite();
    void readUiState (const juce::String& text);
    void rebindForAspect();
    /** Shows moved parameter values in the bound controls (the tick's; nothing listens on the audio thread). */
    void pollAttachments();
    /** Whether a knob, slider or box that a rebind replaces the attachment of is held down. */
    bool isSharedControlHeld() const;
    void attachSlider (std::unique_ptr<PolledSliderAttachment>& attachment, juce::Slider& slider, const juce::String& id);
    void attachBox (std::unique_ptr<PolledComboBoxAttachment>& attachment, juce::ComboBox& box, const juce::String& id);
    void applyAuditionVisibility();
    void syncQualityButton();
    void stepFlip();

    // mutation traffic and preview (VederIzurComponentMutation.cpp)
    bool isAutoMutateApplicable() const;
    void scheduleAutoMutate (int delayMs);
    void onReforgeClicked();
    void watchReforgeResult();
    void startReforgePulse();
    void schedulePreview (int delayMs);
    bool isDnaFluxParameterOn() const;
    bool syncDnaFluxState();
    bool isForgeLiveMutateActive() const;
    void updateReforgeButton();
    void updateReforgeTooltip();
    void syncDnaFluxModeBox();
    void updateAutoMutateButton();
    void renderMutation();
    static float rawValue (const std::atomic<float>* value, float fallback);

    // the Diver Uror terrain (VederIzurComponentTerrain.cpp)
    bool isForgeLiveTerrainWanted (juce::String& engineId) const;
    void syncForgeLiveTerrain();
    void setForgeLiveTerrainShown (bool show);
    void updateTerrainAccent();
    juce::Rectangle<int> terrainRect() const;

    // drawing and layout (VederIzurComponentDrawing.cpp)
    void layoutCentralControls();
    void layoutCornerToggles();
    void layoutAutoButton();
    void installShapeTexts (int mode);
    bool isFaceShown() const;
    juce::Colour baseColour() const;
    void paintTabs (juce::Graphics&, float w, float h, bool light, juce::Colour base, bool dnaMode) const;
    /** The card's hexagon lattice and plate, which do not turn with it. */
    void paintCardPlate (juce::Graphics&, bool light, juce::Colour base, bool dnaMode) const;
    void drawPreviewCard (juce::Graphics&, juce::Rectangle<float> r, bool light, juce::Colour base, bool dnaMode);
    void updateAuditionViewColours();

    PrismCoreSources sources;
    EditorServices& editor;
    juce::AudioProcessorValueTreeState& parameters;
    const int oscillatorNumber;
    const OMBRIX::Platform::MessageThreadId messageThread; ///< tree callbacks ask it without a lock
    int aspect = 0;
    int hoveredTab = -1;
    ThemeBasePalette themeColours {};
    SkinPalette skinPalette;
    VederIzurLookAndFeel coreLookAndFeel;
    PrismDropdownLookAndFeel dropdownLookAndFeel;

    std::unique_ptr<MandalaVisualizer> auditionView;
    std::unique_ptr<ModulatableKnob> warpAmountKnob, dnaFluxAmountKnob;
    juce::Slider mutationAmountSlider;
    std::unique_ptr<OmbrixPlainSliderReadoutAdapter> mutationAmountReadout;
    std::array<std::unique_ptr<OmbrixPlainSliderReadoutAdapter>, 3> shapeReadouts;
    OmbrixNoteDnaDiscreteDropdown warpModeBox;
    OmbrixDropdown mutateModeBox;
    juce::ToggleButton flipButton, auditionButton, qualityButton { "HQ" }, reforgeButton, dnaFluxButton { "DNA" };
    AutoMutateOverlayButton autoButton;
    std::array<PrismShapeRow, 3> shapeRows;
    juce::ComponentAnimator animator;

    float flipPosition = 0.0f, flipTarget = 0.0f;
    bool flipAnimating = false, flipSwitched = false;
    bool reforgePulseActive = false;
    float reforgePulseStartSeconds = 0.0f, reforgePulseDurationSeconds = 1.0f;
    bool reforgeAwaitingResult = false; ///< a Reforge was queued: pulse once the processor installs it

    juce::Path prismOuterPath, prismInnerPath;
    std::array<juce::Path, 6> prismSpokes;
    juce::Rectangle<float> previewRect;
    juce::Image cardPlate; ///< the card's lattice and plate as last painted, for the key below
    std::tuple<int, int, float, bool, juce::uint32, bool, bool> cardPlateKey;
    juce::Image cardImage; ///< the plate with the prism at its turn, for the key below
    std::tuple<float, int> cardKey;
    PrismCoreShadow prismShadow, faceShadow; ///< the prism's and its face's shadows, kept through the turn

    juce::AudioBuffer<float> previewFrame;
    bool auditionOn = false;
    juce::uint64 previewSeed = 0;

    juce::String warpAmountId, warpModeId, mutateAmountId, mutateModeId, mutateDensityId, mutateDecayId, mutateGainId;
    juce::String dnaFluxEnableId, dnaFluxModeId, dnaFluxAmountId, dnaFluxSourceForgeId, dnaFluxDensityId, dnaFluxDecayId, dnaFluxGainId;
    bool dnaFluxEnabled = false;
    // The values the tick reads, looked up once (nullptr where the parameters hold none): a
    // lookup by name builds the name and searches the tree at every tick.
    const std::atomic<float>* dnaFluxEnableValue = nullptr;
    const std::atomic<float>* const engineTypeValue = parameters.getRawParameterValue (oscId ("_ENGINE_TYPE"));
    const std::atomic<float>* const forgeModeValue =
        parameters.getRawParameterValue ("osc" + juce::String (oscillatorNumber) + "_forge_mode");
    const std::atomic<float>* const warpModeValue = parameters.getRawParameterValue (oscId ("_WARP_MODE"));
    const std::atomic<float>* const warpAmountValue = parameters.getRawParameterValue (oscId ("_WARP_AMOUNT"));
    juce::RangedAudioParameter* const qualityParameter = parameters.getParameter ("GLOBAL_WT_QUALITY");
    std::atomic<bool> uiStateWritePending { false };
    juce::String lastWrittenUiState; ///< the panel's own last write: its echo is not applied again
    bool rebindPending = false;      ///< a rebind waits for the mouse button to come up
    bool suppressCallbacks = true;
    AutoMutation autoMutation { sources.mutation, parameters, oscillatorNumber, [this]
                                { return isAutoMutateApplicable(); } };

    ForgeLiveTerrainState terrain;
    bool terrainShown = false;

    std::unique_ptr<PolledSliderAttachment> amountAttachment;
    std::unique_ptr<PolledComboBoxAttachment> warpModeAttachment, mutateModeAttachment;
    ActivityClock& activity;
    ActivityClock::Subscription ticks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VederIzurComponent)
};
} // namespace OMBRIX::UI
