/*
 * Runs one modulation route card: it shows a slot's source, target and depth and writes them when
 * the player clicks, drags or drops. The constructor resolves the parameters, and target and depth
 * then follow through attachments, while refreshNow polls the source, the secondary targets and
 * the live values. Source and depth edits are offered to the Note DNA write gesture first and take
 * the ordinary path only when its begin returns 0. Cards share a registry and two static display
 * switches, and the registry has no lock, so cards must be made and destroyed on one thread.
 */
#include "ui/modulation/SynapseComponent.h"

#include "engine/modulation/ModulationDestinationIds.h"

#include "engine/modulation/GlobalLfoBank.h"
#include "engine/parameters/DiverUrorParameters.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/lookandfeel/CanonicalMenuLookAndFeel.h"
#include "ui/modulation/ModulationDragDescription.h"
#include "ui/modulation/SynapseGeometry.h"
#include "engine/modulation/ModulationDestinationTable.h"
#include "processor/modulation/SlotParameterWrite.h"

#include <algorithm>
#include <cmath>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Parameters;

namespace OMBRIX::UI
{
namespace
{
// Built on first use, so it exists before the first card whatever the order of static
// initialisation. It holds plain pointers: the constructor adds a card, the destructor takes it
// out.
std::vector<SynapseComponent*>& synapseRegistry()
{
    static std::vector<SynapseComponent*> registry;
    return registry;
}

// Blanks the box's text and its inner label while the box goes on working. The label also lets
// clicks through, so they reach the box. A ComboBox makes a new label when its look changes, so
// this has to run after setLookAndFeel.
void hideComboBoxChrome (juce::ComboBox& box)
{
    box.setColour (juce::ComboBox::textColourId, juce::Colours::transparentBlack);
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
        {
            label->setAlpha (1.0f);
            label->setInterceptsMouseClicks (false, false);
            for (auto id : { juce::Label::textColourId, juce::Label::backgroundColourId, juce::Label::outlineColourId })
                label->setColour (id, juce::Colours::transparentBlack);
        }
}

void makeTransparent (juce::ComboBox& box)
{
    for (auto id : { juce::ComboBox::backgroundColourId, juce::ComboBox::outlineColourId, juce::ComboBox::textColourId })
        box.setColour (id, juce::Colours::transparentBlack);
}

int slotIndexOf (const juce::String& sourceId)
{
    if (! sourceId.contains ("MOD"))
        return -1;
    // Takes the number between "MOD" and the next underscore and makes it zero based: "MOD3_SRC"
    // gives 2. An id with no number there reads as 0 and so gives -1 as well, the same "no slot"
    // result as above.
    return sourceId.fromFirstOccurrenceOf ("MOD", false, false).upToFirstOccurrenceOf ("_", false, false).getIntValue() - 1;
}

juce::AudioParameterChoice* asChoice (juce::RangedAudioParameter* parameter)
{
    return dynamic_cast<juce::AudioParameterChoice*> (parameter);
}
} // namespace

bool SynapseComponent::tracersEnabled = true;
bool SynapseComponent::valuesShownGlobally = false;

//==============================================================================
void HexButton::mouseDoubleClick (const juce::MouseEvent&)
{
    if (onDoubleClick)
        onDoubleClick();
}

//==============================================================================
SynapseComponent::SynapseComponent (juce::AudioProcessorValueTreeState& parameterState, const SynapseServices* given,
                                    const juce::String& sourceId, const juce::String& destinationId,
                                    const juce::String& depthId)
    : parameters (parameterState),
      sourceParamId (sourceId),
      destinationParamId (destinationId),
      depthParamId (depthId),
      slotIndex (slotIndexOf (sourceId)),
      oeqInstanceKey (slotKey ("_OEQ_INSTANCE_ID"))
{
    // The struct is copied, so the caller's own need not outlive the card, but the service its
    // pointer names must. Without it the optional stays empty, and noteDna and the live reads
    // treat that as nothing to ask.
    if (given != nullptr)
        services.emplace (*given);
    setLookAndFeel (&look);
    if (std::find (synapseRegistry().begin(), synapseRegistry().end(), this) == synapseRegistry().end())
        synapseRegistry().push_back (this);

    for (int i = 0; i < (int) slots.size(); ++i)
    {
        // Parameter ids count slots from 1 and the array from 0, so i = 0 reads MOD1_SRC. An id
        // the state doesn't know leaves a null pointer, which choiceIndex and asChoice accept.
        const auto n = juce::String (i + 1);
        auto& s = slots[(size_t) i];
        s.source = parameters.getParameter ("MOD" + n + "_SRC");
        s.destination = parameters.getParameter ("MOD" + n + "_DST");
        s.depth = parameters.getParameter ("MOD" + n + "_DEPTH");
        s.grainDestination = parameters.getParameter ("MOD" + n + "_GRAIN_DST");
        s.oeqDestination = parameters.getParameter ("MOD" + n + "_OEQ_DST");
        s.forgeLive = parameters.getParameter (modRouteForgeLiveDestinationId (i + 1));
    }
    // Keeps pointers to the live values, so liveSourceValue can read a macro without a lookup by
    // name; it checks for null first.
    for (size_t i = 0; i < macroValues.size(); ++i)
        macroValues[i] = parameters.getRawParameterValue ("MACRO" + juce::String (i + 1));
    // The card's own ids are the ones it was given; the rest of its slot follows the slot number.
    if (slotIndex >= 0 && slotIndex < (int) slots.size())
        own = slots[(size_t) slotIndex];
    own.source = parameters.getParameter (sourceParamId);
    own.destination = parameters.getParameter (destinationParamId);
    own.depth = parameters.getParameter (depthParamId);

    addAndMakeVisible (sourceSelector);
    sourceSelector.setJustificationType (juce::Justification::centredLeft);
    makeTransparent (sourceSelector);
    sourceSelector.setLookAndFeel (&CanonicalMenuLookAndFeel::instance());
    sourceSelector.onChange = [this]
    { sourceSelectorChanged(); };

    addAndMakeVisible (destinationSelector);
    destinationSelector.setJustificationType (juce::Justification::centredRight);
    makeTransparent (destinationSelector);
    // Clicks fall through to the card, whose mouseDown notes the press and whose mouseUp opens the
    // target menu. The box itself only displays and follows the parameter.
    destinationSelector.setInterceptsMouseClicks (false, false);
    destinationSelector.onChange = [this]
    { destinationSelectorChanged(); };

    // The slider is not added as a child: it holds the depth between applyDepthPress and the
    // parameter attachment. Its callback runs for the player's edits and for changes arriving from
    // the parameter, so shownDepth follows both.
    depthSlider.setRange (-1.0, 1.0, 0.001);
    depthSlider.onValueChange = [this]
    {
        shownDepth = (float) depthSlider.getValue();
        traceDirty = true;
        repaint();
    };

    if (auto* source = asChoice (own.source))
    {
        // Item ids start at 1 because a ComboBox keeps 0 for "nothing selected"; item index and
        // choice index then agree. The source gets no attachment, since its edits must pass
        // through writeSource, and the silent selection keeps this first sync from counting as
        // one.
        sourceSelector.addItemList (source->choices, 1);
        sourceSelector.setSelectedItemIndex (source->getIndex(), juce::dontSendNotification);
    }
    if (auto* destination = asChoice (own.destination))
    {
        // The list must be filled before the attachment is made, because the attachment selects
        // the current choice at once.
        destinationSelector.addItemList (destination->choices, 1);
        destinationAttachment = std::make_unique<juce::ComboBoxParameterAttachment> (*destination, destinationSelector);
        updateDestinationTooltip();
    }
    if (own.depth != nullptr)
        depthAttachment = std::make_unique<juce::SliderParameterAttachment> (*own.depth, depthSlider);
    // Read explicitly because the slider's callback stays silent when the parameter already equals
    // the slider's starting value.
    shownDepth = (float) depthSlider.getValue();

    hideComboBoxChrome (sourceSelector);
    hideComboBoxChrome (destinationSelector);

    addAndMakeVisible (optionsButton);
    optionsButton.setTooltip ("Options (Click) / Remove (Double Click)");
    optionsButton.onClick = [this]
    { showOptionsMenu(); };
    optionsButton.onDoubleClick = [this]
    {
        if (onRemove)
            onRemove (this);
    };
}

SynapseComponent::~SynapseComponent()
{
    // A write gesture still open in this card's name is closed while the card exists; one that
    // belongs to another component is left alone.
    if (auto* service = noteDna(); service != nullptr && service->writeGesture.isActive()
                                   && service->writeGesture.getComponent() == this)
        service->writeGesture.finish();

    // Must happen before the card is gone, or the global value switch would repaint a deleted
    // card.
    auto& registry = synapseRegistry();
    registry.erase (std::remove (registry.begin(), registry.end(), this), registry.end());
    sourceSelector.setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
    // The attachments refer to the selector and the slider, so they go while both still exist.
    destinationAttachment.reset();
    depthAttachment.reset();
}

//==============================================================================
int SynapseComponent::choiceIndex (const juce::RangedAudioParameter* parameter) const
{
    // Null and parameters that aren't choices both read as 0, the same as the first choice, so
    // callers can't tell these cases apart.
    if (auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (parameter))
        return choice->getIndex();
    return 0;
}

int SynapseComponent::choiceCount (const juce::RangedAudioParameter* parameter)
{
    if (auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (parameter))
        return choice->choices.size();
    return 0;
}

int SynapseComponent::getSourceIndex() const
{
    return choiceIndex (own.source);
}

int SynapseComponent::getDestinationIndex() const
{
    return choiceIndex (own.destination);
}

NoteDnaInteractionService* SynapseComponent::noteDna() const
{
    return services.has_value() ? services->noteDna : nullptr;
}

//==============================================================================
void SynapseComponent::resized()
{
    // With 200 px of width the button column takes 20, the source box 0 to 90, the target box 90
    // to 180, and the button sits at 182, 16 px wide. The target box is given w - w / 2, so an odd
    // pixel goes to it and no gap opens.
    const auto a = synapseHeaderHeight (getHeight());
    const auto r = juce::jmin (getHeight() - a, 20);
    const auto c = juce::jmin (getWidth(), 20);
    const auto w = getWidth() - c;

    optionsButton.setBounds (w + 2, a + 2, juce::jmax (0, c - 4), juce::jmax (0, r - 4));
    sourceSelector.setBounds (0, a, w / 2, r);
    destinationSelector.setBounds (w / 2, a, w - w / 2, r);
    hideComboBoxChrome (sourceSelector);
    hideComboBoxChrome (destinationSelector);
}

// Polls what has no callback here and repaints as little as it can: the whole card when its
// content changed, only the tracer's area when just the tracer moved.
void SynapseComponent::refreshNow()
{
    auto needsRepaint = false;
    auto tracerMoves = false;

    // Left alone while the list is open, so the selection doesn't shift under the player. The
    // silent update keeps a change read from the parameter from being written back through
    // writeSource.
    if (! sourceSelector.isPopupActive())
        if (auto* source = asChoice (own.source); source != nullptr && source->getIndex() != sourceSelector.getSelectedItemIndex())
        {
            sourceSelector.setSelectedItemIndex (source->getIndex(), juce::dontSendNotification);
            updateDestinationTooltip();
            needsRepaint = true;
        }

    // These can change what the route points at while the main destination stays the same, so each
    // is compared with its last value and the text is rebuilt only on a difference.
    const auto grain = choiceIndex (own.grainDestination);
    const auto oeq = choiceIndex (own.oeqDestination);
    const auto instance = slotIndex >= 0 ? parameters.state.getProperty (oeqInstanceKey).toString() : juce::String();
    const auto forgeLive = slotIndex >= 0 ? choiceIndex (own.forgeLive) : 0;
    if (grain != lastGrainDestination || oeq != lastOeqDestination || instance != lastOeqInstanceId
        || forgeLive != lastForgeLiveDestination)
    {
        lastGrainDestination = grain;
        lastOeqDestination = oeq;
        lastOeqInstanceId = instance;
        lastForgeLiveDestination = forgeLive;
        updateDestinationTooltip();
        needsRepaint = true;
    }

    // Has to come before the tracer test, which compares the phase and value set here with those
    // last painted.
    refreshLiveSource();

    if (hasSource)
    {
        if (tracePath.isEmpty())
            traceDirty = true;
        // The tracer repaints only where it moved, or where its pulse took a visible step.
        if (tracersEnabled)
            tracerMoves = ! tracerPainted || tracerX() != paintedTracerX || sourceValue != paintedSourceValue
                          || tracerPulseAlpha() != paintedTracerPulse;
    }

    // exchange reads and clears the flag in one step, so a request set in between is not lost.
    if (traceDirty.exchange (false))
    {
        if (signalSource)
        {
            signalSource (traceBuffer);
            rebuildTracePath();
        }
        needsRepaint = true;
    }

    if (needsRepaint)
        repaint();
    else if (tracerMoves)
        repaint (tracerRepaintArea());
}

juce::uint8 SynapseComponent::tracerPulseAlpha() const noexcept
{
    // The sine is scaled to 0..0.3 and turned into a byte, so at 0 ms the result is 0.15 * 255,
    // rounded to 38. One pulse takes about 1047 ms (2 pi / 0.006). The whole number lets
    // refreshNow test for equality and ignore steps too small to show.
    const auto pulse = ((float) std::sin (0.006 * std::floor (animationMs)) * 0.5f + 0.5f) * 0.3f;
    return (juce::uint8) juce::roundToInt (juce::jlimit (0.0f, 1.0f, pulse) * 255.0f);
}

float SynapseComponent::tracerX() const noexcept
{
    const auto w = (float) getWidth();
    // A source without a phase keeps its tracer in the middle of the card.
    return sourceHasPhase ? sourcePhase * w : w / 2.0f;
}

juce::Rectangle<int> SynapseComponent::tracerRepaintArea() const
{
    // The tracer is a line, a dot and two 15 px tails about its x, all inside the trace strip:
    // where it was last painted and where it is now are all that change.
    const auto x = tracerX();
    const auto left = juce::jmin (x, paintedTracerX) - kTracerReach;
    const auto right = juce::jmax (x, paintedTracerX) + kTracerReach;
    const auto strip = synapseTraceStrip (getWidth(), getHeight());
    return juce::Rectangle<float> (left, (float) strip.getY(), right - left, (float) strip.getHeight())
        .getSmallestIntegerContainer()
        .getIntersection (strip);
}

float SynapseComponent::liveSourceValue (int s) const
{
    // Ids 1..4 read entries 0..3 and ids 9..12 entries 4..7, so source 9 reads entry 4; 16..23 are
    // macros 1..8 and 25 is the mod wheel. Other ids give 0, and so does a value that isn't
    // finite, which keeps NaN out of the drawing code.
    if (! services.has_value())
        return 0.0f;
    const auto& lfos = services->lfos;
    const auto finite = [] (float v)
    { return std::isfinite (v) ? v : 0.0f; };
    if (s >= 1 && s <= 4)
        return finite (lfos.lfoSourceValue[(size_t) (s - 1)].load (std::memory_order_relaxed));
    if (s >= 9 && s <= 12)
        return finite (lfos.lfoSourceValue[(size_t) (s - 5)].load (std::memory_order_relaxed));
    if (s >= 16 && s <= 23)
        if (const auto* macro = macroValues[(size_t) (s - 16)])
            return finite (macro->load (std::memory_order_relaxed));
    if (s == 25)
        return finite (services->modWheel.load (std::memory_order_relaxed));
    return 0.0f;
}

void SynapseComponent::refreshLiveSource()
{
    if (! services.has_value())
        return;

    const auto s = getSourceIndex();
    // Cleared first, so switching from an LFO to another source leaves no old phase behind. An LFO
    // fills in the phase and leaves sourceValue at 0; other sources do the reverse.
    sourceHasPhase = false;
    sourcePhase = 0.0f;
    sourceValue = 0.0f;
    hasSource = s > 0;

    const auto& lfos = services->lfos;
    if ((s >= 1 && s <= 4) || (s >= 9 && s <= 12))
    {
        const auto phase = lfos.lfoPhase[(size_t) (s <= 4 ? s - 1 : s - 5)].load (std::memory_order_relaxed);
        sourcePhase = std::isfinite (phase) ? juce::jlimit (0.0f, 1.0f, phase) : 0.0f;
        sourceHasPhase = true;
    }
    else
    {
        sourceValue = liveSourceValue (s);
    }
}

//==============================================================================
void SynapseComponent::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    if (onHoverStart)
        onHoverStart (this);
    repaint();
}

