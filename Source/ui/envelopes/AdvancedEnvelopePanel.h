/*
    AdvancedEnvelopePanel: the editor of one envelope, or of two behind a
    swap toggle (layout mode 1, the Synth page's compact panels). Each
    envelope is bound to its thirteen ids (delay, attack, hold, decay,
    sustain, release, curve, mode switch, MSEG play mode, MSEG loop enable,
    MSEG rate sync, MSEG time, MSEG release time).

    An envelope is a DAHDSR envelope or an MSEG drawn in the envelope editor
    (GraphicalEnvelopeDisplay). The panel never switches its presentation
    itself: the mode buttons write the mode parameter and a 33 ms frame on
    the editor's activity clock follows the parameters (automation, presets
    and undo change them too, and every change wakes the clock), keeps the
    controls in step and feeds the editor its DAHDSR preview, its view
    length and the playhead of the sounding MSEG. A panel off the screen or
    an editor at rest runs no frame; the controls are bound only while the
    panel is on the screen. An MSEG keeps two shapes in its state property, one it
    plays as an envelope and one it loops as an LFO; the panel holds both
    sides per envelope, writes an edit as one named undo step and reloads
    when the processor announces an outside change. Message thread only.
*/
#pragma once

#include "ui/controls/PanelBase.h"
#include "ui/envelopes/EnvelopeHoverReadout.h"
#include "ui/envelopes/EnvelopeLockButton.h"
#include "ui/envelopes/EnvelopeModeButton.h"
#include "ui/envelopes/EnvelopePanelSources.h"
#include "ui/envelopes/EnvelopeSkinColours.h"
#include "ui/envelopes/GraphicalEnvelopeDisplay.h"
#include "ui/envelopes/ModSourceComponent.h"
#include "ui/lookandfeel/ThemeBasePalette.h"
#include "ui/rendering/ActivityClock.h"

#include <array>
#include <functional>
#include <map>

namespace OMBRIX::UI
{
struct ThemeEntry;
class ModulatableKnob;
class NoteDnaDiscreteBinding;

class AdvancedEnvelopePanel : public PanelBase, private juce::ChangeListener
{
public:
    using ParameterIds = std::array<juce::String, 13>;
    /** The values of a ParameterIds' parameters, in the same places (null for an id the state lacks). */
    using ParameterValues = std::array<std::atomic<float>*, 13>;

    /** Positions of the ids in ParameterIds. */
    enum IdSlot
    {
        delayId,
        attackId,
        holdId,
        decayId,
        sustainId,
        releaseId,
        curveId,
        modeId,
        playModeId,
        loopId,
        syncRateId,
        msegTimeId,
        msegReleaseId
    };

    /** One lane; the four-envelope page shows it in the full layout (mode 0), and mode 1 gives the compact
        layout with a header of its own, without the title and the swap toggle. */
    AdvancedEnvelopePanel (const EnvelopePanelSources& sources, juce::AudioProcessorValueTreeState& parameterState, SliderAttachmentList& sliderAttachments,
                           ComboBoxAttachmentList& comboBoxAttachments, ButtonAttachmentList& buttonAttachments,
                           const juce::String& displayName, int envelopeIndex, int layoutMode, const ParameterIds& ids, ActivityClock& clock);

    /** Two lanes; layout mode 1 is the compact layout, whose header swaps between them. */
    AdvancedEnvelopePanel (const EnvelopePanelSources& sources, juce::AudioProcessorValueTreeState& parameterState, SliderAttachmentList& sliderAttachments,
                           ComboBoxAttachmentList& comboBoxAttachments, ButtonAttachmentList& buttonAttachments,
                           const juce::String& captionA, const juce::String& captionB, int envelopeIndexA, int envelopeIndexB,
                           int layoutMode, const ParameterIds& idsA, const ParameterIds& idsB, ActivityClock& clock);
    ~AdvancedEnvelopePanel() override;

    /** A double-click on the compact header or the editor's "Full Screen Editor" asks for the
        four-envelope page. */
    std::function<void()> onPageRequest;

    /** After an MSEG edit: the lane's envelope index and its MSEG as JSON text. */
    std::function<void (int envelopeIndex, juce::String& json)> onMsegChanged;

