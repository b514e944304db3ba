/*
 * Holds the grain controls of one oscillator in two rows and paints a caption above each. The
 * constructor makes the seed knob, the drop-downs and the freeze button and ties them to their
 * parameters; attachToEditor later binds these to the interaction service and makes the nine
 * modulatable knobs. Until then the knob slots are null, and layout and enabling pass over them.
 * Each layout rebuilds the caption list that paint reads, so the captions follow the controls.
 */
#include "ui/sampleeditor/GrainControlDeck.h"

#include "ui/common/Fonts.h"
#include "ui/controls/ComboBoxLabel.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/sampleeditor/SampleChrome.h"
#include "ui/sampleeditor/SampleValueTexts.h"

#include <array>
#include <cmath>

namespace OMBRIX::UI
{
namespace
{
constexpr int kNumGrainKnobs = 9;
constexpr int kCaptionHeight = 12;
constexpr int kCellGap = 3;

// The rows of the grain destination list, in the order the knobs are made.
struct GrainKnobSpec
{
    const char* suffix;
    const char* label;
    // Both the slot in knobs and the offset of the modulation destination, so rows must be
    // distinct and lie in 0 to 8.
    int row;
    juce::String (*text) (double);
};

const std::array<GrainKnobSpec, kNumGrainKnobs> kGrainKnobs { {
    { "POSITION", "Position", 0, grainPercentText },
    { "SCAN_RATE", "Scan", 1, grainScanText },
    { "SIZE_MS", "Size", 2, grainSizeText },
    { "DENSITY", "Density", 3, grainDensityText },
    { "COHERENCE", "Coherence", 6, grainPercentText },
    { "SPRAY", "Spray", 4, grainPercentText },
    { "PITCH_SPREAD", "Pitch Spread", 5, grainSemitonesText },
    { "STEREO_FIELD", "Stereo Field", 7, grainPercentText },
    { "ANCHOR", "Anchor", 8, grainPercentText },
} };

// The drop-downs' closed labels: a short form of each choice.
const juce::StringArray kDirectionLabels { "Forward", "Reverse", "Alternate", "Random" };
// Both lists are read by item index, so their order must follow the parameter's choices. A choice
// past the end of its list shows its full text instead.
const juce::StringArray kWindowLabels { "Hann", "B-Harris", "Tukey" };
} // namespace

// The oscillator number is held to 1 or 2, so 0 becomes 1 and 5 becomes 2, and grainId builds no
// other prefix.
GrainControlDeck::GrainControlDeck (juce::AudioProcessorValueTreeState& state, int n)
    : parameterState (state), oscillator (juce::jlimit (1, 2, n))
{
    setFocusContainerType (FocusContainerType::focusContainer);
    knobs.resize (kNumGrainKnobs);

    addAndMakeVisible (seed);
    seed.setName ("SEED");
    seed.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    seed.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    seed.setTooltip ("ZEROZIZODA SEED");
    seed.setTextValueSuffix (" %");
    // Without such a parameter the knob still shows but is attached to nothing.
    if (parameterState.getParameter (grainId ("SEED")) != nullptr)
        seedAttachment = std::make_unique<SliderAttachment> (parameterState, grainId ("SEED"), seed);

    addChoiceControl (directionBox, "DIRECTION", "DIRECTION");
    addChoiceControl (windowBox, "WINDOW", "WINDOW");

    addAndMakeVisible (freeze);
    freeze.setClickingTogglesState (true);
    freeze.setTooltip ("Freeze ZEROZIZODA scan centre");
    // Runs on every change of the state, the attachment's included.
    freeze.onStateChange = [this]
    { updateFreezeText(); };
    if (parameterState.getParameter (grainId ("FREEZE")) != nullptr)
        freezeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameterState, grainId ("FREEZE"), freeze);
    // Sets the first text even if attaching changed no state and so raised no callback.
    updateFreezeText();
}

GrainControlDeck::~GrainControlDeck()
{
    // The attachments go before the controls they are attached to; the knobs go last.
    captions.clear();
    freezeAttachment.reset();
    windowAttachment.reset();
    directionAttachment.reset();
    seedAttachment.reset();
    knobAttachments.clear();
}

juce::String GrainControlDeck::grainId (const char* suffix) const
{
    // Oscillator 1 with "SIZE_MS" gives "OSC1_GRAIN_SIZE_MS".
    return "OSC" + juce::String (oscillator) + "_GRAIN_" + suffix;
}

