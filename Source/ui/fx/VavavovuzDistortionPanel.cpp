/*
 * Builds the distortion's rack panel around a scope, an algorithm box, three lane knobs and three
 * plain controls that matter only to some algorithms. On each clock tick the panel polls its
 * parameter attachments and then passes the controls' positions, the algorithm and the bypass
 * state to the scope. A change of algorithm, whether picked by hand or set through the attachment,
 * updates which plain controls are visible and triggers a new layout. Visibility must be settled
 * before the plain controls are placed, as hidden ones get no new bounds.
 */
#include "ui/fx/VavavovuzDistortionPanel.h"

#include "ui/editor/EditorServices.h"
#include "ui/fx/DistortionScope.h"
#include "ui/fx/FxCaptionStyles.h"
#include "ui/fx/FxLaneKnob.h"
#include "ui/fx/FxPanelCells.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/modulation/ModulatableKnob.h"

namespace Vavavovuz
{
namespace
{
// An entry's index plus one is its box id, and the index itself goes to the scope. kBitCrushId and
// kRateReduceId depend on this order, so moving an entry means updating them too.
const char* const kAlgorithms[] = { "Tape", "Tube", "Diode", "HardClip", "BitCrush", "RateReduce", "Wavefold" };

// tick() reads these knobs back through drive, tone and mix, so the row order has to match those
// indices.
const LaneKnobSpec kKnobs[VavavovuzDistortionPanel::kNumKnobs] = {
    { "DRIVE", "Drive", "DIST_DRIVE", 159 },
    { "TONE", "Tone", "DIST_TONE", 161 },
    { "MIX", "Mix", "DIST_MIX", 160 },
};

struct PlainControl
{
    const char* caption;
    const char* globalId;
};

// The order is shared with the visibility flags in updateAlgorithmControls(): the first is for
// BitCrush, the second for RateReduce, the third for both.
const PlainControl kControls[VavavovuzDistortionPanel::kNumControls] = {
    { "BITS", "DIST_BITDEPTH" },
    { "RATE", "DIST_RATEREDUCE" },
    { "DOWNSMP", "DIST_DOWNSAMPLE" },
};

/** The box ids of the two algorithms that use the plain controls. */
constexpr int kBitCrushId = 5, kRateReduceId = 6;

/** The slider's value as a position in its range; 0.5 for an empty range. */
float positionOf (const juce::Slider& s)
{
    // Linear in the value, ignoring any skew of the slider: 6 in a range of -12 to 12 gives 18 /
    // 24 = 0.75.
    const double span = s.getMaximum() - s.getMinimum();
    if (! (span > 0.0))
        return 0.5f;
    return (float) juce::jlimit (0.0, 1.0, (s.getValue() - s.getMinimum()) / span);
}
} // namespace

VavavovuzDistortionPanel::VavavovuzDistortionPanel (const FxPanelContext& context, int l)
    : VavavovuzFXModuleBase (context.editor, "Distortion", "Distortion", l)
{
    showsTypeName = false;
    scope = std::make_unique<DistortionScope> (context.activity);
    addAndMakeVisible (*scope);
    addAndMakeVisible (algorithmBox);
    algorithmBox.setTooltip ("Distortion type");
    menuLookAndFeel.applyTheme (context.editor.getActiveTheme());
    algorithmBox.setLookAndFeel (&menuLookAndFeel);
    for (int i = 0; i < (int) std::size (kAlgorithms); ++i)
        algorithmBox.addItem (kAlgorithms[i], i + 1);
    algorithmBox.setTextWhenNothingSelected ("Tape");
    algorithmBox.setJustificationType (juce::Justification::centred);
    if (auto* algorithm = context.parameters.getParameter (laneParamId ("DIST_ALGO")))
        algorithmAttachment = std::make_unique<OMBRIX::UI::PolledComboBoxAttachment> (*algorithm, algorithmBox);
    // Registered after the attachment is made, so a selection set during its construction cannot
    // call comboBoxChanged(), which would use knobs that do not exist yet. The explicit
    // updateAlgorithmControls() at the end sets the first state.
    algorithmBox.addListener (this);

    for (size_t i = 0; i < (size_t) kNumKnobs; ++i)
    {
        knobs[i] = makeLaneKnob (*this, context.parameters, "Distortion ", kKnobs[i].destination, kKnobs[i].globalId, kKnobs[i].name);
        knobs[i]->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        addAndMakeVisible (*knobs[i]);
        // When the parameter is missing the attachment stays null, which tick() checks for before
        // polling.
        if (auto* p = context.parameters.getParameter (knobs[i]->getParameterId()))
            knobAttachments[i] = std::make_unique<OMBRIX::UI::PolledSliderAttachment> (*p, *knobs[i]);
        styleDelayCaption (*this, knobCaptions[i], kKnobs[i].caption);
    }
    for (size_t i = 0; i < (size_t) kNumControls; ++i)
    {
        auto& c = controls[i];
        c.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        c.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        addAndMakeVisible (c);
        if (auto* p = context.parameters.getParameter (laneParamId (kControls[i].globalId)))
            controlAttachments[i] = std::make_unique<OMBRIX::UI::PolledSliderAttachment> (*p, c);
        styleDelayCaption (*this, controlCaptions[i], kControls[i].caption);
    }
    updateAlgorithmControls();
    feed = context.activity.subscribe (*this, kTimerMs, [this]
                                       { tick(); });
}

VavavovuzDistortionPanel::~VavavovuzDistortionPanel()
{
    // The box must drop its pointer to menuLookAndFeel before that object is destroyed; JUCE does
    // not take ownership of it.
    algorithmBox.setLookAndFeel (nullptr);
    algorithmBox.removeListener (this);
    // Ticks poll the attachments and read the knobs, so the feed ends before any of them is
    // released, and the attachments go before the knobs they refer to.
    feed.reset();
    for (auto& a : controlAttachments)
        a.reset();
    for (auto& a : knobAttachments)
        a.reset();
    for (auto& k : knobs)
        k.reset();
    algorithmAttachment.reset();
    scope.reset();
}

void VavavovuzDistortionPanel::applyTheme (const OMBRIX::UI::ThemeEntry& entry)
{
    VavavovuzFXModuleBase::applyTheme (entry);
    menuLookAndFeel.applyTheme (entry);
    // The box keeps the same look-and-feel object, only with new colours, so it has to be told of
    // the change explicitly.
    algorithmBox.sendLookAndFeelChange();
    algorithmBox.repaint();
}

void VavavovuzDistortionPanel::comboBoxChanged (juce::ComboBox* box)
{
    if (box != &algorithmBox)
        return;
    updateAlgorithmControls();
    // A plain control that has just become visible may have no current bounds, as layoutContent()
    // places only the visible ones.
    resized();
}

void VavavovuzDistortionPanel::updateAlgorithmControls()
{
    for (size_t i = 0; i < (size_t) kNumKnobs; ++i)
    {
        knobs[i]->setVisible (true);
        knobCaptions[i].setVisible (true);
    }
    const int id = algorithmBox.getSelectedId();
    // Expanded BitCrush shows BITS and DOWNSMP, expanded RateReduce shows RATE and DOWNSMP. The
    // compact look, other algorithms and an empty selection (id 0) show none.
    const bool shown[kNumControls] = { expanded && id == kBitCrushId, expanded && id == kRateReduceId,
                                       expanded && (id == kBitCrushId || id == kRateReduceId) };
    for (size_t i = 0; i < (size_t) kNumControls; ++i)
    {
        controls[i].setVisible (shown[i]);
        controlCaptions[i].setVisible (shown[i]);
    }
}

void VavavovuzDistortionPanel::tick()
{
    ++ticksRun;
    // Polled before the scope is fed, so that the positions read below include what the polls
    // changed in this same tick.
    if (algorithmAttachment != nullptr)
        algorithmAttachment->poll();
    for (auto* list : { &knobAttachments, &controlAttachments })
        for (auto& a : *list)
            if (a != nullptr)
                a->poll();
    if (scope == nullptr)
        return;
    scope->setDrive (positionOf (*knobs[drive]));
    scope->setTone (positionOf (*knobs[tone]));
    scope->setMix (positionOf (*knobs[mix]));
    // Turns the box id into a list index: Tape is 0, and nothing selected gives -1.
    scope->setAlgorithm (algorithmBox.getSelectedId() - 1);
    scope->setBypassed (bypassButton.getToggleState());
}

void VavavovuzDistortionPanel::layoutContent()
{
    const int W = getWidth(), H = getHeight();
    const int top = juce::jmin (H, kHeaderHeight);
    if (W <= 16 || H - top - 12 <= 0 || scope == nullptr)
        return;
    const int y = top + 12;
    const int e = juce::jmax (0, W - 32), f = juce::jmax (0, H - top - 24);

    const int hh = juce::jmin (f, 22);
    // At most half the width, capped at 160 or 140 px, and aligned to the right. W = 320 gives e =
    // 288, so g is 144 expanded and 140 compact.
    const int g = juce::jmin (e, e / 2, expanded ? 160 : 140);
    algorithmBox.setBounds (16 + e - g + 2, y, juce::jmax (0, g - 4), hh);
    algorithmBox.setVisible (true);

    const int rem = f - hh;
    const int sh = juce::jmin (rem, (int) (rem * (expanded ? 0.45 : 0.55)));
    scope->setBounds (20, y + hh + 4, juce::jmax (0, e - 8), juce::jmax (0, sh - 8));
    scope->setExpanded (expanded);

    const int y2 = y + hh + sh, rem2 = rem - sh;
    // Expanded, the main knobs take half of what is left but at least 60 px if available: 200
    // splits into 100 and 100, 100 into 60 and 40.
    const int rh = expanded ? juce::jmin (rem2, juce::jmax (60, rem2 / 2)) : rem2;
    const int rw = juce::jmax (0, e - 8);
    const int c1 = juce::jmin (rw, rw / 3);
    const int c2 = juce::jmin (rw - c1, rw / 3);
    // Three columns, the last with the remainder: 280 px gives 93, 93 and 94, starting at x = 20,
    // 113 and 206.
    const int columns[3][2] = { { 20, c1 }, { 20 + c1, c2 }, { 20 + c1 + c2, rw - c1 - c2 } };
    const int kh = juce::jmax (0, juce::jmin (juce::jmax (0, rh - 8) - 16, expanded ? 76 : 70));
    for (size_t i = 0; i < (size_t) kNumKnobs; ++i)
        placeKnobWithCaptionBelow (*knobs[i], knobCaptions[i],
                                   { columns[i][0] + 4, y2 + 8, juce::jmax (0, columns[i][1] - 8), juce::jmax (0, kh - 8) });

    updateAlgorithmControls(); // the compact layout hides the plain controls
    if (! expanded)
        return;
    const int y3 = y2 + rh, rem3 = rem2 - rh;
    const int kh2 = juce::jmax (0, juce::jmin (juce::jmax (0, rem3 - 8) - 16, 72));
    for (size_t i = 0; i < (size_t) kNumControls; ++i)
        if (controls[i].isVisible())
            placeKnobWithCaptionBelow (controls[i], controlCaptions[i],
                                       { columns[i][0] + 4, y3 + 8, juce::jmax (0, columns[i][1] - 8), juce::jmax (0, kh2 - 8) });
}
} // namespace Vavavovuz
