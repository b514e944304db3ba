/*
 * Builds and lays out the knobs and deep controls for whichever engine the slot's state names.
 * rebuildForEngine compares that id with the one last built, drops the old controls, makes new
 * ones from the descriptor and the layout table, then shows the first deep group. Between rebuilds
 * refreshValues updates the texts and values, and setControlValue carries a plain value back to
 * the host parameter. A control's index in the descriptor is also its parameter number within the
 * slot, which ties the reads and writes together.
 */
#include "ui/forge/ForgeLiveShapingSection.h"

#include "processor/forge/RdnaCoordinator.h"
#include "engine/forge/RealtimeDnaEngineCatalog.h"
#include "engine/parameters/DiverUrorParameters.h"
#include "ui/common/Fonts.h"
#include "ui/forge/ForgeLiveColours.h"
#include "ui/forge/ForgeLiveControlText.h"
#include "ui/forge/ForgeLivePanel.h"
#include "ui/forge/ForgeLiveShapingLayout.h"

#include <cmath>

using namespace OMBRIX::Parameters;

namespace OMBRIX::UI
{
namespace
{
/** Palette entries (from 0) the slot's accent replaces: the knob's accent, arc, pointer and end dot. */
constexpr size_t kAccentEntry = 27, kArcEntry = 45, kPointerEntry = 46, kEndDotEntry = 47;

juce::String twoDigits (int n)
{
    return juce::String (n).paddedLeft ('0', 2);
}
} // namespace

ForgeLiveShapingSection::ForgeLiveShapingSection (ForgeLivePanel& owner, int slotIndex)
    : panel (owner), slot (slotIndex), slotColour (forgeLiveSlotColour (slotIndex))
{
    faderLook.accent = slotColour;
}

// The controls go while the section is still whole: a primary knob's destructor reads the
// section's parameters, and knobs and buttons point to looks held here.
ForgeLiveShapingSection::~ForgeLiveShapingSection()
{
    clearControls();
    engineId.clear();
}

float ForgeLiveShapingSection::getUiScale() const noexcept
{
    return panel.getUiScale();
}

juce::AudioProcessorValueTreeState& ForgeLiveShapingSection::getParameters() const noexcept
{
    return panel.getParameters();
}

const obfl::RdnaCoordinator* ForgeLiveShapingSection::getCoordinator() const noexcept
{
    return panel.getCoordinator();
}

KnobRouteSource* ForgeLiveShapingSection::getRouteSource() const noexcept
{
    return panel.getRouteSource();
}

// The slot's accents are written after the whole record is copied in; the other way round the copy
// would wipe them out.
void ForgeLiveShapingSection::setPalette (const ForgeLiveShapingPalette& palette)
{
    auto& p = knobLook.palette;
    p = palette;
    p.colours[kAccentEntry] = slotColour.withAlpha ((juce::uint8) 0x59);
    p.colours[kArcEntry] = slotColour;
    p.colours[kPointerEntry] = forgeLiveTint (slotColour, 0.6666667f);
    p.colours[kEndDotEntry] = forgeLiveTint (slotColour, 0.7692308f);
    for (auto& knob : primaryKnobs)
        knob->repaint();
}

// Gives -1 without a descriptor, for an unknown id, and for a control past the slot's parameter
// count, since such a control has no host parameter to edit.
int ForgeLiveShapingSection::indexOfControl (const juce::String& controlId) const
{
    if (descriptor == nullptr)
        return -1;
    const auto count = std::min ((int) descriptor->controls.size(), kNumForgeLiveControlsPerSlot);
    for (int i = 0; i < count; ++i)
        if (descriptor->controls[(size_t) i].id == controlId)
            return i;
    return -1;
}

// Buttons let go of faderLook before they are deleted. The descriptor is dropped last, after the
// controls made from its specs. engineId is left alone; the caller sets it.
void ForgeLiveShapingSection::clearControls()
{
    primaryKnobs.clear();
    positionControl.reset();
    for (auto& button : groupButtons)
        button->setLookAndFeel (nullptr);
    groupButtons.clear();
    deepControls.clear();
    descriptor = nullptr;
}

// Does nothing until a route source is found, and leaves engineId untouched so that a later call
// still builds. After that it runs when the id changed, or again for a non-empty id that had no
// descriptor last time.
void ForgeLiveShapingSection::rebuildForEngine()
{
    const auto id = obfl::RdnaCoordinator::getOscRdnaEngineId (getParameters().state, slot);
    if (getRouteSource() == nullptr || ! (id != engineId || (descriptor == nullptr && id.isNotEmpty())))
        return;

    clearControls();
    engineId = id;
    descriptor = obdna::getRealtimeDnaEngineDescriptor (id);
    const auto* layout = findForgeLiveShapingLayout (id);
    currentGroup = 0;

    if (descriptor != nullptr && layout != nullptr)
    {
        for (const auto& primaryId : layout->primary)
            if (const auto i = indexOfControl (primaryId); i >= 0)
                primaryKnobs.push_back (std::make_unique<ForgeLivePrimaryKnob> (*this, descriptor->controls[(size_t) i], i));

        // A group gets its button and its list even if the engine lacks its controls, so that
        // groupButtons[j] and deepControls[j] stay the same group. The click handler captures j by
        // value because it outlives the loop.
        for (size_t j = 0; j < layout->groups.size(); ++j)
        {
            const auto& group = layout->groups[j];
            auto button = std::make_unique<juce::TextButton> (group.name);
            button->setLookAndFeel (&faderLook);
            button->onClick = [this, j]
            { showDeepGroup ((int) j); };
            addAndMakeVisible (*button);
            groupButtons.push_back (std::move (button));

            std::vector<std::unique_ptr<ForgeLiveDeepControl>> controls;
            for (const auto& controlId : group.ids)
                if (const auto i = indexOfControl (controlId); i >= 0)
                    controls.push_back (std::make_unique<ForgeLiveDeepControl> (*this, descriptor->controls[(size_t) i], i, false));
            deepControls.push_back (std::move (controls));
        }

        // An engine without deep groups, such as "forge.classic_saw", uses the free space for a
        // wide position control. It edits the same parameter as the position knob above it.
        if (groupButtons.empty())
            if (const auto i = obdna::findPositionControl (descriptor); i >= 0 && i < kNumForgeLiveControlsPerSlot)
                positionControl = std::make_unique<ForgeLiveDeepControl> (*this, descriptor->controls[(size_t) i], i, true);

        for (auto& knob : primaryKnobs)
            addAndMakeVisible (*knob);
        // Deep controls are added hidden; showDeepGroup then reveals those of the first group.
        for (auto& group : deepControls)
            for (auto& control : group)
                addChildComponent (*control);
        if (positionControl != nullptr)
            addAndMakeVisible (*positionControl);

        showDeepGroup (0);
        refreshValues();
    }
    // New children have no bounds yet, and JUCE calls resized by itself only when the section's
    // size changes. This also runs when no controls were made, so the old ones vanish from the
    // picture.
    resized();
    repaint();
}

// The bound value is normalised and is converted to the control's plain range here. Without a
// coordinator, a valid place or a binding, the control's default stands in.
float ForgeLiveShapingSection::plainValueOf (const obdna::RdnaControlSpec& spec, int index) const
{
    const auto* coordinator = getCoordinator();
    const auto* bound = coordinator != nullptr && (slot == 0 || slot == 1) && index >= 0 && index < kNumForgeLiveControlsPerSlot
                            ? coordinator->getBoundValue (slot, index)
                            : nullptr;
    return bound != nullptr ? spec.fromNormalised (bound->load (std::memory_order_relaxed)) : spec.defaultValue;
}

// NaN means that there is no live value. Callers have to test for it with std::isnan, as NaN
// compares unequal even to itself.
float ForgeLiveShapingSection::liveValueOf (int index) const
{
    const auto* coordinator = getCoordinator();
    if (coordinator == nullptr || slot > 1 || index >= coordinator->getLiveCount (slot))
        return std::numeric_limits<float>::quiet_NaN();
    return coordinator->getLiveValue (slot, index);
}

// Controls of hidden groups are refreshed too, so a group shows current values as soon as its
// button is clicked.
void ForgeLiveShapingSection::refreshValues()
{
    for (auto& knob : primaryKnobs)
        knob->updateValueText();
    for (auto& group : deepControls)
        for (auto& control : group)
            control->refreshValue();
    if (positionControl != nullptr)
        positionControl->refreshValue();
}

void ForgeLiveShapingSection::showDeepGroup (int group)
{
    currentGroup = group;
    // With a notification the toggle would fire onClick and come straight back into this method.
    for (size_t i = 0; i < groupButtons.size(); ++i)
        groupButtons[i]->setToggleState ((int) i == group, juce::dontSendNotification);
    for (size_t i = 0; i < deepControls.size(); ++i)
        for (auto& control : deepControls[i])
            control->setVisible ((int) i == group);
    // resized places only the controls of the current group, so the ones just revealed need a
    // fresh pass.
    resized();
}

// Reads the engine id from the state again, because the slot may have changed engine since the
// controls were built. The spec is looked up by id in the current engine; if it is not there, or
// has no bound value, the edit is dropped instead of landing on another control's parameter.
void ForgeLiveShapingSection::setControlValue (const obdna::RdnaControlSpec& spec, float plain)
{
    auto& parameters = getParameters();
    const auto id = obfl::RdnaCoordinator::getOscRdnaEngineId (parameters.state, slot);
    if (id.isEmpty() || slot > 1 || ! obdna::isKnownRealtimeDnaEngineId (id))
        return;
    const auto* engine = obdna::getRealtimeDnaEngineDescriptor (id);
    const auto* coordinator = getCoordinator();
    if (engine == nullptr || coordinator == nullptr)
        return;
    const auto i = engine->indexOfControl (spec.id);
    if (i < 0 || i >= kNumForgeLiveControlsPerSlot || coordinator->getBoundValue (slot, i) == nullptr)
        return;
    // The host takes a normalised value, converted with the current engine's own spec. No change
    // gesture is begun or ended here.
    if (auto* parameter = parameters.getParameter (forgeLiveParameterId (slot == 1, i)))
        parameter->setValueNotifyingHost (engine->controls[(size_t) i].toNormalised (plain));
}

juce::String ForgeLiveShapingSection::getHeaderSummary() const
{
    if (descriptor == nullptr)
        return "NO ENGINE";
    // Five knobs of an engine with 18 controls and deep groups read "05 OF 18   DEEP BANK BELOW".
    return twoDigits ((int) primaryKnobs.size()) + " OF " + twoDigits ((int) descriptor->controls.size()) + "   "
           + (groupButtons.empty() ? "ALL CONTROLS VISIBLE" : "DEEP BANK BELOW");
}

//==============================================================================
void ForgeLiveShapingSection::paint (juce::Graphics& g)
{
    const auto scale = getUiScale();
    const juce::String side (slot == 0 ? "A" : "B");
    g.setColour (kForgeLiveText);
    g.setFont (forgeLiveFont (13.5f * scale));
    g.drawText (side + "  /  PRIMARY SHAPING", headerBounds, juce::Justification::centredLeft, true);
    g.setColour (kForgeLiveDimText);
    g.setFont (forgeLiveFont (9.5f * scale));
    g.drawText (getHeaderSummary(), headerBounds, juce::Justification::centredRight, true);

    g.setColour (kForgeLiveHairline);
    if (headerBounds.getWidth() > 0)
        g.fillRect (headerBounds.getX(), headerBounds.getBottom() + 2, headerBounds.getWidth(), 1);
    // The line sits 8 unscaled pixels above the deep area, in the gap that resized leaves under
    // the knobs.
    if (descriptor != nullptr && deepBounds.getWidth() > 0)
        g.fillRect (deepBounds.getX(), deepBounds.getY() - 8, deepBounds.getWidth(), 1);

    if (positionControl != nullptr)
    {
        g.setColour (kForgeLiveText);
        g.setFont (forgeLiveFont (11.5f * scale));
        // The heading is 18 scaled pixels high, the same strip that resized keeps free above the
        // position control; change both together.
        g.drawText (side + "  /  " + positionControl->getSpec().label.toUpperCase(), deepBounds.getX(), deepBounds.getY(),
                    deepBounds.getWidth(), std::max (0, juce::roundToInt (18.0f * scale)), juce::Justification::centredLeft, true);
    }
}

void ForgeLiveShapingSection::resized()
{
    const auto scale = getUiScale();
    const auto rnd = [scale] (float v)
    { return juce::roundToInt (v * scale); };
    const auto w = getWidth();
    const auto h = getHeight();

    const auto headerH = std::min (h, rnd (20.0f));
    headerBounds = { 0, 0, w, headerH };
    const auto g1 = std::min (h - headerH, rnd (6.0f));
    auto avail = h - headerH - g1;
    const auto rowY = headerH + g1;
    // The row gets about half the space, up to 108 scaled pixels, and never more than is left. A
    // section 251 high at scale 1 has 225 here, so min (120, 108, 225) = 108.
    const auto rowH = std::min ({ avail / 2 + rnd (8.0f), rnd (108.0f), avail });
    avail -= rowH;

    // Cells are a fifth of the width whatever the number of knobs, so dials keep their size
    // between engines. At width 499 three knobs start at (499 - 3 x 99) / 2 = 101.
    const auto kw = w / 5;
    const auto x0 = (w - kw * (int) primaryKnobs.size()) / 2;
    for (size_t i = 0; i < primaryKnobs.size(); ++i)
        primaryKnobs[i]->setBounds (x0 + (int) i * kw, rowY, kw, rowH);

    const auto g2 = std::min (avail, rnd (10.0f));
    avail -= g2;
    const auto deepY = rowY + rowH + g2;
    deepBounds = { 0, deepY, w, avail };

    if (positionControl != nullptr)
    {
        const auto t = std::min (avail, rnd (18.0f));
        positionControl->setBounds (0, deepY + t, w, std::min (avail - t, rnd (60.0f)));
        // The position control exists only when there are no groups, so there are no tabs or deep
        // controls left to place.
        return;
    }

    const auto tabH = std::min (avail, rnd (20.0f));
    avail -= tabH;
    auto gridY = deepY + tabH;
    if (! groupButtons.empty())
    {
        // Four buttons in 499 pixels get min (124, 112) = 112 each and stay left-aligned. The
        // enclosing check keeps the division from meeting zero.
        const auto bw = std::min (w / (int) groupButtons.size(), rnd (112.0f));
        auto free = w;
        auto x = 0;
        for (auto& button : groupButtons)
        {
            const auto cw = std::min (free, bw);
            button->setBounds (x + 2, deepY + 1, std::max (0, cw - 4), std::max (0, tabH - 2));
            free -= cw;
            x += cw;
        }
    }

    // With no engine or no groups the list is empty, and even group 0 would be out of range.
    if (! juce::isPositiveAndBelow (currentGroup, (int) deepControls.size()))
        return;
    const auto& controls = deepControls[(size_t) currentGroup];
    const auto n = (int) controls.size();
    const auto g3 = std::min (avail, rnd (6.0f));
    avail -= g3;
    gridY += g3;
    // Up to four controls share one row; five go three to a row. With n = 5, a width of 499 and 81
    // pixels left, cells are 166 wide and min (81 / 2, 46) = 40 high.
    const auto cols = n > 4 ? 3 : (n >= 2 ? n : 1);
    const auto cw = w / cols;
    const auto rows = (n + cols - 1) / cols;
    // An empty group has zero rows, so the divisor is held to at least 1.
    const auto ch = std::min (avail / std::max (rows, 1), rnd (46.0f));
    for (int i = 0; i < n; ++i)
        controls[(size_t) i]->setBounds (cw * (i % cols), gridY + ch * (i / cols), cw, ch);
}
} // namespace OMBRIX::UI