void SynapseComponent::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    if (onHoverEnd)
        onHoverEnd (this);
    repaint();
}

void SynapseComponent::mouseDown (const juce::MouseEvent& e)
{
    // Presses on these two controls are theirs to handle and must not start a depth edit.
    if (e.eventComponent == &sourceSelector || e.eventComponent == &optionsButton)
        return;

    const auto p = e.getEventRelativeTo (this).getPosition();
    // Only noted here: the menu waits for mouseUp, so the same press can still become a drag.
    if (destinationSelector.getBounds().contains (p))
    {
        pressedOnDestination = true;
        depthDragActive = false;
        return;
    }

    pressedOnDestination = false;
    if (! isInSynapseDepthBar (getWidth(), getHeight(), p))
    {
        depthDragActive = false;
        return;
    }

    // A card too narrow for a track has no depth a press could mean.
    if (! synapseDepthAtX (getWidth(), (float) p.x).has_value())
    {
        depthDragActive = false;
        return;
    }

    depthDragActive = true;
    // A result of 0 means the gesture did not take the edit and the ordinary write below runs.
    // With 1 the drag writes through the gesture; the press itself only shows the target's current
    // value. Any other result becomes mode 2, in which applyDepthPress does nothing until mouseUp
    // resets the mode.
    if (auto* service = noteDna())
        if (const auto result = service->writeGesture.begin (this, juce::StringArray (depthParamId), "Note DNA Mod Depth Write");
            result != 0)
        {
            noteDnaDepthMode = result == 1 ? 1 : 2;
            if (result == 1)
            {
                const auto* target = service->writeGesture.findTarget (depthParamId);
                shownDepth = target != nullptr ? target->currentValue : 0.0f;
            }
            repaint();
            return;
        }

    applyDepthPress ((float) p.x);
}

