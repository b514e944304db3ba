/*
 * Shows one engine control as buttons, a combo box or a slider, and draws over the slider the
 * modulation routes that reach it. Values leave through the section or the slider's parameter
 * attachment, and refreshValue brings the stored value back to the display. Routes are looked up
 * anew for each paint, hit test and drag step, so a row number holds only while the route list
 * stays the same. Depth edits go to host parameters inside a gesture that mouseDown opens and
 * mouseUp, or the destructor, closes.
 */
#include "ui/forge/ForgeLiveDeepControl.h"

#include "processor/forge/RdnaCoordinator.h"
#include "engine/modulation/ModulationSourceTable.h"
#include "engine/modulation/ModulationValueMapping.h"
#include "engine/parameters/DiverUrorParameters.h"
#include "ui/common/Fonts.h"
#include "ui/forge/ForgeLiveColours.h"
#include "ui/forge/ForgeLiveControlText.h"
#include "ui/forge/ForgeLiveShapingSection.h"
#include "ui/modulation/KnobRouteSource.h"
#include "ui/modulation/RouteDepth.h"

#include <cmath>

using namespace OMBRIX::Modulation;

using namespace OMBRIX::Parameters;

namespace OMBRIX::UI
{
namespace
{
/** Most choices shown as buttons; more make a combo box. */
constexpr int kMaxChoiceButtons = 4;
// The slider works in normalised values, so modulation is applied on 0..1 and not in the control's
// plain units.
const juce::NormalisableRange<float> kUnitRange { 0.0f, 1.0f };
} // namespace

// The section is kept by reference and used even in the destructor, so it must outlive the
// control. The kind of child is settled here once: the other methods tell the kinds apart by
// whether there are buttons or combo items.
ForgeLiveDeepControl::ForgeLiveDeepControl (ForgeLiveShapingSection& owner, const obdna::RdnaControlSpec& controlSpec, int controlIndex,
                                            bool isPosition)
    : section (owner), spec (controlSpec), index (controlIndex), positionControl (isPosition)
{
    setTooltip (forgeLiveControlTooltip (spec));
    auto& look = section.getFaderLook();
    const auto choices = spec.choices.size();
    if (choices >= 1 && choices <= kMaxChoiceButtons)
    {
        for (int i = 0; i < choices; ++i)
        {
            auto button = std::make_unique<juce::TextButton> (spec.choices[i]);
            button->setLookAndFeel (&look);
            button->onClick = [this, i]
            {
                // The value goes to the section first; refreshValue then lights the button that
                // matches what the section reports, not simply the one clicked.
                section.setControlValue (spec, (float) i);
                refreshValue();
            };
            addAndMakeVisible (*button);
            choiceButtons.push_back (std::move (button));
        }
    }
    else if (choices > kMaxChoiceButtons)
    {
        // Ids are the choice index plus 1, because JUCE uses id 0 for no selection. An empty
        // choice gets no item, but its id stays unused, so the others keep their values: choice 2
        // has id 3 and is sent as 2.
        for (int i = 0; i < choices; ++i)
            if (spec.choices[i].isNotEmpty())
                comboBox.addItem (spec.choices[i], i + 1);
        comboBox.setLookAndFeel (&look);
        comboBox.onChange = [this]
        {
            // Ignores changes made by refreshValue and the state without a selection, which would
            // otherwise send -1.
            if (updating || comboBox.getSelectedId() == 0)
                return;
            section.setControlValue (spec, (float) (comboBox.getSelectedId() - 1));
        };
        addAndMakeVisible (comboBox);
    }
    else
    {
        slider.setSliderStyle (juce::Slider::LinearHorizontal);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        slider.setLookAndFeel (&look);
        auto& parameters = section.getParameters();
        // Slot 1 takes the second oscillator's parameter. The attachment is made before the
        // double-click value is set, because it sets a default of its own that the later call
        // replaces.
        const auto parameterId = forgeLiveParameterId (section.getSlot() == 1, index);
        if (parameters.getParameter (parameterId) != nullptr)
            attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameters, parameterId, slider);
        // Window managers take Alt+click for themselves, so Ctrl+Shift+click resets as well as a double-click.
        slider.setDoubleClickReturnValue (true, spec.toNormalised (spec.defaultValue),
                                          juce::ModifierKeys (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier));
        slider.setTooltip (getTooltip() + "\nDouble-click or Ctrl+Shift+click: default");
        // Runs for the user's moves and for those the attachment makes when the parameter changes,
        // so the text follows both.
        slider.onValueChange = [this]
        { refreshValue(); };
        addAndMakeVisible (slider);
    }
}

