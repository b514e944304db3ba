/*
    VavavovuzDynamicsPanel: the rack panel of the Rivoz dynamics module. It
    edits the 24 dynamics parameters of its lane: the five choices through
    segmented controls (backed by hidden choice boxes that carry the
    attachments), twelve knobs, the makeup switch and, by dragging on the
    visualiser, threshold, ceiling, up/down balance, crossovers and band
    trims. The mode sets the band-topology rules: Up/Dn MB needs two or
    three bands (a Full topology is switched to 3-Band, and back once the
    mode changes again), Limit is full-band only.

    A 33 ms feed on the editor's activity clock keeps the controls current,
    hands the visualiser the parameters and the bypass, and pops at most one
    telemetry frame of the Dynamics module of the panel's own lane,
    smoothing the four meters. A drag held on the visualiser ends when the
    panel (or a parent) hides.

    Files: ...Panel.cpp (controls, coupling, readouts), ...Feed.cpp (timer,
    visualiser feed and drags), ...Layout.cpp (compact and expanded
    layouts), ...Paint.cpp (background, cards, banner, emblem). Message
    thread only.
*/
#pragma once

#include "ui/controls/PanelBase.h"
#include "ui/fx/FxPanelContext.h"
#include "ui/fx/PanelShowingWatch.h"
#include "ui/fx/RivozSegmentedControl.h"
#include "ui/fx/VavavovuzFXModuleBase.h"
#include "ui/rendering/ActivityClock.h"

#include <array>
#include <memory>
#include <vector>

namespace OMBRIX::UI
{
class ModulatableKnob;
}

namespace Vavavovuz
{
class DynamicsVisualizer;
class RackSliderAttachment;
struct DynamicsVisualizerSettings;

/** The accent of a dynamics mode 0..4 (Clean, Punch, Glue, Up/Dn MB, Limit); Clean's for any other. */
juce::Colour rivozModeAccent (int mode);

/** ATTACK and RELEASE readouts: "1.50 s" from 1000 ms, "150 ms" from 100, "2.5 ms" below 10, else "12.34 ms". */
juce::String formatDynamicsTime (float milliseconds);

class VavavovuzDynamicsPanel : public VavavovuzFXModuleBase
{
public:
    enum Knob
    {
        thresh = 0,
        amount,
        mix,
        drive,
        ratio,
        attack,
        release,
        output,
        knee,
        scHpf,
        ceiling,
        makeup,
        numKnobs
    };

    enum Choice
    {
        modeChoice = 0,
        detectorChoice,
        bandChoice,
        clipChoice,
        qualityChoice,
        numChoices
    };

    /** The combo-box and button attachments go into the rack slot's lists, which must be cleared
        before the panel is destroyed. */
    VavavovuzDynamicsPanel (const FxPanelContext& context, int lane, OMBRIX::UI::ComboBoxAttachmentList& comboBoxAttachments,
                            OMBRIX::UI::ButtonAttachmentList& buttonAttachments);
    ~VavavovuzDynamicsPanel() override;

    void paint (juce::Graphics& g) override;
    void layoutContent() override;

    /** The resolved parameter's current real value; fallback when it does not exist. */
    /** The lane's value of the parameter; globalId is a string literal (it is kept by its address). */
    float getLaneParameterValue (const char* globalId, float fallback) const;
    /** The value of the choice's parameter rounded, with the table default when it does not exist. */
    int choiceValue (Choice choice) const;
    /** DYN_BAND_MODE clamped to 0..2, a 0 read as 3-Band in Up/Dn MB and forced to Full in Limit. */
    int effectiveBandTopology() const;

    /** Writes a clicked segment's value with the band-topology coupling, then syncs the controls. */
    void onSegmentSelected (juce::ComboBox& box, int value);
    void refreshBandSegments();
    void syncSegmentedControls();
    void refreshAutoMakeupButton();
    void applySkinToControls();
    void refreshValueLabels();

    void pushParametersToVisualizer();
    void installVisualizerCallbacks();
    /** Writes a visualiser drag to the lane parameter: Begin opens its gesture, End closes it. */
    void writeParameterFromDrag (const juce::String& globalId, float value, int phase);

    /** One tick of the 33 ms feed. */
    void tick();