void SynapseComponent::applyDepthPress (float x)
{
    const auto v = synapseDepthAtX (getWidth(), x);
    if (! v.has_value())
        return;

    if (noteDnaDepthMode == 0)
    {
        // The synchronous notification updates shownDepth and the parameter before this returns.
        depthSlider.setValue (*v, juce::sendNotificationSync);
    }
    else if (noteDnaDepthMode == 1)
    {
        // The bar follows the pointer only when the gesture accepted the value, so a refused write
        // is not shown as done.
        if (auto* service = noteDna(); service != nullptr && service->writeGesture.setContinuousValue (depthParamId, *v))
        {
            shownDepth = *v;
            traceDirty = true;
            repaint();
        }
    }
}

void SynapseComponent::mouseDrag (const juce::MouseEvent& e)
{
    const auto local = e.getEventRelativeTo (this);
    // A depth edit keeps the whole drag, even after the pointer leaves the bar.
    if (depthDragActive)
    {
        applyDepthPress ((float) local.x);
        return;
    }

    if (! e.mouseWasDraggedSinceMouseDown())
        return;

    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    // Drag events keep arriving while an item is being dragged, so this stops each one from
    // starting another.
    if (container == nullptr || container->isDragAndDropActive())
        return;

    // Where the press began decides what is dragged, not where the pointer is now. From the header
    // the card offers its slot, for swapping or copying; from elsewhere it offers its source id as
    // an int, as an orb does.
    const auto start = local.getMouseDownPosition();
    const auto inHeader = start.x >= 0 && start.y >= 0 && start.x < getWidth() && start.y < synapseHeaderHeight (getHeight());
    if (inHeader)
    {
        // DynamicObject is reference counted, and the var handed to startDragging keeps it alive,
        // so it is not deleted here.
        auto* object = new juce::DynamicObject();
        object->setProperty ("type", "synapse_slot");
        object->setProperty ("slotIndex", slotIndex);
        container->startDragging (juce::var (object), this);
    }
    else
    {
        container->startDragging (getSourceIndex(), this);
    }
}