ForgeLiveDeepControl::~ForgeLiveDeepControl()
{
    // A depth drag still in progress is ended here, since no mouseUp will come and the host would
    // be left with an open gesture.
    if (dragDepthId.isNotEmpty())
        if (auto* parameter = section.getParameters().getParameter (dragDepthId))
            parameter->endChangeGesture();
    // Taken away mid-drag by an engine change: the slider's edit ends with it.
    const auto dragging = attachment != nullptr && slider.isMouseButtonDown();
    // The attachment would have ended the slider's gesture when the drag stopped. Once it is gone
    // that must be done by hand, so the dragging state is read before this and the gesture ended
    // after it.
    attachment.reset();
    if (dragging)
        if (auto* parameter = section.getParameters().getParameter (forgeLiveParameterId (section.getSlot() == 1, index)))
            parameter->endChangeGesture();
    // The look is borrowed from the section, so the children let go of it before they are
    // destroyed.
    slider.setLookAndFeel (nullptr);
    comboBox.setLookAndFeel (nullptr);
    for (auto& button : choiceButtons)
        button->setLookAndFeel (nullptr);
}

int ForgeLiveDeepControl::getDestination() const noexcept
{
    // Destinations count from 1, slot after slot: index 0 of slot 0 is 1, and index 2 of slot 1 is
    // kNumForgeLiveControlsPerSlot + 3.
    return section.getSlot() * kNumForgeLiveControlsPerSlot + index + 1;
}

void ForgeLiveDeepControl::refreshValue()
{
    const auto plain = section.plainValueOf (spec, index);
    // While this is set, the combo box's onChange sends nothing back to the section.
    updating = true;
    const auto chosen = (int) std::lround (plain);
    for (size_t i = 0; i < choiceButtons.size(); ++i)
        choiceButtons[i]->setToggleState ((int) i == chosen, juce::dontSendNotification);
    if (choiceButtons.empty() && comboBox.getNumItems() > 0)
        comboBox.setSelectedId (chosen + 1, juce::dontSendNotification);
    updating = false;

    // Repaints only when the text differs, so frequent refreshes of a steady value cost no
    // drawing.
    const auto text = formatForgeLiveControlValue (spec, plain);
    if (text != valueText)
    {
        valueText = text;
        repaint();
    }
}

bool ForgeLiveDeepControl::isModulationTarget() const
{
    // Only sliders take routes, and structural controls are excluded even when they are sliders.
    // Painting, hit tests and drops all ask here first.
    return choiceButtons.empty() && comboBox.getNumItems() == 0 && spec.kind != obdna::kRdnaStructuralControl
           && section.getRouteSource() != nullptr;
}

ModulationManager::RouteList ForgeLiveDeepControl::currentRoutes() const
{
    auto* source = section.getRouteSource();
    if (source == nullptr)
        return {};
    // The cap is applied here so that painting, hit testing and dragging see the same rows.
    auto routes = source->getKnobServices().manager.findForgeLiveRoutes (getDestination());
    if (routes.size() > (size_t) kMaxRouteRows)
        routes.resize ((size_t) kMaxRouteRows);
    return routes;
}

void ForgeLiveDeepControl::repaintRouteArea()
{
    if (! isModulationTarget() || currentRoutes().empty())
        return;
    // The margin takes in what is drawn outside the route area. At scale 1 the live marker's top
    // is 16 px above it, within the 20 px added here.
    const auto margin = juce::roundToInt (20.0f * section.getUiScale());
    repaint (routeArea.getX(), routeArea.getY() - margin, std::max (0, routeArea.getWidth()),
             std::max (0, routeArea.getHeight() + 2 * margin));
}

//==============================================================================
float ForgeLiveDeepControl::rowThickness() const noexcept
{
    return std::max (3.0f * section.getUiScale(), 2.0f);
}

float ForgeLiveDeepControl::rowTop (int row) const noexcept
{
    // The gap between rows is at least 1 px. At scale 1 the pitch is 1 + 3 = 4, so row 2 starts 8
    // px down; at scale 0.5 it is 1 + 2 = 3.
    const auto pitch = std::max (section.getUiScale(), 1.0f) + rowThickness();
    return (float) routeArea.getY() + pitch * (float) row;
}

