// The Prism core's Diver Uror terrain: while the oscillator plays live Forge
// material its terrain takes the audition view's place, and the Audition
// toggle waits, dimmed, until the material goes.
#include "engine/OscillatorNumbering.h"
#include "processor/forge/RdnaCoordinator.h"
#include "engine/forge/RdnaPreviewService.h"
#include "engine/forge/RdnaRecords.h"
#include "engine/forge/RealtimeDnaEngineCatalog.h"
#include "processor/UiSettings.h"
#include "ui/controls/ShowingThisFrame.h"
#include "ui/oscillators/VederIzurComponent.h"
#include "ui/visualisers/MandalaVisualizer.h"

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
// Shows the live terrain of an oscillator playing Forge material and hides it when that ends. Each
// tick, and each visibility change, compares what is wanted with terrainShown and switches over
// only on a difference. While shown, it fetches newer results for the slot, accepts those of the
// current engine, applies the warp and repaints if something changed. The view holds a bare
// pointer to the result, so that pointer is cleared whenever the engine or the shown state
// changes.
bool VederIzurComponent::isForgeLiveTerrainWanted (juce::String& engineId) const
{
    engineId.clear();
    const auto slot = (int) indexOfOscillator (oscillatorNumber);
    if (engineTypeValue == nullptr || forgeModeValue == nullptr)
        return false;
    const auto type = (int) engineTypeValue->load();
    if (type == 0 || type == 2 || forgeModeValue->load() <= 0.5f || ! obfl::RdnaCoordinator::isOscRealtimeDnaActive (parameters.state, slot))
        return false;
    const auto id = obfl::RdnaCoordinator::getOscRdnaEngineId (parameters.state, slot);
    if (id.isEmpty())
        return false;
    engineId = id;
    return obdna::isKnownRealtimeDnaEngineId (id);
}

void VederIzurComponent::visibilityChanged()
{
    syncForgeLiveTerrain();
}

void VederIzurComponent::syncForgeLiveTerrain()
{
    // Every tick asks this: isShowing would ask the display server whether the window is minimised.
    if (! isShowingThisFrame (*this) || terrain.view == nullptr)
        return;
    juce::String id;
    const auto wanted = isForgeLiveTerrainWanted (id);
    if (wanted != terrainShown)
        setForgeLiveTerrainShown (wanted);
    if (! wanted)
        return;

    auto& view = *terrain.view;
    auto changed = false;
    if (id != terrain.shownEngineId)
    {
        terrain.shownEngineId = id;
        // The old engine's picture must not stand under the new ID, so the view has no result
        // until a matching one arrives.
        view.result = nullptr;
        changed = true;
    }
    updateTerrainAccent();
    // The counter goes from 0 to 1 and returns, then to 2 and carries on to the reset. A new
    // engine ID skips the wait, so a terrain just switched on is filled in the same call.
    if (++terrain.pollCounter <= 1 && ! changed)
        return; // every second tick is enough for the terrain
    terrain.pollCounter = 0;

    const auto slot = (int) indexOfOscillator (oscillatorNumber);
    sources.diverUrorPreviews().takeResultIfNewer (slot, terrain.result);
    // A late result from the previous engine fails this test and is not handed to the view.
    const auto matches = terrain.result.ok && terrain.result.engineId == id;
    if (matches)
    {
        // The view keeps this address between ticks, so apply has to return something that
        // outlives the call, not a temporary.
        const auto& shown = terrain.warped.apply (terrain.result, (int) rawValue (warpModeValue, 0.0f), rawValue (warpAmountValue, 0.0f),
                                                  changed);
        if (view.result != &shown)
        {
            view.result = &shown;
            changed = true;
        }
    }
    // The address can stay the same while the contents are new, so the version decides on a
    // repaint as well.
    if (terrain.result.version != terrain.lastVersion)
    {
        terrain.lastVersion = terrain.result.version;
        changed = true;
    }
    if (matches)
    {
        const auto animated = getUiSettingsFile().getBoolValue ("forgeLiveTerrainAnimated", true);
        const auto position = obdna::findPositionControl (obdna::getRealtimeDnaEngineDescriptor (id));
        // The refresh stands left of the || so that it runs even when changed is already true; the
        // other way round the knob cache would miss updates.
        changed = obfl::ui::refreshForgeLiveKnobCache (view.knobCache, sources.diverUror, slot, position, animated) || changed;
    }
    if (changed)
        view.repaint();
}

// Calls must alternate between true and false, as syncForgeLiveTerrain ensures. A second true in a
// row would save the dimmed button as its normal state, and hiding would then restore it dimmed.
void VederIzurComponent::setForgeLiveTerrainShown (bool show)
{
    if (terrain.view == nullptr)
        return;
    auto& view = *terrain.view;
    terrainShown = show;
    // The view's pointer is dropped before terrain.result is overwritten, as it may refer to that
    // data.
    view.result = nullptr;
    terrain.result = {};
    terrain.shownEngineId.clear();
    terrain.lastVersion = 0;
    terrain.pollCounter = 0;
    view.knobCache = {};
    view.setTransform ({});
    if (show)
    {
        terrain.savedAuditionEnabled = auditionButton.isEnabled();
        terrain.savedAuditionAlpha = auditionButton.getAlpha();
        terrain.savedAuditionTooltip = auditionButton.getTooltip();
        auditionButton.setEnabled (false);
        auditionButton.setAlpha (0.45f);
        auditionButton.setTooltip ("Audition view is unavailable while Diver Uror TERRAIN is shown. Turn Diver Uror off to return to it.");
        view.setBounds (terrainRect());
        view.setVisible (true);
    }
    else
    {
        view.setVisible (false);
        auditionButton.setEnabled (terrain.savedAuditionEnabled);
        auditionButton.setAlpha (terrain.savedAuditionAlpha);
        auditionButton.setTooltip (terrain.savedAuditionTooltip);
    }
    // Reads terrainShown, so it has to follow the assignment above; on hiding, it brings the
    // audition view back if auditionOn is set.
    applyAuditionVisibility();
    repaint();
}

void VederIzurComponent::updateTerrainAccent()
{
    if (terrain.view == nullptr)
        return;
    const auto accent = accentColour();
    // Runs on ticks and flip steps, so it repaints only when the colour differs.
    if (terrain.view->accentColour != accent)
    {
        terrain.view->accentColour = accent;
        terrain.view->repaint();
    }
}

juce::Rectangle<int> VederIzurComponent::terrainRect() const
{
    const auto inner = prismInnerPath.getBounds();
    if (inner.isEmpty())
        return {};
    // Moves the inner prism by the distance between the outer prism's centre and the centre of
    // previewRect.
    const auto offset = previewRect.getCentre() - prismOuterPath.getBounds().getCentre();
    const auto moved = inner + offset;
    // Rounds outwards so that no edge is cut off: a span from 10.3 to 50.2 becomes x = 10 with a
    // width of 51 - 10 = 41.
    const auto x0 = (int) std::floor (moved.getX()), y0 = (int) std::floor (moved.getY());
    return { x0, y0, (int) std::ceil (moved.getRight()) - x0, (int) std::ceil (moved.getBottom()) - y0 };
}
} // namespace OMBRIX::UI
