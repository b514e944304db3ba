/*
 * Answers questions about the Korrin view state and ties the value cells to the session. A click
 * reads the settings shown at that moment, then either changes the session at once or opens a menu
 * or an inline editor whose result comes back later through a callback. The handlers live in the
 * cells and keep no copy of a setting, so wiring the same cells again simply replaces them.
 */
#include "ui/korrin/KorrinSettingCells.h"

#include "services/korrin/KorrinProtocol.h"
#include "ui/korrin/KorrinFormats.h"
#include "ui/korrin/KorrinPickers.h"

namespace ombrix::korrin
{
bool korrinJobIsActive (KorrinJobPhase phase) noexcept
{
    return phase == KorrinJobPhase::starting || phase == KorrinJobPhase::queued || phase == KorrinJobPhase::generating;
}

bool korrinMusicBlocked (const KorrinViewState& view)
{
    // Until the engine has reported its models, known is false and nothing counts as blocked, so
    // music is not refused while the answer is still on its way.
    return view.settingsShown.make == static_cast<int> (MakeKind::music) && view.models.known && ! view.models.musicReady;
}

double korrinShownTempo (const KorrinViewState& view)
{
    return effectiveKorrinBpm (view.settingsShown.bpmOverride, view.hostTempo);
}

void wireKorrinSettingCells (juce::Component& view, KorrinSession& session, KorrinValueCell& classCell, KorrinValueCell& lengthCell,
                             KorrinValueCell& loopCell)
{
    // The session outlives its views and the cells live in the view: only the view can be gone when a menu or
    // an edit ends.
    auto* const s = &session;
    const juce::Component::SafePointer<juce::Component> alive (&view);
    const auto edit = [s, alive] (std::function<void (GenerationSettings&)> change)
    {
        // This runs when the change arrives, not when the menu opens; a SafePointer reads as null
        // once its component has been deleted.
        if (alive != nullptr)
            s->updateSettings (change);
    };

    classCell.onClick = [s, cell = &classCell, alive]
    {
        const auto& shown = s->getViewState().settingsShown;
        showKorrinSampleClassMenu (*cell, shown.sampleClass, shown.make, [s, alive] (const juce::String& id)
                                   {
                                       if (alive != nullptr)
                                           s->setSampleClass (id); });
    };
    classCell.onDoubleClick = [s]
    { s->setSampleClass ({}); };

    lengthCell.onClick = [s, cell = &lengthCell, edit]
    {
        const auto& shown = s->getViewState().settingsShown;
        const auto tempo = korrinShownTempo (s->getViewState());
        // The stored bar count may not be allowed at the present tempo, so the menu gets the
        // nearest allowed one. The stored count itself changes only when the user picks an entry.
        showKorrinLengthMenu (
            *cell, shown.loop, shown.lengthSec, nearestAllowedLoopBars (shown.bars, tempo), tempo,
            [edit] (double seconds)
            { edit ([seconds] (GenerationSettings& g)
                    { g.lengthSec = seconds; }); },
            [edit] (int bars)
            { edit ([bars] (GenerationSettings& g)
                    { g.bars = bars; }); });
    };
    lengthCell.onSuffixClick = [s, cell = &lengthCell, edit]
    {
        cell->beginSuffixEdit (formatKorrinBpm (korrinShownTempo (s->getViewState())), [edit] (const juce::String& text)
                               {
                                   // Anything that does not read as a tempo above 0 leaves the tempo as it is.
                                   const auto typed = text.getDoubleValue();
                                   // Text without a number reads as 0, so an emptied field or a
                                   // lone "." is dropped here, while "128.5" becomes the override.
                                   if (typed > 0.0)
                                       edit ([typed] (GenerationSettings& g)
                                             { g.bpmOverride = typed; }); });
    };
    lengthCell.onSuffixDoubleClick = [s]
    {
        // An override of 0 means none, so the tempo shown falls back to the host's.
        s->updateSettings ([] (GenerationSettings& g)
                           { g.bpmOverride = 0.0; });
    };

    loopCell.onClick = [s]
    {
        const auto loop = ! s->getViewState().settingsShown.loop;
        s->updateSettings ([loop] (GenerationSettings& g)
                           { g.loop = loop; });
    };
}
} // namespace ombrix::korrin