float ForgeLiveDeepControl::valueToX (float proportion)
{
    // Asking the slider for the position allows for its own track insets, so the overlay lines up
    // with the thumb. The slider answers in its own coordinates, hence its x is added.
    return (float) slider.getX()
           + (float) slider.getPositionOfValue (slider.proportionOfLengthToValue (juce::jlimit (0.0, 1.0, (double) proportion)));
}

juce::RangedAudioParameter* ForgeLiveDeepControl::depthParameterOf (int row) const
{
    const auto routes = currentRoutes();
    // Covers row -1, when nothing is being dragged, and a row whose route has gone since the
    // press.
    if (! juce::isPositiveAndBelow (row, (int) routes.size()))
        return nullptr;
    return section.getParameters().getParameter (routes[(size_t) row].depthParamId);
}

float ForgeLiveDeepControl::modulatedX (const ModulationManager::RouteInfo& route)
{
    auto* depth = section.getParameters().getParameter (route.depthParamId);
    // The parameter stores 0..1 and is converted to the actual depth. Without a parameter the
    // depth is 0 and the handle sits on the slider's own value.
    const auto amount = depth != nullptr ? depth->convertFrom0to1 (depth->getValue()) : 0.0f;
    const auto value = (float) slider.getValue();
    return valueToX (juce::jlimit (0.0f, 1.0f, applyBipolarModulation (value, amount, kUnitRange)));
}

// Returns the first row under the point, or -1. With handleOnly the point must also be within 6 px
// of the row's handle; a row that fails this does not end the search, so an overlapping row below
// can still match.
int ForgeLiveDeepControl::hitTestRow (juce::Point<float> point, bool handleOnly)
{
    if (! isModulationTarget())
        return -1;
    const auto routes = currentRoutes();
    const auto t = rowThickness();
    const auto left = (float) slider.getX();
    const auto width = (float) std::max (0, slider.getWidth());
    for (size_t i = 0; i < routes.size(); ++i)
    {
        // Thin rows get 3 px more above and below. At scale 1 a 3 px row can be hit over 9 px,
        // which overlaps its neighbours at a pitch of 4, and the upper row then wins.
        const auto top = rowTop ((int) i) - 3.0f;
        if (point.x < left || point.x >= left + width || point.y < top || point.y >= top + std::max (0.0f, t + 6.0f))
            continue;
        if (handleOnly && std::abs (point.x - modulatedX (routes[i])) > 6.0f)
            continue;
        return (int) i;
    }
    return -1;
}

//==============================================================================
void ForgeLiveDeepControl::resized()
{
    const auto scale = section.getUiScale();
    const auto m = juce::roundToInt (6.0f * scale);
    const auto w2 = std::max (0, getWidth() - 2 * m);
    const auto h2 = std::max (0, getHeight() - 2);
    // The position control has no label or choices: its slider sits at the top, with the routes
    // directly below.
    if (positionControl)
    {
        slider.setBounds (m, 3, w2, std::max (0, juce::roundToInt (20.0f * scale)));
        routeArea = { slider.getX(), slider.getBottom() + 1, slider.getWidth(), juce::roundToInt (12.0f * scale) };
        return;
    }

    // Heights are clamped to what is left, so a very low control shrinks its label and child to
    // nothing instead of giving them negative sizes.
    const auto c = std::min (h2, juce::roundToInt (14.0f * scale));
    labelBounds = { m, 1, w2, c };
    const auto ch = std::max (0, std::min (h2 - c, juce::roundToInt (20.0f * scale)));
    routeArea = { m, c + 2 + ch, w2, juce::roundToInt (12.0f * scale) };
    if (! choiceButtons.empty())
    {
        // Whole-pixel division: 100 px for three buttons gives 33 each and leaves 1 px free at the
        // right. The 1 px inset on both sides makes each button 31 wide, with 2 px between
        // neighbours.
        const auto per = w2 / (int) choiceButtons.size();
        auto x = m;
        auto rest = w2;
        for (auto& button : choiceButtons)
        {
            const auto w = std::min (rest, per);
            button->setBounds (x + 1, c + 1, std::max (0, w - 2), ch);
            x += w;
            rest -= w;
        }
    }
    else if (comboBox.getNumItems() > 0)
        comboBox.setBounds (m, c + 1, w2, ch);
    else
        slider.setBounds (m, c + 1, w2, ch);
}

