/*
 * Builds a source section and a shaping section for each of two slots, adds the modulation orbs
 * and the matrix button, and keeps them in step with the parameter state. refreshFromState() does
 * the full rebuild; tick() calls it when the state's revision has moved and otherwise just updates
 * values, route rows and previews. The frames member runs while the panel is visible. resized()
 * stores the layout that paint() and paintCards() read later.
 */
#include "ui/forge/ForgeLivePanel.h"

#include "ui/common/Fonts.h"
#include "ui/forge/ForgeLiveColours.h"
#include "ui/modulation/KnobRouteSource.h"
#include "ui/modulation/SourceOrbFactory.h"

#include "processor/forge/RdnaCoordinator.h"
#include "engine/forge/RealtimeDnaEngineCatalog.h"

namespace OMBRIX::UI
{
namespace
{
/** A card: a rounded fill with a hairline just inside its edge. */
void drawCard (juce::Graphics& g, juce::Rectangle<float> r)
{
    g.setColour (kForgeLiveCardFill);
    g.fillRoundedRectangle (r, 4.0f);
    // The outline is inset by half its 1 px width so that it stays within the fill. The jmax calls
    // keep a card under 1 px in size, such as an empty one, from getting a negative width or
    // height.
    g.setColour (kForgeLiveHairline);
    g.drawRoundedRectangle (r.getX() + 0.5f, r.getY() + 0.5f, juce::jmax (0.0f, r.getWidth() - 1.0f), juce::jmax (0.0f, r.getHeight() - 1.0f),
                            4.0f, 1.0f);
}
} // namespace

ForgeLivePanel::ForgeLivePanel (ForgePageSources panelSources) : sources (panelSources)
{
    // The cards' ground fills every pixel: the page and the editor beneath are not painted again
    // under each frame of the atlases and emblems.
    setOpaque (true);
    for (int slot = 0; slot < 2; ++slot)
    {
        sourceSections[(size_t) slot] = std::make_unique<ForgeLiveSourceSection> (*this, slot);
        addAndMakeVisible (*sourceSections[(size_t) slot]);
        auto& section = shapingSections[(size_t) slot];
        section = std::make_unique<ForgeLiveShapingSection> (*this, slot);
        addAndMakeVisible (*section);
        // A default palette stands in until setShapingPalette() supplies one.
        section->setPalette ({});
    }

    buildSourceOrbs (sourceOrbs, sources.parameters, sources.noteDna);
    for (auto* orb : sourceOrbs)
        addAndMakeVisible (orb);

    buttonLook.accent = kForgeLiveCyan;
    // The button does not own its look, so the destructor has to detach it again.
    openMatrixButton.setLookAndFeel (&buttonLook);
    openMatrixButton.setTooltip ("Open the OMBRIX modulation matrix");
    openMatrixButton.onClick = [this]
    {
        if (onOpenMatrix != nullptr)
            onOpenMatrix();
    };
    addAndMakeVisible (openMatrixButton);
    // Comes last because it dereferences all four sections.
    refreshFromState();
}

ForgeLivePanel::~ForgeLivePanel()
{
    // The frames stop first, so that no tick can reach a section already reset. The sections hold
    // a reference to this panel and are therefore destroyed here, while its members are still
    // alive.
    frames.stop();
    openMatrixButton.setLookAndFeel (nullptr);
    for (auto& section : sourceSections)
        section.reset();
    for (auto& section : shapingSections)
        section.reset();
}

void ForgeLivePanel::refreshFromState()
{
    const auto& state = sources.parameters.state;
    for (int slot = 0; slot < 2; ++slot)
    {
        sourceSections[(size_t) slot]->refresh();
        auto& section = *shapingSections[(size_t) slot];
        // The rebuild comes before refreshValues(), so that the values go into the controls of the
        // current engine. A slot whose engine id is not known keeps its shaping section, but
        // disabled.
        section.rebuildForEngine();
        section.refreshValues();
        section.setEnabled (obdna::isKnownRealtimeDnaEngineId (obfl::RdnaCoordinator::getOscRdnaEngineId (state, slot)));
    }
    if (sources.diverUror != nullptr)
    {
        // Remembering the revision keeps the next tick() from repeating this work until the state
        // changes again.
        lastStateRevision = sources.diverUror->getStateRevision();
        revisionRead = true;
    }
}

// Asks for the service on each call and keeps no pointer to it; the result is null when the
// sources provide none, so callers must check.
obfl::RdnaPreviewService* ForgeLivePanel::getPreviewService() const
{
    return sources.diverUrorPreviews != nullptr ? &sources.diverUrorPreviews() : nullptr;
}

void ForgeLivePanel::setShapingPalette (const ForgeLiveShapingPalette& palette)
{
    for (auto& section : shapingSections)
        section->setPalette (palette);
}

void ForgeLivePanel::tick()
{
    ++ticks;
    // Done before the loops below, so that they walk the controls as rebuilt. Until a revision has
    // been read once, the refresh runs whatever the number is.
    if (sources.diverUror != nullptr && (! revisionRead || sources.diverUror->getStateRevision() != lastStateRevision))
        refreshFromState();
    for (auto& section : sourceSections)
        section->tick();

    for (auto& section : shapingSections)
    {
        // Hidden deep controls are skipped, and a section may have no position control at all.
        for (int group = 0; group < section->getNumGroups(); ++group)
            for (int i = 0; i < section->getNumDeepControls (group); ++i)
                if (auto& control = section->getDeepControl (group, i); control.isVisible())
                    control.repaintRouteArea();
        if (auto* position = section->getPositionControl())
            position->repaintRouteArea();
    }

    // Previews about every 100 ms; a section requests only while it shows.
    if (ticks % 3 == 0)
        for (auto& section : sourceSections)
            section->requestPreview();

    // Runs on each tick whatever the revision, so a value that changes without moving the revision
    // still reaches its widget.
    for (auto& section : shapingSections)
        section->refreshValues();
}

void ForgeLivePanel::visibilityChanged()
{
    if (isVisible())
    {
        // No frames run while the panel is hidden, so it catches up with the state before they
        // start again.
        refreshFromState();
        frames.start();
    }
    else
        frames.stop();
    // Called on hiding as well as on showing, so that the sections can adjust their animation both
    // ways.
    for (auto& section : sourceSections)
        section->updateAtlasAnimation();
}

// Walks up to the nearest ancestor that is a KnobRouteSource and keeps it; later moves in the
// hierarchy return early. The constructor's refresh ran before there was a parent, so a second one
// follows once the pointer is set.
void ForgeLivePanel::parentHierarchyChanged()
{
    if (routeSource != nullptr)
        return;
    for (auto* parent = getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (auto* source = dynamic_cast<KnobRouteSource*> (parent))
        {
            routeSource = source;
            refreshFromState();
            return;
        }
}

void ForgeLivePanel::paint (juce::Graphics& g)
{
    // The cards stand still while the atlases and emblems over them move: each of their frames
    // repaints the cards beneath, which are laid from an image rather than filled again.
    CachedLayer::Key key;
    // The key holds each layout value that paintCards() reads. A new one used there must be added
    // here too, or the cached image stays stale when that value alone changes.
    key.add (layout.uiScale).add (layout.columns[0]).add (layout.columns[1]).add (layout.strip).add (layout.stripCaption);
    key.add (layout.shapingRuleY[0]).add (layout.shapingRuleY[1]);
    cards.paint (g, getLocalBounds(), key, [this] (juce::Graphics& cg)
                 { paintCards (cg); });
}

void ForgeLivePanel::paintCards (juce::Graphics& g) const
{
    // The panel is opaque, so the ground between the cards has to be filled as well.
    g.fillAll (kForgeLiveBackground);
    const auto scale = layout.uiScale;
    for (int i = 0; i < 2; ++i)
    {
        const auto column = layout.columns[(size_t) i].toFloat();
        drawCard (g, column);
        // The accent bar on the column's outer edge.
        g.setColour (forgeLiveSlotColour (i));
        // Slot 0 has its bar at the left edge, slot 1 at the right: a column from 400 to 700 gets
        // it at 697.
        const auto barX = i == 0 ? column.getX() : column.getRight() - 3.0f;
        g.fillRect (barX, column.getY() + 8.0f, 3.0f, juce::jmax (0.0f, column.getHeight() - 16.0f));
        // The rule is inset by 10 on both sides, so a column 20 wide or less has no room for it.
        if (column.getRight() - 10.0f > column.getX() + 10.0f)
        {
            g.setColour (kForgeLiveHairline);
            g.fillRect (column.getX() + 10.0f, (float) layout.shapingRuleY[(size_t) i], column.getWidth() - 20.0f, 1.0f);
        }
    }

    drawCard (g, layout.strip.toFloat());
    g.setColour (kForgeLiveDimText);
    g.setFont (forgeLiveFont (12.5f * scale));
    g.drawText ("MODULATION", layout.stripCaption, juce::Justification::centredLeft, true);
}

void ForgeLivePanel::resized()
{
    layout = layOutForgeLivePanel (getWidth(), getHeight(), sourceOrbs.size());
    openMatrixButton.setBounds (layout.openMatrix);
    for (int slot = 0; slot < 2; ++slot)
    {
        sourceSections[(size_t) slot]->setBounds (layout.sourceSections[(size_t) slot]);
        shapingSections[(size_t) slot]->setBounds (layout.shapingSections[(size_t) slot]);
    }
    // Bounded by both counts: an orb for which the layout has no place keeps its earlier bounds.
    for (int i = 0; i < sourceOrbs.size() && i < (int) layout.orbs.size(); ++i)
        sourceOrbs[i]->setBounds (layout.orbs[(size_t) i]);
}
} // namespace OMBRIX::UI
