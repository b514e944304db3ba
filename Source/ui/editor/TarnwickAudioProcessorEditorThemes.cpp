// The editor's themes: resolving a key, pushing the entry to every themed
// child in a fixed order, and remembering the user's choice.
#include "ui/editor/TarnwickAudioProcessorEditor.h"

#include "processor/UiSettings.h"
#include "ui/editor/pages/GlobalPanel.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/masterstrip/MasterReactorPanel.h"
#include "ui/editor/pages/RD_Panel2.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/editor/pages/WavetableTestPanel.h"
#include "ui/envelopes/AdvancedEnvelopePanel.h"
#include "ui/fx/VavavovuzPanel.h"
#include "ui/oscillators/DeltaCoreComponent.h"
#include "ui/oscillators/DeltaRoutingComponent.h"
#include "ui/oscillators/OscillatorPanel.h"
#include "ui/oscillators/VederIzurComponent.h"
#include "ui/forge/ForgePanel.h"
#include "ui/lookandfeel/CanonicalMenuLookAndFeel.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/notedna/NoteDnaPanel.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::UI;

const ThemeEntry& TarnwickAudioProcessorEditor::getActiveTheme() const
{
    return activeTheme != nullptr ? *activeTheme : getThemeRegistry().front();
}

void TarnwickAudioProcessorEditor::applyTheme (const juce::String& key, bool persist)
{
    auto trimmed = key.trim();
    if (trimmed.isEmpty())
        trimmed = "ombrix.black";

    const auto* entry = findThemeByKey (trimmed);
    const bool resolved = entry != nullptr && ! entry->overlayOnly;
    if (! resolved)
    {
        juce::Logger::writeToLog ("Unknown or non-base theme key; using Ombrix Black without persisting fallback: " + trimmed);
        entry = &getThemeRegistry().front();
    }

    activeThemeKey = entry->key;
    activeTheme = entry;

    if (customLookAndFeel != nullptr)
        customLookAndFeel->applyTheme (*entry);
    // The menus of this editor's children take its own menu look; menus nobody owns take the
    // process-wide one, in the theme applied last.
    const auto skin = customLookAndFeel != nullptr ? customLookAndFeel->getSkinPalette() : buildSkinPalette (*entry);
    menuLook.applyTheme (skin, entry->basePalette);
    CanonicalMenuLookAndFeel::instance().applyTheme (skin, entry->basePalette);

    if (globalPanel != nullptr)
    {
        globalPanel->getOversamplingLookAndFeel().applyTheme (*entry);
        globalPanel->getOversamplingBox().sendLookAndFeelChange();
        globalPanel->getOversamplingBox().repaint();
    }
    if (header != nullptr)
        header->applyTheme (*entry);
    if (synthPanel != nullptr)
    {
        for (const auto oscillator : { 1, 2 })
        {
            synthPanel->getOscillatorPanel (oscillator).applyTheme (*entry);
            synthPanel->getPrism (oscillator).applyTheme (entry->basePalette, *entry);
        }
        for (const auto panel : { 0, 1 })
            synthPanel->getEnvelopePanel (panel).applyTheme (*entry);
        // The Delta panels also poll the key on their timers; at once here, with everything else.
        synthPanel->getDeltaCore().applyTheme();
        synthPanel->getDeltaRouting().applyTheme();
    }
    if (wavetableTestPanel != nullptr)
    {
        for (int lane = 0; lane < 4; ++lane)
            wavetableTestPanel->getEnvelopePanel (lane).applyTheme (*entry);
        wavetableTestPanel->repaint();
    }
    if (fxPageHost != nullptr && fxPageHost->getFxPage() != nullptr)
        fxPageHost->getFxPage()->applyTheme (*entry);
    if (forgePanel != nullptr)
        forgePanel->applyThemePalette (buildSkinPalette (*entry));
    if (noteDnaPanel != nullptr)
        noteDnaPanel->applyTheme (*entry);
    if (masterReactor != nullptr)
        masterReactor->setThemeKey (activeThemeKey);
    if (presetBrowser != nullptr)
        presetBrowser->applyThemeColours();
    // Stock widgets copy colours from their look when it is set (a combo box hands its text colour
    // to its label); telling them the looks changed makes them take the new theme's.
    contentComponent.sendLookAndFeelChange();
    // Its ground covers every pixel, so the window beneath need not clear what it repaints.
    setOpaque ((customLookAndFeel != nullptr ? customLookAndFeel->getBasePalette() : getThemeRegistry().front().basePalette).background.isOpaque());

    if (persist)
    {
        if (resolved)
        {
            auto& settings = getUiSettingsFile();
            settings.setValue ("uiThemeKey", entry->key);
            settings.saveIfNeeded();
        }
        else
        {
            juce::Logger::writeToLog ("Skipped persisting unavailable theme selection: " + trimmed);
        }
    }

    repaint();
}

void TarnwickAudioProcessorEditor::applyThemeById (ThemeID id)
{
    if (id == ThemeID::legacyBlack)
        id = ThemeID::black;
    juce::String key = "ombrix.black";
    for (const auto& entry : getThemeRegistry())
    {
        if (! entry.overlayOnly && entry.id == id)
        {
            key = entry.key;
            break;
        }
    }
    applyTheme (key, true);
}