void ForgeLiveDeepControl::paint (juce::Graphics& g)
{
    const auto scale = section.getUiScale();
    if (positionControl)
    {
        g.setColour (section.getSlotColour().withAlpha ((juce::uint8) 0x40));
        const auto top = routeArea.getBottom();
        // 65 ticks bound 64 equal steps, and every eighth one is long, which gives nine long ticks
        // with one at either end.
        for (int i = 0; i <= 64; ++i)
        {
            const auto x = (int) ((float) slider.getX() + (float) i * (float) slider.getWidth() / 64.0f);
            g.fillRect (x, top, 1, i % 8 == 0 ? 10 : 5);
        }
        g.setColour (kForgeLiveDimText);
        g.setFont (forgeLiveFont (9.0f * scale));
        g.drawText ("0", slider.getX(), top + 11, 40, 12, juce::Justification::centredLeft, false);
        g.drawText ("1", slider.getRight() - 20, top + 11, 20, 12, juce::Justification::centredRight, false);
        return;
    }

    g.setColour (kForgeLiveDimText);
    g.setFont (forgeLiveFont (9.5f * scale));
    g.drawFittedText (spec.label.toUpperCase(), labelBounds.getX(), labelBounds.getY(),
                      std::max (0, labelBounds.getWidth() - juce::roundToInt (40.0f * scale)), labelBounds.getHeight(),
                      juce::Justification::centredLeft, 1);
    // Buttons and combo boxes show their own choice, so the value text is drawn for sliders only.
    if (choiceButtons.empty() && comboBox.getNumItems() == 0)
    {
        g.setColour (kForgeLiveText);
        g.setFont (forgeLiveFont (10.5f * scale));
        g.drawText (valueText, labelBounds, juce::Justification::centredRight, true);
    }
}

// The overlay is drawn here because the slider is a child and would cover anything drawn in paint.
void ForgeLiveDeepControl::paintOverChildren (juce::Graphics& g)
{
    if (! isModulationTarget())
        return;
    const auto s = slider.getBounds().toFloat();
    if (dragHover)
    {
        g.setColour (forgeLiveTint (section.getSlotColour(), 0.58823526f).withAlpha ((juce::uint8) 166));
        g.drawRoundedRectangle (s.getX() - 3.0f, s.getY() - 2.0f, s.getWidth() + 6.0f, s.getHeight() + 4.0f, 4.0f, 1.5f);
    }

    const auto routes = currentRoutes();
    if (routes.empty())
        return;
    const auto t = rowThickness();
    // The slider's own value, from which every route's bar starts.
    const auto d = valueToX ((float) slider.getValue());
    for (size_t i = 0; i < routes.size(); ++i)
    {
        const juce::Colour colour { modulationSourceColour (routes[i].source) };
        const auto top = rowTop ((int) i);
        const auto p = modulatedX (routes[i]);
        g.setColour (colour.withAlpha ((juce::uint8) 46));
        g.fillRoundedRectangle (s.getX(), top, s.getWidth(), t, t / 2.0f);
        g.setColour (colour.withAlpha ((juce::uint8) 230));
        // The bar joins the slider's value to the modulated one in either direction: with d at 50,
        // p at 80 gives x 50 and p at 20 gives x 20, both 30 px wide.
        g.fillRect (std::min (p, d), top, std::abs (p - d), t);
        g.fillEllipse (p - (t + 3.0f) / 2.0f, top + t / 2.0f - (t + 3.0f) / 2.0f, t + 3.0f, t + 3.0f);
    }

    const auto live = section.liveValueOf (index);
    // A value that is not finite has no place on the track, so the marker is left out.
    if (! std::isfinite (live))
        return;
    // The live value is in plain units and has to be normalised before it can be placed. The
    // marker takes the first route's colour, however many routes there are.
    const auto x = valueToX (spec.toNormalised (live));
    g.setColour (forgeLiveTint (juce::Colour (modulationSourceColour (routes.front().source)), 0.625f).withAlpha ((juce::uint8) 204));
    g.drawRoundedRectangle (x - 2.5f, s.getY() + s.getHeight() / 2.0f - 5.0f, 5.0f, 10.0f, 1.5f, 1.0f);
}

