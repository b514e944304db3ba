/*
    The oscillator panel's Diver Uror controls: the LIVE toggle, the engine
    box, the position knob bound to the engine's position control, and the
    terrain that shows the engine's material through the oscillator's warp.
    The live state itself lives in the coordinator's state tree; these
    controls only mirror it.
*/
#include "engine/forge/RealtimeDnaEngineCatalog.h"
#include "engine/OscillatorNumbering.h"
#include "processor/UiSettings.h"
#include "engine/parameters/DiverUrorParameters.h"
#include "processor/forge/RdnaCoordinator.h"
#include "ui/editor/EditorServices.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/oscillators/ForgeLiveTerrainView.h"
#include "ui/oscillators/OscillatorPanel.h"
#include "ui/visualisers/PrismOrreryHybrid.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::Parameters;

namespace OMBRIX::UI
{
namespace
{
// Read from the settings on each call, so a changed setting reaches the next preview request and
// knob refresh; with nothing saved the terrain is animated.
bool terrainAnimated()
{
    return getUiSettingsFile().getBoolValue ("forgeLiveTerrainAnimated", true);
}

/** The control's default as 0..1: its range for a continuous control, its index for a choice. */
double normalisedDefault (const obdna::RdnaControlSpec& spec)
{
    // An empty or inverted range gives 0 instead of a division by zero. A range of 20 to 120 with
    // default 70 gives (70 - 20) / 100 = 0.5.
    if (spec.choices.isEmpty())
        return spec.maxValue <= spec.minValue ? 0.0 : juce::jlimit (0.0, 1.0, (double) ((spec.defaultValue - spec.minValue) / (spec.maxValue - spec.minValue)));
    // Four choices with default index 1 give 1 / 3. A single choice would divide by zero, so it
    // falls through to 0.
    if (spec.choices.size() >= 2)
        return juce::jlimit (0.0, 1.0, (double) juce::roundToInt (spec.defaultValue) / (double) (spec.choices.size() - 1));
    return 0.0;
}
} // namespace

void OscillatorPanel::onForgeLiveToggleClicked()
{
    if (destroying.load())
        return;
    const auto slot = (int) indexOfOscillator (oscillator);
    auto& coordinator = sources.diverUror;
    // Read before the request, because both the state asked for and the decision to open the Forge
    // page depend on the state before the click.
    const auto wasLive = obfl::RdnaCoordinator::isOscRealtimeDnaActive (parameterState.state, slot);
    if (coordinator.setOscLiveEnabled (parameterState.state, slot, ! wasLive) && ! wasLive)
        editor.showForgeLiveOscillator (slot);
    // Runs whether or not the coordinator accepted, so the button ends up showing what the state
    // tree holds rather than what the click asked for.
    refreshForgeLiveControls();
    updateEngineDependentControls();
}

void OscillatorPanel::onForgeLiveEngineChosen()
{
    if (destroying.load())
        return;
    // With nothing selected the box returns id 0, which becomes -1 and is rejected below.
    const auto index = forgeLiveEngineBox.getSelectedId() - 1;
    const auto& catalogue = obdna::realtimeDnaEngineCatalog();
    if (index < 0 || index >= (int) catalogue.size())
        return;
    sources.diverUror.selectEngine (parameterState.state, (int) indexOfOscillator (oscillator), catalogue[(size_t) index].id);
    refreshForgeLiveControls();
    updateEngineDependentControls();
}

void OscillatorPanel::refreshForgeLiveControls()
{
    const auto slot = (int) indexOfOscillator (oscillator);
    const auto& tree = parameterState.state;
    const auto engineId = obfl::RdnaCoordinator::getOscRdnaEngineId (tree, slot);
    const auto active = obfl::RdnaCoordinator::isOscRealtimeDnaActive (tree, slot);
    const auto live = active && obdna::isKnownRealtimeDnaEngineId (engineId);
    // Built from the raw active flag, not from the stricter live value, so an active slot with an
    // unknown engine still reads "1:" plus its id.
    forgeLiveShownState = (active ? "1:" : "0:") + engineId;

    forgeLiveToggle.setToggleState (live, juce::dontSendNotification);
    forgeLiveToggle.setEnabled (true);
    forgeLiveToggle.setTooltip ("LIVE: render this oscillator with its Realtime DNA engine while in FORGE mode");

    forgeLiveEngineBox.setEnabled (true);
    // The list is rebuilt silently, here and in the selection below, so that a refresh is not
    // taken for a user's choice and written back to the coordinator.
    forgeLiveEngineBox.clear (juce::dontSendNotification);
    const auto& catalogue = obdna::realtimeDnaEngineCatalog();
    auto separated = false;
    auto selected = 0;
    for (size_t i = 0; i < catalogue.size(); ++i)
    {
        const auto& entry = catalogue[i];
        // One separator goes before the first native-voice entry; later ones add none.
        if (entry.nativeVoice && ! separated)
        {
            forgeLiveEngineBox.addSeparator();
            separated = true;
        }
        // An unnamed entry is left out but keeps its number: if index 2 has no name, the ids run
        // 1, 2, 4, and the choice still maps back to the right engine.
        if (entry.displayName.isNotEmpty())
            forgeLiveEngineBox.addItem (entry.displayName, (int) i + 1);
        if (entry.id == engineId)
            selected = (int) i + 1;
    }
    // An engine that is not in the catalogue leaves this at 0, which clears the selection.
    forgeLiveEngineBox.setSelectedId (selected, juce::dontSendNotification);

    forgeLivePositionControlId.clear();
    const auto* descriptor = obdna::getRealtimeDnaEngineDescriptor (engineId);
    auto index = obdna::findPositionControl (descriptor);
    // Controls from this index on are treated as having no position control. The descriptor is
    // dereferenced below only when the index is 0 or more.
    if (index >= obfl::kRdnaBoundControls)
        index = -1;
    if (index >= 0)
        forgeLivePositionControlId = descriptor->controls[(size_t) index].id;

    if (index != forgeLivePositionControlIndex)
    {
        // The old attachment goes first, so the knob is no longer tied to the previous parameter
        // while it is given its new identity.
        forgeLivePositionAttachment.reset();
        forgeLivePositionControlIndex = index;
        auto& knob = *forgeLivePosition;
        if (index >= 0)
        {
            const auto spec = descriptor->controls[(size_t) index];
            const auto id = forgeLiveParameterId (slot == 1, index);
            knob.setParameterId (id, "DIVER UROR " + juce::String (slot == 1 ? "B" : "A") + " / " + spec.label);
            // Destinations count from 1, slot after slot, and 0 means none: index 2 is destination
            // 3 in slot 0 and kRdnaBoundControls + 3 in slot 1.
            knob.forgeLiveDestination = slot * obfl::kRdnaBoundControls + index + 1;
            knob.refreshRoutes();
            // The knob runs from 0 to 1 while the text shows the control's own units. The lambda
            // holds its own copy of the spec because it outlives this call.
            knob.setTextFromValueFunction ([spec] (float v)
                                           { return juce::String (spec.fromNormalised (v), 3); });
            if (parameterState.getParameter (id) != nullptr)
                forgeLivePositionAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameterState, id, knob);
            // Has to follow the attachment, whose constructor sets the double-click value to the
            // parameter's default; the engine's default replaces it here.
            knob.setDoubleClickReturnValue (true, normalisedDefault (spec), juce::ModifierKeys::altModifier);
        }
        else
        {
            knob.forgeLiveDestination = 0;
            knob.refreshRoutes();
        }
        knob.repaint();
    }
}