void SynapseComponent::mouseUp (const juce::MouseEvent& e)
{
    // A press that turned into a drag must not open the menu as well.
    if (pressedOnDestination && ! e.mouseWasDraggedSinceMouseDown())
        showDestinationMenu();

    if (noteDnaDepthMode != 0)
    {
        // The gesture may have ended or passed to another component during the drag, so it is
        // finished only while it is still this card's.
        if (auto* service = noteDna(); noteDnaDepthMode == 1 && service != nullptr && service->writeGesture.isActive()
                                       && service->writeGesture.getComponent() == this)
            service->writeGesture.finish();
        // Shows the parameter's own depth again in place of the gesture's value. getValue is
        // normalised, so it is converted back: on a linear -1..1 range, 0.75 becomes 0.5.
        shownDepth = own.depth != nullptr ? own.depth->convertFrom0to1 (own.depth->getValue()) : 0.0f;
        noteDnaDepthMode = 0;
        repaint();
    }

    pressedOnDestination = false;
    depthDragActive = false;
}

//==============================================================================
bool SynapseComponent::isInterestedInDragSource (const SourceDetails& details)
{
    // A broad first test by type only; itemDropped works out what the description really holds and
    // ignores what it doesn't recognise.
    return details.description.isInt() || details.description.isInt64() || details.description.isObject();
}