//==============================================================================
void ForgeLiveDeepControl::mouseDown (const juce::MouseEvent& e)
{
    // A press counts only near a handle, so clicking elsewhere on a bar does not move its depth.
    dragRoute = hitTestRow (e.position, true);
    if (dragRoute < 0)
        return;
    if (auto* depth = depthParameterOf (dragRoute))
    {
        // The id is kept, not the row, so that mouseUp ends the gesture on the same parameter even
        // if the routes change during the drag.
        dragDepthId = depth->getParameterID();
        depth->beginChangeGesture();
    }
    // The press itself already moves the depth to the pointer.
    mouseDrag (e);
}

void ForgeLiveDeepControl::mouseDrag (const juce::MouseEvent& e)
{
    auto* depth = depthParameterOf (dragRoute);
    if (depth == nullptr)
        return;
    const auto x0 = valueToX (0.0f);
    const auto x1 = valueToX (1.0f);
    // The pointer's place on the track as 0..1: with ends at 10 and 110, x = 60 gives 0.5. A track
    // without width gives 0 and avoids the division.
    const auto target = x1 <= x0 ? 0.0f : juce::jlimit (0.0f, 1.0f, (e.position.x - x0) / (x1 - x0));
    // The depth is relative to the slider's present value, so the same pointer position gives a
    // different depth after the slider has moved.
    const auto amount = juce::jlimit (-1.0f, 1.0f, relativeMove (juce::jlimit (0.0f, 1.0f, (float) slider.getValue()), target));
    const auto& range = depth->getNormalisableRange();
    // Snapping works on the actual depth, while the host expects 0..1, so the conversion comes
    // last.
    depth->setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (amount)));
    repaint();
}

void ForgeLiveDeepControl::mouseUp (const juce::MouseEvent&)
{
    if (dragDepthId.isNotEmpty())
        if (auto* parameter = section.getParameters().getParameter (dragDepthId))
            parameter->endChangeGesture();
    // Cleared so that the destructor does not end the gesture a second time.
    dragDepthId.clear();
    dragRoute = -1;
}

void ForgeLiveDeepControl::mouseDoubleClick (const juce::MouseEvent& e)
{
    // Unlike a drag, a double-click removes the route from anywhere along its bar.
    const auto row = hitTestRow (e.position, false);
    auto* source = section.getRouteSource();
    if (row < 0 || source == nullptr)
        return;
    const auto routes = currentRoutes();
    auto services = source->getKnobServices();
    // The route's slot is taken from a fresh list, and the manager is rebuilt before the repaint
    // so that the cleared route is not drawn again.
    clearModulationSlot (services.routeWriter, routes[(size_t) row].slot);
    services.manager.rebuildNow();
    repaint();
}

//==============================================================================
bool ForgeLiveDeepControl::mayBeModulatedBy (int source) const
{
    const auto* coordinator = section.getCoordinator();
    // Without a coordinator there is no one to judge the route, so every source is refused.
    return coordinator != nullptr
           && coordinator->isForgeLiveDestinationModulatable (section.getParameters().state, getDestination(), source);
}

bool ForgeLiveDeepControl::isInterestedInDragSource (const SourceDetails& details)
{
    // The drag carries its source as an integer. The type is tested first, so other kinds of drag
    // are refused before the conversion.
    return details.description.isInt() && isModulationTarget() && mayBeModulatedBy ((int) details.description);
}

void ForgeLiveDeepControl::itemDragEnter (const SourceDetails&)
{
    dragHover = true;
    repaint();
}

void ForgeLiveDeepControl::itemDragExit (const SourceDetails&)
{
    // The outline in paintOverChildren depends on this flag, so both leaving and dropping must
    // clear it.
    dragHover = false;
    repaint();
}

void ForgeLiveDeepControl::itemDropped (const SourceDetails& details)
{
    dragHover = false;
    const auto source = details.description.isInt() ? (int) details.description : 0;
    auto* routeSource = section.getRouteSource();
    // Asked again at the drop, because the state may have changed since the drag was first
    // accepted.
    if (routeSource != nullptr && mayBeModulatedBy (source))
    {
        auto services = routeSource->getKnobServices();
        const auto label = "DIVER UROR " + juce::String (section.getSlot() == 0 ? "A" : "B") + " / " + spec.label;
        // A negative result means that no route was published, and the manager is then left as it
        // is.
        if (publishForgeLiveRoute (services.routeWriter, source, getDestination(), forgeLiveParameterId (section.getSlot() == 1, index),
                                   label)
            >= 0)
            services.manager.rebuildNow();
    }
    repaint();
}
} // namespace OMBRIX::UI
