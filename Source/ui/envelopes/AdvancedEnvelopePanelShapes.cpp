// The envelope panel's two MSEG sides per envelope and their state property:
// loading the side of the play mode, committing an edit as one named undo
// step, swapping sides when the play mode changes and reloading when the
// processor announces an outside change. A broadcast whose text the panel
// has already seen (its own write, or a change elsewhere in the sound)
// neither reloads the editor nor clears its undo history.
#include "ui/envelopes/AdvancedEnvelopePanel.h"

#include "processor/modulation/MsegShapes.h"
#include "processor/state/UndoHistory.h"
#include "processor/state/MsegState.h"

namespace OMBRIX::UI
{
namespace
{
juce::String lfoDefaultShape()
{
    return Envelopes::makeMsegJson (Envelopes::makeLfoDefaultMsegPoints(), Envelopes::makeLfoDefaultMsegShapes());
}
} // namespace

juce::String AdvancedEnvelopePanel::propertyOf (int envelopeIndex)
{
    static const char* const names[] = { "AMP_MSEG_JSON", "FILTER_MSEG_JSON", "MOD1_MSEG_JSON", "MOD2_MSEG_JSON" };
    return envelopeIndex >= 0 && envelopeIndex < 4 ? names[envelopeIndex] : "";
}

juce::String AdvancedEnvelopePanel::undoNameOf (int envelopeIndex)
{
    static const char* const names[] = { "Amp MSEG Edit", "Filter MSEG Edit", "Mod Env 1 MSEG Edit", "Mod Env 2 MSEG Edit" };
    return envelopeIndex >= 0 && envelopeIndex < 4 ? names[envelopeIndex] : "";
}

juce::String AdvancedEnvelopePanel::readProperty() const
{
    const auto name = propertyOf (activeIndex);
    return name.isEmpty() ? juce::String() : parameterState.state.getProperty (juce::Identifier (name)).toString();
}

juce::String AdvancedEnvelopePanel::sourceText() const
{
    if (const auto name = propertyOf (activeIndex); name.isNotEmpty() && parameterState.state.hasProperty (juce::Identifier (name)))
        return readProperty();

    // Without a property the voices' shape is the source.
    return "voices:" + sources.msegShapes.getMsegJson (activeIndex);
}

void AdvancedEnvelopePanel::loadActiveShape()
{
    const auto name = propertyOf (activeIndex);
    const auto lfo = playsAsLfo();
    lastSeenText[activeIndex] = sourceText();

    if (name.isNotEmpty() && parameterState.state.hasProperty (juce::Identifier (name)))
    {
        const auto text = readProperty();
        auto& slot = slots[activeIndex];
        slot.envShape = Envelopes::selectMsegVariantJson (text, false);
        slot.lfoShape = Envelopes::selectMsegVariantJson (text, true);

        // A plain shape, or one whose sides are the same, fills only the envelope side.
        if (slot.lfoShape == slot.envShape)
            slot.lfoShape = {};

        const auto& side = lfo ? slot.lfoShape : slot.envShape;

        if (side.isNotEmpty() && display.fromJson (side))
        {
            display.clearHistory();
            return;
        }
    }

    auto& shapes = sources.msegShapes;

    const auto points = shapes.getMsegPoints (activeIndex);

    if (const auto segmentShapes = shapes.getMsegSegmentShapes (activeIndex); points != nullptr && ! points->empty() && segmentShapes != nullptr)
    {
        display.setPointsAndShapes (*points, *segmentShapes);
        display.clearHistory();
    }
}

void AdvancedEnvelopePanel::commitShapeEdit (const juce::String& shapeText)
{
    const auto name = propertyOf (activeIndex);
    auto reported = shapeText;

    if (name.isEmpty())
    {
        reportMsegEdit (activeIndex, reported);
        return;
    }

    auto& slot = slots[activeIndex];
    auto& edited = display.getLoopMode() == 1 ? slot.lfoShape : slot.envShape;
    auto& other = display.getLoopMode() == 1 ? slot.envShape : slot.lfoShape;
    edited = shapeText;

    if (other.isEmpty())
        other = shapeText;

    const auto container = Envelopes::makeMsegVariantsJson (slot.envShape, slot.lfoShape);

    if (container == readProperty())
    {
        reportMsegEdit (activeIndex, reported);
        return;
    }

    lastSeenText[activeIndex] = container;
    auto& history = sources.undoHistory;
    history.beginTransaction (undoNameOf (activeIndex));
    parameterState.state.setProperty (juce::Identifier (name), container, nullptr);
    reportMsegEdit (activeIndex, reported);
    history.endTransaction();
}

void AdvancedEnvelopePanel::swapShapesOnPlayModeChange()
{
    const auto value = readParameter (playModeId);
    const auto lfoNow = value > 0.5f;

    if ((lastPlayMode > 0.5f) == lfoNow || suppressSwap)
    {
        suppressSwap = false;
        lastPlayMode = value;
        return;
    }

    auto& slot = slots[activeIndex];
    const auto current = display.toJson();
    (lastPlayMode > 0.5f ? slot.lfoShape : slot.envShape) = current;

    if (lfoNow && slot.lfoShape.isEmpty())
        slot.lfoShape = lfoDefaultShape();
    else if (! lfoNow && slot.envShape.isEmpty())
        slot.envShape = current;

    if (const auto& side = lfoNow ? slot.lfoShape : slot.envShape; side.isNotEmpty())
        display.fromJson (side);

    if (const auto name = propertyOf (activeIndex); name.isNotEmpty())
    {
        const auto container = Envelopes::makeMsegVariantsJson (slot.envShape, slot.lfoShape);
        lastSeenText[activeIndex] = container;
        parameterState.state.setProperty (juce::Identifier (name), container, nullptr);
    }

    lastPlayMode = value;
}

void AdvancedEnvelopePanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    const auto name = propertyOf (activeIndex);

    if (source != &sources.changes || name.isEmpty())
        return;

    // The processor broadcasts for many reasons; only a text the panel has not seen yet (a preset
    // load, a host restore, an undo of the sound) is loaded, and only that clears the editor's undo.
    if (sourceText() == lastSeenText[activeIndex])
        return;

    lastPlayMode = readParameter (playModeId);
    suppressSwap = true;
    loadActiveShape();
}
} // namespace OMBRIX::UI
