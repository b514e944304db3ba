/*
 * Builds the tree of submenus from which a new lock's target is picked. The builder wraps the
 * controller, note and lock list in a context, and the section helpers filter the target catalogue
 * through it by section, category or parameter id. The context words and enables each catalogue
 * item, while Glide Time is added directly by the routing helper. Nothing here writes a lock: the
 * caller gets a menu whose item ids carry the choice.
 */
#include "ui/notedna/NoteDnaTargetRegistry.h"

#include "processor/notedna/NoteDnaController.h"
#include "ui/notedna/NoteDnaLockTexts.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::NoteDNA;

namespace OMBRIX::UI
{
namespace
{
constexpr int kGlideTime = 123;
constexpr int kRoutes = 32;

// Holds references, so it must not outlive the call that builds the menu. The filters passed to it
// run at once and are not kept.
struct RegistryContext
{
    const NoteDnaController& controller;
    int note;
    const std::vector<NoteDnaLockView>& locks;

    // A lock whose `known` flag is unset is skipped before its target id is compared, so it never
    // disables an item.
    bool isLocked (int targetId) const
    {
        for (const auto& lock : locks)
            if (lock.known && lock.targetId == targetId)
                return true;
        return false;
    }

    bool isDormant (const NoteDnaTargetInfo& row) const
    {
        // Editability is asked for the target that the lookup by parameter id returns, which need
        // not be the row itself. A failed lookup counts as dormant.
        const auto* first = findNoteDnaTargetByParameterId (row.parameterId);
        return first == nullptr || ! controller.isNoteEditable (first->id, note);
    }

    void addItem (juce::PopupMenu& menu, int targetId, const juce::String& label) const
    {
        const auto& row = getNoteDnaTarget (targetId);
        auto text = label;
        if (isDormant (row))
            text << juce::String::fromUTF8 ("  \xc2\xb7  Dormant");
        menu.addItem (targetId + 1, text, ! isLocked (targetId), false);
    }

    void addTargets (juce::PopupMenu& menu, int section, const std::function<bool (const NoteDnaTargetInfo&)>& accept) const
    {
        // Walks the catalogue in id order, so items within a submenu keep that order.
        for (int id = 0; id < NoteDNA::kNumTargets; ++id)
        {
            const auto& row = getNoteDnaTarget (id);
            if (row.section == section && accept (row))
                addItem (menu, id, row.displayName);
        }
    }
};

void addIfNotEmpty (juce::PopupMenu& parent, const juce::String& name, const juce::PopupMenu& menu)
{
    if (menu.getNumItems() > 0)
        parent.addSubMenu (name, menu);
}

juce::PopupMenu oscillatorSection (const RegistryContext& context, int section)
{
    juce::PopupMenu menu;
    // These names must match the strings noteDnaTargetCategory returns; a target whose category is
    // absent here would vanish from the menu.
    for (const auto* category : { "Oscillator Core", "Unison", "Sample", "Zerozizoda" })
    {
        juce::PopupMenu sub;
        context.addTargets (sub, section, [category] (const NoteDnaTargetInfo& row)
                            { return noteDnaTargetCategory (row) == category; });
        addIfNotEmpty (menu, category, sub);
    }
    return menu;
}

juce::PopupMenu envelopeSection (const RegistryContext& context, int section)
{
    // Used directly and negated, so each target of the section lands in exactly one of the two
    // submenus.
    const auto isMseg = [] (const NoteDnaTargetInfo& row)
    { return juce::String (row.parameterId).containsIgnoreCase ("mseg"); };
    juce::PopupMenu envelope, mseg, menu;
    context.addTargets (envelope, section, [&] (const NoteDnaTargetInfo& row)
                        { return ! isMseg (row); });
    context.addTargets (mseg, section, isMseg);
    addIfNotEmpty (menu, "DAHDSR / Envelope", envelope);
    addIfNotEmpty (menu, "MSEG", mseg);
    return menu;
}

juce::PopupMenu routingSection (const RegistryContext& context)
{
    juce::PopupMenu menu;
    // Once locked, Glide Time is left out rather than disabled. JUCE adds no separator to an empty
    // menu, so the routes then come first.
    if (! context.isLocked (kGlideTime))
        menu.addItem (kGlideTime + 1, "Glide Time");
    menu.addSeparator();
    // Relies on each of the four id blocks being contiguous over all routes: k = 4 gives "Route 5"
    // with MOD1_DEPTH + 4 as its depth.
    for (int k = 0; k < kRoutes; ++k)
    {
        juce::PopupMenu route;
        context.addItem (route, NoteDNA::MOD1_DEPTH + k, "Depth");
        context.addItem (route, NoteDNA::MOD1_SRC + k, "Source");
        context.addItem (route, NoteDNA::MOD1_DST + k, "Destination");
        context.addItem (route, NoteDNA::MOD1_GRAIN_DST + k, "Grain Destination");
        menu.addSubMenu ("Route " + juce::String (k + 1), route);
    }
    return menu;
}
} // namespace

juce::String noteDnaTargetCategory (const NoteDnaTargetInfo& row)
{
    // The order of the tests decides ties: an id containing both "grain" and "sample" is filed
    // under the first.
    const auto id = juce::String (row.parameterId);
    if (id.containsIgnoreCase ("grain"))
        return "Zerozizoda";
    if (id.containsIgnoreCase ("sample"))
        return "Sample";
    if (id.containsIgnoreCase ("unison"))
        return "Unison";
    return "Oscillator Core";
}

juce::PopupMenu buildNoteDnaTargetRegistryMenu (const NoteDnaController& controller, int note,
                                                const std::vector<NoteDnaLockView>& locks)
{
    const RegistryContext context { controller, note, locks };
    juce::PopupMenu menu;
    menu.addSectionHeader (juce::String::fromUTF8 ("ADD NOTE DNA LOCK \xc2\xb7 ") + juce::String (NoteDNA::kNumTargets) + "-TARGET REGISTRY");
    const auto everyTarget = [] (const NoteDnaTargetInfo&)
    { return true; };
    for (int section = 0; section < 12; ++section)
    {
        juce::PopupMenu sub;
        // The cases are the catalogue's own section numbers, so renumbering sections means
        // changing them too. Case 10 uses fixed ids instead of scanning, so a target newly given
        // that section needs its own line in routingSection.
        switch (section)
        {
            case 0:
            case 1: sub = oscillatorSection (context, section); break;
            case 5:
            case 6:
            case 7:
            case 8: sub = envelopeSection (context, section); break;
            case 10: sub = routingSection (context); break;
            default: context.addTargets (sub, section, everyTarget); break;
        }
        addIfNotEmpty (menu, noteDnaSectionName (section), sub);
    }
    return menu;
}
} // namespace OMBRIX::UI