void GrainControlDeck::addChoiceControl (OmbrixNoteDnaDiscreteDropdown& box, const char* name, const char* suffix)
{
    addAndMakeVisible (box);
    box.setName (name);
    box.setTooltip (juce::String ("ZEROZIZODA ") + name);
    box.setJustificationType (juce::Justification::centred);
    const auto id = grainId (suffix);
    // The items go in before the attachment is made, since it selects the parameter's current
    // choice at once. Ids start at 1 because a combo box keeps 0 for no selection.
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameterState.getParameter (id)))
        box.addItemList (choice->choices, 1);
    if (parameterState.getParameter (id) != nullptr)
        (&box == &directionBox ? directionAttachment : windowAttachment) =
            std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (parameterState, id, box);
    // onChange comes asynchronously after the selection changed, when the box's own text is set.
    box.onChange = [this, &box]
    { updateShortLabel (box); };
    // Shortens the first selection now rather than waiting for a callback.
    updateShortLabel (box);
}

juce::String GrainControlDeck::shownText (const juce::ComboBox& box)
{
    auto* label = comboBoxLabelOf (box);
    return label != nullptr ? label->getText() : box.getText();
}

void GrainControlDeck::updateShortLabel (juce::ComboBox& box)
{
    auto* label = comboBoxLabelOf (box);
    if (label == nullptr)
        return;
    const auto& shorts = &box == &directionBox ? kDirectionLabels : kWindowLabels;
    // The selected id, read from its value: the box's own test also compares the shown text.
    const auto id = (int) box.getSelectedIdAsValue().getValue();
    // In the window box id 2 has index 1 and shows "B-Harris". With nothing selected the index is
    // -1, which the range test turns away from the short list.
    const auto index = box.indexOfItemId (id);
    const auto text = juce::isPositiveAndBelow (index, shorts.size()) ? shorts[index] : box.getItemText (index);
    label->setText (text, juce::dontSendNotification);
}

void GrainControlDeck::updateFreezeText()
{
    freeze.setButtonText (freeze.getToggleState() ? "ON" : "OFF");
}

void GrainControlDeck::attachToEditor (NoteDnaInteractionService* noteDna)
{
    // Only the first call takes effect. A later one, even with another service, would otherwise
    // make the knobs and their attachments a second time.
    if (attached)
        return;
    attached = true;

    seed.bind (noteDna, &parameterState, grainId ("SEED"));
    directionBox.bind (noteDna, &parameterState, grainId ("DIRECTION"));
    windowBox.bind (noteDna, &parameterState, grainId ("WINDOW"));
    freeze.bind (noteDna, parameterState, grainId ("FREEZE"));

    for (const auto& spec : kGrainKnobs)
    {
        const auto id = grainId (spec.suffix);
        // Oscillator 1 takes destinations 1 to 9 and oscillator 2 takes 10 to 18: Coherence, row
        // 6, is 7 or 16.
        auto knob = std::make_unique<ModulatableKnob> (parameterState, 0, -1, id, spec.label, (oscillator == 1 ? 1 : 10) + spec.row);
        addAndMakeVisible (*knob);
        knob->setName (juce::String (spec.label).toUpperCase());
        knob->setTooltip (juce::String ("ZEROZIZODA ") + spec.label);
        knob->setTextFromValueFunction ([text = spec.text] (float v)
                                        { return text (v); });
        if (parameterState.getParameter (id) != nullptr)
            knobAttachments.push_back (std::make_unique<SliderAttachment> (parameterState, id, *knob));
        // Stored by row, not by table position: Coherence is made fifth but goes to slot 6. The
        // attachment's reference stays good, as only the pointer moves.
        knobs[(size_t) spec.row] = std::move (knob);
    }

    // The new knobs missed any earlier setActive and resized, so the kept flag and the layout are
    // applied again.
    setActive (active);
    resized();
    repaint();
}

void GrainControlDeck::setActive (bool shouldBeActive)
{
    active = shouldBeActive;
    for (auto& knob : knobs)
        if (knob != nullptr)
            knob->setEnabled (active);
    directionBox.setEnabled (active);
    windowBox.setEnabled (active);
    freeze.setEnabled (active);
    seed.setEnabled (active);
    repaint();
}

// Null for a row outside the list, and for every row until attachToEditor has run.
ModulatableKnob* GrainControlDeck::getKnob (int row) const noexcept
{
    return juce::isPositiveAndBelow (row, (int) knobs.size()) ? knobs[(size_t) row].get() : nullptr;
}

//==============================================================================
void GrainControlDeck::resized()
{
    captions.clear();
    const auto W = juce::jmax (getWidth() - 10, 0), H = juce::jmax (getHeight() - 12, 0);
    // A deck 112 high leaves H at 100: two rows of 48 with a gap of 4. At 16 high H is 4, the
    // upper row gets 1, the gap 3 and the lower row nothing.
    auto h1 = (H - 4) / 2;
    if (h1 < 2)
        h1 = 1;
    h1 = juce::jmin (h1, H);
    const auto gap = juce::jmin (H - h1, 4);

    const auto knob = [this] (int row) -> juce::Component*
    { return getKnob (row); };
    // The numbers are rows of the destination list, so knob (6), Coherence, ends the upper row and
    // knob (4), Spray, begins the lower one.
    layoutRow ({ 5, 6, W, h1 }, { knob (0), knob (1), knob (2), knob (3), knob (6) }, { 1, 1, 1, 1, 1 });
    layoutRow ({ 5, 6 + h1 + gap, W, H - h1 - gap },
               { knob (4), knob (5), &directionBox, &windowBox, knob (7), knob (8), &freeze, &seed },
               { 0.9f, 1.0f, 1.3f, 1.6f, 1.0f, 0.9f, 0.85f, 0.9f });
}

