/*
 * Builds slider rows from a generator's parameter list and carries values between the two. A
 * slider movement goes through handleValueChange into the generator and then out to the page's
 * callbacks, while refreshValues goes the other way without notification. The generator is held as
 * a plain pointer, so rebuild must be given its successor or null before it is destroyed. New rows
 * have no bounds until layOut runs after rebuild.
 */
#include "ui/forge/ForgeDnaInspector.h"

#include "ui/forge/RecipeParameterLabels.h"

#include <atomic>
#include <set>

namespace OMBRIX::UI
{
namespace
{
// Shared by every inspector in the process, hence atomic and outside the class.
std::atomic<bool> densityWarningGiven { false };

constexpr int kScrollBarThickness = 12;
constexpr float kDensityWarningFraction = 0.8f;
} // namespace

ForgeDnaInspector::ForgeDnaInspector()
{
    // The false keeps ownership here: content is a member, and the viewport must not delete it.
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarsShown (true, false);
    viewport.setScrollBarThickness (kScrollBarThickness);
}

ForgeDnaInspector::~ForgeDnaInspector()
{
    // content is declared after the viewport and so is destroyed first; the viewport lets go of it
    // while both still exist.
    viewport.setViewedComponent (nullptr, false);
}

bool ForgeDnaInspector::densityWarningShown() noexcept
{
    return densityWarningGiven.load();
}

float ForgeDnaInspector::readParameter (const Row& row) const
{
    if (generator == nullptr)
        return 0.0f;
    // The key wins and the id is the fallback. handleValueChange chooses the same way, so a row
    // reads the parameter it writes.
    return row.key.isNotEmpty() ? generator->getParameter (row.key) : generator->getParameter (row.id);
}

void ForgeDnaInspector::rebuild (Generators::IGenerator* newGenerator, const juce::String& recipe, int corner, bool heavyRecipe)
{
    // The children leave content before the rows that own them are deleted.
    content.removeAllChildren();
    rows.clear();
    generator = newGenerator;
    heavy = heavyRecipe;
    if (generator == nullptr)
        return;

    const auto parameters = generator->getParameters();
    if (const auto text = describeDuplicateParameterIdentities (recipe, corner, parameters); text.isNotEmpty())
        juce::Logger::writeToLog (text);

    std::set<juce::String> shown;
    for (const auto& parameter : parameters)
    {
        // insert reports false for an identity already seen, so the first parameter with that
        // identity keeps the row.
        if (! shown.insert (forgeParameterIdentity (parameter)).second)
            continue;
        auto row = std::make_unique<Row>();
        row->id = parameter.id;
        row->key = parameter.key;
        auto& slider = row->slider;
        slider.setSliderStyle (juce::Slider::LinearHorizontal);
        slider.setTextBoxStyle (juce::Slider::TextBoxRight, false, 70, 20);
        // The range is set before the value, because a slider constrains its value to the range in
        // force.
        slider.setRange (parameter.min, parameter.max, 0.001);
        slider.setValue (readParameter (*row), juce::dontSendNotification);
        slider.getProperties().set ("paramId", parameter.id);
        if (parameter.key.isNotEmpty())
            slider.getProperties().set ("paramKey", parameter.key);
        // The callbacks keep this pointer. Rows are held by unique_ptr, so their addresses stay
        // the same when the vector grows.
        auto* r = row.get();
        slider.onDragStart = [this, r]
        {
            // changed is cleared at the start, so an earlier edit, such as a typed value, does not
            // count towards this drag.
            r->dragging = true;
            r->changed = false;
            if (onDragStarted != nullptr)
                onDragStarted();
        };
        slider.onDragEnd = [this, r]
        {
            // Read before the next line clears both flags.
            const auto changed = r->dragging && r->changed;
            r->dragging = r->changed = false;
            if (onDragEnded != nullptr)
                onDragEnded (changed);
        };
        slider.onValueChange = [this, r]
        { handleValueChange (*r); };

        // The slider carries its row's name too: the label beside it is no caption a screen reader or
        // a control walk ties to it.
        const auto name = makeParameterLabel (recipe, parameter);
        slider.setName (name);
        slider.setTitle (name);
        row->label.setText (name, juce::dontSendNotification);
        row->label.setJustificationType (juce::Justification::centredRight);
        content.addAndMakeVisible (row->label);
        content.addAndMakeVisible (slider);
        rows.push_back (std::move (row));
    }
}

void ForgeDnaInspector::refreshValues()
{
    // Without notification handleValueChange does not run, so nothing is written back to the
    // generator and no row is marked as changed.
    for (auto& row : rows)
        row->slider.setValue (readParameter (*row), juce::dontSendNotification);
}

void ForgeDnaInspector::handleValueChange (Row& row)
{
    if (generator == nullptr)
        return;
    const auto value = (float) row.slider.getValue();
    if (row.key.isNotEmpty())
        generator->setParameter (row.key, value);
    else
        generator->setParameter (row.id, value);
    row.changed = true;

    // The length test guards the division. On a range of 0 to 10, a value of 9 gives 0.9 and
    // warns, while 5 gives 0.5 and does not. The flag is exchanged after the value tests, so a
    // smaller push does not use up the one warning.
    const auto range = row.slider.getRange();
    if (heavy && range.getLength() > 0.0 && row.label.getText().containsIgnoreCase ("density")
        && (row.slider.getValue() - range.getStart()) / range.getLength() >= kDensityWarningFraction && ! densityWarningGiven.exchange (true)
        && onWarning != nullptr)
        onWarning ("Extreme Spectral Lattice Density",
                   "You have pushed Spectral Lattice Density into an extreme zone.\n\nThis region is highly CPU-intensive and can cause UI "
                   "stutter,\nespecially in Forge's Mandala visualizer.\n\nFor smoother interaction, consider backing Density down "
                   "slightly\nor capture the result via SEND TO LIVE OSCILLATOR.");

    if (onValueChanged != nullptr)
        onValueChanged (row.dragging);
}

void ForgeDnaInspector::layOut (juce::Rectangle<int> bounds)
{
    viewport.setBounds (bounds);
    // The scroll bar's width is taken off so that it does not cover the sliders. A viewport no
    // wider than the bar keeps its full width instead of going to zero or below.
    const auto thinner = bounds.getWidth() - viewport.getScrollBarThickness();
    const auto width = thinner > 0 ? thinner : bounds.getWidth();
    // Three rows need 35 * 3 + 20 = 125 px.
    const auto height = (kRowHeight + kRowGap) * (int) rows.size() + kContentSpare;
    content.setSize (width, height);

    // At a width of 200 the slider gets 120 px beside the label; at 60 the label takes it all and
    // the slider gets none.
    const auto labelWidth = juce::jmin (width, kLabelWidth);
    auto remaining = height;
    int y = 0;
    for (auto& row : rows)
    {
        // remaining counts down from the content height, so a row cannot reach past its end. Rows
        // start at 0, 35, 70 and so on.
        const auto h = juce::jmin (remaining, kRowHeight);
        row->label.setBounds (0, y, labelWidth, h);
        row->slider.setBounds (labelWidth, y, width - labelWidth, h);
        const auto gap = juce::jmin (remaining - h, kRowGap);
        y += h + gap;
        remaining -= h + gap;
    }
}
} // namespace OMBRIX::UI