    RivozSegmentedControl& getSegments (Choice choice) noexcept { return segmentControls[(size_t) choice]; }
    juce::ComboBox& getChoiceBox (Choice choice) noexcept { return choiceBoxes[(size_t) choice]; }
    OMBRIX::UI::ModulatableKnob& getKnob (Knob k) noexcept { return *knobs[(size_t) k]; }
    juce::Label& getValueLabel (Knob k) noexcept { return valueLabels[(size_t) k]; }
    DynamicsVisualizer& getVisualizer() noexcept { return *visualizer; }
    juce::Rectangle<int> getSystemRect() const noexcept { return systemRect; }
    /** The banner title the current width gives. */
    juce::String bannerTitle() const;
    /** What paint draws below the controls (background, grid, cards, banner, accent line) and keeps
        in an image until the size, layout, mode or skin changes. */
    void paintBody (juce::Graphics& g) const;

private:
    DynamicsVisualizerSettings readVisualizerSettings() const;
    /** Out of sight, a drag held on the visualiser ends. */
    void showingChanged (bool nowShowing);
    void layoutCompact (int y0, int cw, int bodyH);
    void layoutExpanded (int y0, int cw, int bodyH);
    void layoutCardRow (juce::Rectangle<int> card, std::initializer_list<Knob> cells);
    void layoutKnobCell (Knob knob, juce::Rectangle<int> cell, bool withValue, int largest);
    void drawSectionCards (juce::Graphics& g) const;
    void drawSectionCard (juce::Graphics& g, juce::Rectangle<int> card, const juce::String& title, bool highlighted) const;
    void drawHeaderBanner (juce::Graphics& g) const;
    void drawRivozEmblem (juce::Graphics& g, juce::Rectangle<float> square) const;
    void drawHexStrip (juce::Graphics& g, juce::Rectangle<float> area) const;
    juce::Rectangle<float> bannerRect() const;

    /** What the cached body was drawn for. */
    struct BodyKey
    {
        int width = 0, height = 0;
        bool expanded = false;
        int mode = -1;
        float scale = 0.0f;
        bool light = false;
        juce::Colour top, base, edge, outline, textSecondary;
        bool operator== (const BodyKey& other) const noexcept;
    };

    juce::AudioProcessorValueTreeState& state;
    const Vavavovuz::VavavovuzEngine* chain;
    std::unique_ptr<DynamicsVisualizer> visualizer;
    std::array<std::unique_ptr<OMBRIX::UI::ModulatableKnob>, numKnobs> knobs;
    std::array<std::unique_ptr<RackSliderAttachment>, numKnobs> knobAttachments;
    std::array<juce::ComboBox, numChoices> choiceBoxes;
    std::array<RivozSegmentedControl, numChoices> segmentControls;
    juce::TextButton autoMakeupButton;
    std::array<juce::Label, numChoices> choiceCaptions;
    std::array<juce::Label, numKnobs> knobCaptions;
    std::array<juce::Label, numKnobs> valueLabels;
    std::array<juce::Rectangle<int>, 4> cardRects;
    juce::Rectangle<int> compactCardRect, systemRect;
    bool autoBandSwitched = false;
    bool shownStale = false;
    juce::Image bodyCache;
    BodyKey bodyKey;
    juce::Image bodyCore;                 ///< the frame with the body over it, as laid off coreRim (a pixel scale of 1 only)
    juce::RectangleList<int> coreRim;     ///< the frame's rim and every pixel whose paint reads what lies beneath
    OMBRIX::UI::CachedLayer::Key coreKey; ///< what the frame and the body in bodyCore were drawn for
    juce::Rectangle<int> groundArea;      ///< the visualiser's bounds when it was handed its part of bodyCore; empty when it was not
    juce::StringArray openDragGestures;   ///< lane ids of the drags whose host gesture is open
    struct LaneValue
    {
        const char* globalId;
        std::atomic<float>* value;
    };
    /** Each lane parameter's value, looked up the first time it is read and found after that by the
        address of its literal: the lane never changes, and the tick reads some thirty of them. */
    mutable std::vector<LaneValue> laneValues;
    /** The value each readout shows, so a tick formats only those that changed. */
    std::array<float, numKnobs> shownReadouts;
    PanelShowingWatch showing;
    OMBRIX::UI::ActivityClock::Subscription feed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VavavovuzDynamicsPanel)
};
} // namespace Vavavovuz