// Shares the row's width by weight, negative weights counting as 0. There must be at least as many
// weights as items.
void GrainControlDeck::layoutRow (juce::Rectangle<int> row, const std::vector<juce::Component*>& items, const std::vector<float>& weights)
{
    const auto k = (int) items.size();
    float total = 0.0f;
    for (const auto q : weights)
        total += juce::jmax (0.0f, q);
    if (k == 0 || total <= 0.0f)
        return;

    const auto usable = juce::jmax (row.getWidth() - kCellGap * (k - 1), 0);
    auto free = row.getWidth();
    auto x = row.getX();
    float sum = 0.0f;
    int previousEnd = 0;
    for (int j = 0; j < k; ++j)
    {
        sum += juce::jmax (0.0f, weights[(size_t) j]);
        // Rounding the running end rather than each width keeps the error from adding up: three
        // equal weights over 100 usable pixels end at 33, 67 and 100, so the cells are 33, 34 and
        // 33 wide.
        const auto end = juce::roundToInt ((float) usable * sum / total);
        auto width = end - previousEnd;
        previousEnd = end;
        if (width < 1)
            width = 0;
        // In a row too narrow for its gaps, cells and gaps take only what is left and never pass
        // the right edge.
        width = juce::jmin (width, free);
        free -= width;
        // A null item still uses up its cell, so the others keep their places before the knobs
        // exist.
        if (items[(size_t) j] != nullptr)
            placeInCell (items[(size_t) j], { x, row.getY(), width, row.getHeight() });
        x += width;
        if (j < k - 1)
        {
            const auto g = juce::jmin (free, kCellGap);
            free -= g;
            x += g;
        }
    }
}

void GrainControlDeck::placeInCell (juce::Component* control, juce::Rectangle<int> cell)
{
    const auto x = cell.getX(), y = cell.getY(), cw = cell.getWidth(), ch = cell.getHeight();
    const auto c = juce::jmin (ch, kCaptionHeight);
    // Keeps a raw pointer to the control, which paint follows for the name; the destructor clears
    // the list before the controls go.
    captions.push_back ({ control, { x, y, cw, c } });
    const auto t = y + c, L = ch - c;
    if (auto* box = dynamic_cast<juce::ComboBox*> (control))
    {
        const auto d = juce::jmin (L, 24);
        box->setBounds (x, t + (L - d) / 2, cw, d);
        // Lets the text be squeezed to 58% of its width before it is cut short.
        if (auto* label = comboBoxLabelOf (*box))
            label->setMinimumHorizontalScale (0.58f);
        updateShortLabel (*box);
    }
    else if (control == &freeze)
    {
        const auto f = juce::jmin (L, 20);
        freeze.setBounds (x, t + (L - f) / 2, cw, f);
    }
    else
    {
        // Knobs are square and centred: a cell 40 by 48 leaves 36 under the caption, so the knob
        // is 36 wide and starts 2 pixels in.
        const auto s = juce::jmin (L, cw);
        control->setBounds (x + cw / 2 - s / 2, t + L / 2 - s / 2, s, s);
    }
}

void GrainControlDeck::paint (juce::Graphics& g)
{
    themePaletteFor (this);
    const bool light = chromeIsLight();
    // The half-pixel inset centres the thin border on the edge pixels, so it is not cut off at the
    // bounds.
    const juce::Rectangle<float> body (0.5f, 0.5f, juce::jmax ((float) getWidth() - 1, 0.0f), juce::jmax ((float) getHeight() - 1, 0.0f));
    g.setColour (atAlpha (chromeColour (21), 0.26f));
    g.fillRoundedRectangle (body, 5);
    g.setColour (atAlpha (chromeColour (light ? 47 : 37), 0.28f));
    g.drawRoundedRectangle (body, 5, 0.8f);

    g.setFont (ombrix::makeRajdhaniFont (8.2f, juce::Font::bold));
    g.setColour (atAlpha (chromeColour (light ? 49 : 36), 0.9f));
    // Captions are the component names, which is why the knobs' names are set in upper case; the
    // freeze button's is given here.
    for (const auto& caption : captions)
        g.drawFittedText (caption.control == &freeze ? juce::String ("FREEZE") : caption.control->getName(), caption.bounds,
                          juce::Justification::centred, 1, 0.7f);
}
} // namespace OMBRIX::UI