bool SynapseComponent::updateDepthDropHover (const SourceDetails& details)
{
    // Returns whether the highlight changed, so itemDragMove repaints when the pointer crosses the
    // bar's edge and not at each move.
    const auto was = depthDropHover;
    depthDropHover = draggedModulationSource (details.description).has_value() && canHostDepthModulation()
                     && isInSynapseDepthBar (getWidth(), getHeight(), details.localPosition);
    return was != depthDropHover;
}

void SynapseComponent::itemDragEnter (const SourceDetails& details)
{
    dragHover = true;
    updateDepthDropHover (details);
    repaint();
}

void SynapseComponent::itemDragMove (const SourceDetails& details)
{
    if (updateDepthDropHover (details))
        repaint();
}

void SynapseComponent::itemDragExit (const SourceDetails&)
{
    dragHover = false;
    depthDropHover = false;
    repaint();
}

void SynapseComponent::itemDropped (const SourceDetails& details)
{
    dragHover = false;
    depthDropHover = false;
    const auto& description = details.description;

    // Descriptions come from whatever started the drag: only a real source or one of the 32 slots counts.
    if (const auto source = draggedModulationSource (description))
    {
        // On the depth bar the source modulates this route's depth, and anywhere else it replaces
        // the route's source. A drop on a bar that can't host depth modulation does nothing, so it
        // doesn't replace the source by surprise.
        if (isInSynapseDepthBar (getWidth(), getHeight(), details.localPosition))
        {
            if (canHostDepthModulation())
                addDepthModulationRoute (*source);
        }
        else
        {
            writeSource (*source);
        }
    }
    else if (description.isObject() && description.getDynamicObject() != nullptr
             && description.getDynamicObject()->hasProperty ("destId")
             && ! description.getProperty ("destId", {}).isMethod())
    {
        const auto destination = (int) description.getProperty ("destId", {});
        // Route depths 1 to 32 are refused as dropped targets; a depth is modulated by dropping a
        // source on the depth bar instead.
        if (destination < ModulationDestinations::routeDepth (1) || destination > ModulationDestinations::routeDepth (32))
            setDestination (destination, -1, {}, {});
    }
    else if (const auto other = draggedModulationSlot (description); other.has_value() && *other != slotIndex)
    {
        // Ctrl is read at the moment of the drop, not when the drag began: held, the other slot is
        // copied into this one; otherwise the two trade places. The card's own slot was excluded
        // above.
        if (juce::ModifierKeys::currentModifiers.isCtrlDown())
            copyRouteFrom (*other);
        else
            swapRouteWith (*other);
    }

    repaint();
}