    /** Takes the theme into the panel and its controls. */
    void applyTheme (const ThemeEntry& entry);

    /** Reports an edited MSEG of the lane with this envelope index. */
    void reportMsegEdit (int envelopeIndex, juce::String json);

    int layoutMode = 0; ///< 0 full, 1 compact

    /** The Synth page's form: two envelopes behind one compact header, with a swap toggle and a title. */
    bool isCompactDual() const noexcept { return layoutMode == 1 && indexB >= 0; }

    /** The compact header strip along the top; empty in the full layout. */
    juce::Rectangle<int> getHeaderStrip() const noexcept;

    int getEnvelopeIndex (int lane) const noexcept { return lane == 0 ? indexA : indexB; }

    /** The ids the host gave the lane; the MSEG time knob binds the envelope's own time instead of the
        global one the hosts pass. */
    const ParameterIds& getParameterIds (int lane) const noexcept { return lane == 0 ? idsA : idsB; }

    //============================================================================== the shown envelope
    /** Shows the first (false) or the second (true) envelope of a dual panel. */
    void setActiveEnvelope (bool second);
    int getActiveEnvelopeIndex() const noexcept { return activeIndex; }
    bool isMsegShown() const noexcept { return msegShown; }

    Envelopes::GraphicalEnvelopeDisplay& getDisplay() noexcept { return display; }
    juce::Button& getModeButton (bool mseg) noexcept { return mseg ? msegButton : dahdsrButton; }
    EnvelopeLockButton& getLockButton() noexcept { return lockButton; }
    juce::ComboBox& getPlayModeBox() noexcept { return playModeBox; }
    juce::ComboBox& getSyncRateBox() noexcept { return syncRateBox; }
    juce::ComboBox& getStepsBox() noexcept { return stepsBox; }
    juce::ToggleButton& getLoopToggle() noexcept { return loopToggle; }
    juce::TextButton& getShapeButton (int index) noexcept { return shapeButtons[(size_t) juce::jlimit (0, 7, index)]; }
    juce::ToggleButton& getShapesToggle() noexcept { return shapesToggle; }
    juce::TextButton& getLabelsToggle() noexcept { return labelsToggle; }
    juce::TextButton& getSwapToggle() noexcept { return swapToggle; }
    const juce::Label& getTitleLabel() const noexcept { return titleLabel; }
    ModSourceComponent& getSourceHandle() const noexcept { return *sourceHandle; }

    /** The knob of the active envelope in slot 0..8 (six DAHDSR, curve, MSEG time, MSEG release). */
    ModulatableKnob& getKnob (int slot) const noexcept;

    /** Shows text() in the panel's hover readout while the mouse is over the control. */
    void registerReadout (juce::Component& control, EnvelopeHoverReadout::TextFunction text);
    const EnvelopeHoverReadout& getHoverReadout() const noexcept { return *hoverReadout; }

    /** The undo transaction name of an MSEG edit of the envelope ("Amp MSEG Edit" ..). */
    static juce::String undoNameOf (int envelopeIndex);

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

private:
    /** The compact layout's ground, which fills the whole panel. */
    juce::Colour compactGround() const noexcept;
    /** Opaque where the panel fills every pixel with an opaque ground: the page is not painted beneath it. */
    void updateOpacity();

    /** Both sides of an envelope's MSEG, as shape texts; an empty side was never set. */
    struct ShapeSlots
    {
        juce::String envShape, lfoShape;
    };

    /** The editor's view of an envelope, kept across envelope switches. */
    struct ViewState
    {
        double secondsPerPixel = 0.002, leftEdge = 0.0;
        bool userZoomed = false, autoFit = true;
    };

    using KnobSet = std::array<std::unique_ptr<ModulatableKnob>, 9>;

    void buildControls();
    void registerReadouts();
    void makeKnobs (KnobSet& knobs, int envelopeIndex);
    void bindActiveEnvelope();
    void attachControls (bool attach);
    const ParameterIds& activeIds() const noexcept { return secondActive ? boundB : boundA; }
    const ParameterValues& activeValues() const noexcept { return secondActive ? valuesB : valuesA; }
    KnobSet& activeKnobs() noexcept { return secondActive && indexB >= 0 ? knobsB : knobsA; }
    const KnobSet& activeKnobs() const noexcept { return secondActive && indexB >= 0 ? knobsB : knobsA; }
    float readParameter (int slot) const noexcept;
    bool playsAsLfo() const noexcept { return readParameter (playModeId) > 0.5f; }
    void writeMode (juce::Button& button, float value);