void OscillatorPanel::updateForgeLiveTerrain()
{
    const auto slot = (int) indexOfOscillator (oscillator);
    const auto& tree = parameterState.state;
    auto& previews = sources.diverUrorPreviews();
    const auto engineId = obfl::RdnaCoordinator::getOscRdnaEngineId (tree, slot);

    // The count keeps rising while the terrain is hidden and is reset only by a request, so a
    // terrain that reappears after three or more calls gets its request at once.
    if (++forgeLiveRequestTicks >= 3 && forgeLiveTerrain->isShowing())
    {
        forgeLiveRequestTicks = 0;
        previews.buildForgeLivePreviewRequest (forgeLiveLastSent, engineId, obfl::RdnaCoordinator::isOscRealtimeDnaActive (tree, slot), slot,
                                               terrainAnimated());
    }
    previews.takeResultIfNewer (slot, forgeLivePreview);

    // After an engine switch the last result may still belong to the previous engine; matching the
    // ids keeps it off the terrain until the new engine's preview arrives.
    const auto liveMaterial = obdna::isKnownRealtimeDnaEngineId (engineId) && forgeLivePreview.ok && forgeLivePreview.engineId == engineId;
    auto raw = [this] (const char* suffix)
    {
        const auto* value = parameterState.getRawParameterValue (prefix + suffix);
        return value != nullptr ? value->load() : 0.0f;
    };

    auto changed = false;
    const obfl::RdnaPreviewResult* shown = nullptr;
    if (liveMaterial)
        shown = &forgeLiveWarped.apply (forgeLivePreview, (int) raw ("WARP_MODE"), raw ("WARP_AMOUNT"), changed);
    auto& view = *forgeLiveTerrain;
    // The view keeps a bare pointer, so this catches material appearing or disappearing. The same
    // address can hold new content, which is why the version and the changed flag are tested as
    // well.
    if (view.result != shown)
    {
        view.result = shown;
        changed = true;
    }
    if (forgeLivePreview.version != forgeLiveShownVersion || changed)
    {
        forgeLiveShownVersion = forgeLivePreview.version;
        view.repaint();
    }

    if (liveMaterial)
    {
        const auto index = obdna::findPositionControl (obdna::getRealtimeDnaEngineDescriptor (engineId));
        if (obfl::ui::refreshForgeLiveKnobCache (view.knobCache, sources.diverUror, slot, index, terrainAnimated()))
            view.repaint();
    }
    // Uses the view's own visible flag, not isShowing as the request does, so a hidden parent does
    // not empty the property.
    getProperties().set ("forgeLiveViz", liveMaterial && view.isVisible() ? engineId : juce::String());
}
} // namespace OMBRIX::UI