//==============================================================================
void SynapseComponent::writeSource (int index)
{
    auto* source = asChoice (own.source);
    if (source == nullptr)
        return;
    // A combo box with nothing selected reports -1, which becomes 0 here; an empty choice list
    // also gives 0.
    index = juce::jlimit (0, juce::jmax (0, source->choices.size() - 1), index);

    if (auto* service = noteDna())
        if (const auto result = service->writeGesture.begin (this, juce::StringArray (sourceParamId), "Note DNA Mod Source Write");
            result != 0)
        {
            if (result == 1)
            {
                service->writeGesture.setDiscreteValue (sourceParamId, index);
                // Checked again because the write itself may have ended the gesture.
                if (service->writeGesture.isActive() && service->writeGesture.getComponent() == this)
                    service->writeGesture.finish();
            }
            // The gesture took the edit, or refused it, so the selector returns to the choice the
            // parameter really holds.
            sourceSelector.setSelectedItemIndex (source->getIndex(), juce::dontSendNotification);
            traceDirty = true;
            refreshLiveSource();
            repaint();
            return;
        }

    writeSlotChoice (*source, index);
    // Needed here because a choice made in the selector already matches the parameter, so
    // refreshNow would see no difference and leave the old text.
    updateDestinationTooltip();
    traceDirty = true;
    refreshLiveSource();
    repaint();
}