    void setMsegShown (bool on);
    void updateModeVisibility();
    void colourModeButtons();
    void pushDahdsrToDisplay (bool force);
    void followPlayMode();
    void updatePlayhead();
    void saveView();
    void restoreView();
    void setLockState (bool locked);

    // Shapes and their state property (AdvancedEnvelopePanelShapes.cpp)
    static juce::String propertyOf (int envelopeIndex);
    juce::String readProperty() const;
    juce::String sourceText() const;
    void loadActiveShape();
    void commitShapeEdit (const juce::String& shapeText);
    void swapShapesOnPlayModeChange();
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    /** Follows the parameters, keeps the controls in step and moves the playhead. */
    void frame();
    /** Binds the controls while the panel is on the screen, and drops them when it leaves it. */
    void followShowing();
    void layOutCompact();
    void layOutFull();

    EnvelopePanelSources sources;
    juce::String titleA, titleB;
    int indexA = 0, indexB = -1, activeIndex = 0;
    ParameterIds idsA, idsB;                ///< as the host gave them
    ParameterIds boundA, boundB;            ///< what the controls bind: each envelope's own MSEG time
    ParameterValues valuesA {}, valuesB {}; ///< the bound ids' values, found once: the timer reads them every tick
    bool secondActive = false, msegShown = false, skipNextTick = false;

    std::map<int, ShapeSlots> slots;
    std::map<int, ViewState> views;
    std::map<int, juce::String> lastSeenText; ///< the property text last loaded or written, per envelope
    float lastPlayMode = -1.0f;
    float shownTime = -1.0f, shownRelease = -1.0f; ///< the MSEG time and release the view was fitted to
    bool suppressSwap = false;

    ThemeBasePalette palette;
    EnvelopePanelSkin compactSkin;
    Envelopes::GraphicalEnvelopeDisplay display;
    juce::Component dahdsrStrip, msegStrip;
    EnvelopeLockButton lockButton;
    std::unique_ptr<ModSourceComponent> sourceHandle;
    EnvelopeModeButton dahdsrButton, msegButton;
    EnvelopeModeButton labelsToggle;
    EnvelopeModeButton swapToggle;
    juce::Label titleLabel;
    bool labelsShown = false;
    juce::Label lfoLabel;
    juce::ToggleButton shapesToggle { "Shapes" };
    std::array<juce::TextButton, 8> shapeButtons;

    KnobSet knobsA, knobsB;
    std::array<juce::Label, 9> knobLabels;
    juce::Label stepsLabel;
    juce::ComboBox stepsBox, playModeBox, syncRateBox;
    juce::ToggleButton loopToggle;
    std::unique_ptr<NoteDnaDiscreteBinding> modeBinding;

    bool controlsAttached = false;
    SliderAttachmentList ownSliders;
    ComboBoxAttachmentList ownComboBoxes;
    ButtonAttachmentList ownButtons;

    // Last, so that it stops listening while the controls still exist.
    std::unique_ptr<EnvelopeHoverReadout> hoverReadout;

    /** JUCE tells a component nothing when a parent of it is hidden or shown (the editor hides every page
        but the one in front): this watches the whole chain, so the bindings go with the page. */
    struct ShowingWatch : private juce::ComponentMovementWatcher
    {
        explicit ShowingWatch (AdvancedEnvelopePanel& p) : juce::ComponentMovementWatcher (&p), panel (p) {}
        void componentMovedOrResized (bool, bool) override {}
        void componentPeerChanged() override { panel.followShowing(); }
        void componentVisibilityChanged() override { panel.followShowing(); }
        AdvancedEnvelopePanel& panel;
    };

    ActivityClock& clock;
    ActivityClock::Subscription frames;
    ShowingWatch showingWatch { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdvancedEnvelopePanel)
};
} // namespace OMBRIX::UI