void SynapseComponent::sourceSelectorChanged()
{
    writeSource (sourceSelector.getSelectedItemIndex());
}

void SynapseComponent::destinationSelectorChanged()
{
    // The selector only follows the parameter (a player picks a target through the card's menu, which
    // writes the route's lane texts itself): a restore or an undo that moves it is read, not rewritten.
    updateDestinationTooltip();
    repaint();
}

void SynapseComponent::updateDestinationTooltip()
{
    // Painted every tick, so worked out only when the route's target or source changes.
    shownDestinationText = destinationText();
    destinationSelector.setTooltip (shownDestinationText);
}

//==============================================================================
juce::PopupMenu SynapseComponent::buildOptionsMenu()
{
    juce::PopupMenu menu;
    // The menu outlives this call and the card may be deleted while it is open, so the callbacks
    // hold a safe pointer. The global switches are static and still change without the card.
    juce::Component::SafePointer<SynapseComponent> self (this);
    menu.addItem ("Enable Tracers (Global)", true, tracersEnabled, [self]
                  {
        tracersEnabled = ! tracersEnabled;
        if (self != nullptr)
            self->repaint(); });
    menu.addItem ("Show Synapse Values Globally", true, valuesShownGlobally, []
                  {
        // The switch is shared, so every registered card is repainted, not just the one whose menu
        // was used.
        valuesShownGlobally = ! valuesShownGlobally;
        for (auto* synapse : synapseRegistry())
            synapse->repaint(); });
    menu.addItem ("Show Values on This Synapse", true, showValuesHere, [self]
                  {
        if (self != nullptr)
        {
            self->showValuesHere = ! self->showValuesHere;
            self->repaint();
        } });
    menu.addSeparator();
    menu.addItem ("Remove Route", true, false, [self]
                  {
        // The handler may delete the card, so nothing may touch self after this call.
        if (self != nullptr && self->onRemove)
            self->onRemove (self.getComponent()); });
    return menu;
}

void SynapseComponent::showOptionsMenu()
{
    buildOptionsMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&optionsButton));
}
} // namespace OMBRIX::UI
