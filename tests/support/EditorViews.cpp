/*
 * Builds the list of named views that editor tests walk through, each a closure that opens one
 * page, overlay or dialog. Opening starts from showPlainSynthPage, which undoes what an earlier
 * view may have left open or switched, and then runs the view's own steps. The closures call the
 * editor's methods directly and pump the message loop where a panel reacts on a timer. Callers
 * invoke show() first, then settleView, and ask for root() last, because the dialog's root exists
 * only after its show().
 */
#include "support/EditorViews.h"

#include "processor/forge/RdnaCoordinator.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "support/GuiHarness.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/editor/onboarding/OnboardingCard.h"
#include "ui/editor/pages/RD_Panel2.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/forge/ForgePanel.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/FxModuleTypes.h"
#include "ui/fx/VavavovuzPanel.h"
#include "ui/korrin/KorrinOverlayPanel.h"
#include "ui/performance/PerformancePageLayout.h"
#include "ui/performance/PerformancePagePanel.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"
#include "ui/sampleeditor/SampleEditorPanel.h"
#include "ui/zovodev/GenesisMediumPanel.h"
#include "ui/zovodev/OmbrixDevIntentPanel.h"

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace OMBRIX::Testing
{
namespace
{
using Sound = std::vector<std::pair<const char*, float>>;

/** Every parameter a view sets; the plain Synth page has each at its default. */
const char* const kViewParameters[] = { "OSC1_ENGINE_TYPE", "OSC2_ENGINE_TYPE", "OSC1_ZEROZIZODA_ENABLE", "OSC2_ZEROZIZODA_ENABLE",
                                        "AMP_MODE_SWITCH", "FILTER_MODE_SWITCH", "MOD1_MODE_SWITCH", "MOD2_MODE_SWITCH",
                                        "LFO1_SYNC", "LFO2_SYNC" };

// Values are in the parameter's own range and are converted to 0..1 for the host call. An id the
// processor does not know is skipped silently. An id used in a Sound must also stand in
// kViewParameters, or its value would stay set in the views shown afterwards.
void setSound (TarnwickAudioProcessor& processor, const Sound& sound)
{
    for (const auto& [id, value] : sound)
        if (auto* parameter = processor.parameters.getParameter (id))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Finds the FX page through its host, recognised by type among the editor's pages. The cast also
// turns a null entry into a miss, so the result is null when no host is present.
Vavavovuz::VavavovuzPanel* fxPageOf (TarnwickAudioProcessorEditor& editor)
{
    for (auto* page : editor.getPages())
        if (auto* host = dynamic_cast<OMBRIX::UI::RD_Panel2*> (page))
            return host->getFxPage();
    return nullptr;
}

// Rebuilds the FX page with exactly the given module types, in order, whatever modules it held
// before. The page has to be shown first, as the wait at the end is for a module that is really on
// screen. A focused index outside the slots, such as -1, ends the work after the layout.
void showFxModules (TarnwickAudioProcessorEditor& editor, std::initializer_list<int> types, int focused)
{
    editor.showPage (3);
    auto* page = fxPageOf (editor);
    if (page == nullptr)
        return;
    // Taking the last module until none is left relies on removeModule shrinking the slot list
    // before it returns.
    while (! page->getSlots().isEmpty())
        page->removeModule (page->getSlots().getLast());
    for (const auto type : types)
        page->addModule (type, 8);
    page->layoutModules (true);
    GuiHarness::pump (100);
    // The index is checked against the slots present after the modules were added, so it counts
    // within the new list.
    if (focused < 0 || focused >= page->getSlots().size())
        return;
    // The focus animation is finished at once rather than waited for, and the slot is then looked
    // up again by index for the visibility wait.
    page->toggleFocus (page->getSlots()[focused]);
    page->finishFocusTransition();
    auto* slot = page->getSlots()[focused];
    GuiHarness::pumpUntil ([slot]
                           { return slot->isShowing(); },
                           3000);
}
} // namespace

// Walks the whole tree below root, depth first, and empties each text editor that sits in one of
// the prompt panels. Other text editors keep their text. Root itself is not tested, only what lies
// below it.
void clearPrompts (juce::Component& root)
{
    // Climbs from the field towards the top of the tree, so a field counts however deeply it is
    // nested, and also when root is itself part of a panel. Reaching a null parent means no prompt
    // panel holds it.
    const auto inPromptPanel = [] (juce::Component* c)
    {
        for (; c != nullptr; c = c->getParentComponent())
            if (dynamic_cast<ombrix::intent::GenesisMediumPanel*> (c) != nullptr || dynamic_cast<ombrix::intent::OmbrixDevIntentPanel*> (c) != nullptr
                || dynamic_cast<ombrix::korrin::KorrinOverlayPanel*> (c) != nullptr)
                return true;
        return false;
    };
    for (auto* child : root.getChildren())
    {
        if (auto* field = dynamic_cast<juce::TextEditor*> (child); field != nullptr && inPromptPanel (field))
            field->setText ({}, true); // told, so a panel that mirrors its session keeps it empty
        clearPrompts (*child);
    }
}

// Closes overlays and modes first, then shows page 0, and resets the sound last. Each optional
// child is checked for null, so an editor built without some of them can be reset too. Whatever a
// new view switches on has to be switched back here, or it shows up in the views after it.
void showPlainSynthPage (TarnwickAudioProcessorEditor& editor)
{
    juce::PopupMenu::dismissAllActiveMenus();
    if (auto* dialog = editor.getSavePresetDialog())
        dialog->exitModalState (0);
    editor.dismissOnboardingCard();
    editor.setHelpMode (false);
    if (auto* browser = editor.getPresetBrowser(); browser != nullptr && browser->isVisible())
    {
        // Waits for the browser to become invisible, since close() may leave it on screen while it
        // fades.
        browser->close();
        GuiHarness::pumpUntil ([browser]
                               { return ! browser->isVisible(); });
    }
    // The panel is closed before the compact setting is cleared, so that the next opening starts
    // from the full-size panel unless its view asks for the compact one.
    editor.closeGenesisPanel();
    editor.setCompactGenesisEnabled (false);
    editor.closeKorrinOverlay();
    // The action used here to put the settings away is the one that the "Genome settings" view
    // uses to open them. The visibility check is therefore needed: without it a reset would open
    // the settings on a page that had them closed.
    if (auto* performance = editor.getPerformancePage(); performance != nullptr && performance->isSettingsOverlayVisible())
        performance->performControlAction (OMBRIX::UI::Performance::openSettings);
    if (auto* forge = editor.getForgePanel())
        forge->setForgeLiveView (false);
    editor.showPage (0);
    // A reference cast throws std::bad_cast when the editor belongs to another kind of processor.
    auto& processor = dynamic_cast<TarnwickAudioProcessor&> (*editor.getAudioProcessor());
    // Both getValue and getDefaultValue are already in 0..1, so no conversion is needed here,
    // unlike in setSound. Parameters at their default are left alone, which spares the listeners
    // needless change messages.
    for (const auto* id : kViewParameters)
        if (auto* parameter = processor.parameters.getParameter (id); parameter != nullptr && parameter->getValue() != parameter->getDefaultValue())
            parameter->setValueNotifyingHost (parameter->getDefaultValue());
}

void settleView (TarnwickAudioProcessorEditor& editor)
{
    GuiHarness::pump (350); // fades, theme changes and the views' timers run their course
    // Passes at once when there is no browser or it is hidden; otherwise it waits for full
    // opacity.
    GuiHarness::pumpUntil ([&editor]
                           {
                               auto* browser = editor.getPresetBrowser();
                               return browser == nullptr || ! browser->isVisible() || browser->getFadeAlpha() >= 1.0f; });
    // Has the same shape as the browser wait: no card means nothing to wait for. The threshold
    // lies just below 1, so the last sliver of the animation need not be reached.
    GuiHarness::pumpUntil ([&editor]
                           {
                               auto* card = editor.getOnboardingCard();
                               return card == nullptr || card->getAppear() >= 0.99f; },
                           3000);
}

// The closures hold plain pointers to the editor and the processor, so both must outlive the
// returned list. The processor should be the editor's own: showPlainSynthPage resets the one it
// gets from the editor, while the sounds are written to the one passed here.
std::vector<EditorView> everyEditorView (TarnwickAudioProcessorEditor& e, TarnwickAudioProcessor& processor)
{
    auto* editor = &e;
    auto* owner = &processor;
    const auto editorRoot = [editor]() -> juce::Component*
    { return editor; };
    const auto view = [editorRoot] (juce::String name, std::function<void()> show) -> EditorView
    { return { std::move (name), std::move (show), editorRoot }; };
    // Copies the sound into the closure, which runs long after this call. An empty sound leaves
    // the Synth page with all view parameters at their defaults.
    const auto onSynth = [editor, owner] (Sound sound)
    {
        return [editor, owner, sound]
        {
            showPlainSynthPage (*editor);
            setSound (*owner, sound);
            GuiHarness::pump (300); // the panels switch their views on their timers
        };
    };
    // Wraps an opening step so that the reset runs before it each time the view is shown, not once
    // when the list is built.
    const auto then = [editor] (std::function<void()> open)
    {
        return [editor, open]
        {
            showPlainSynthPage (*editor);
            open();
        };
    };
    // Both oscillators are selected in either case, because the reset does not touch the
    // coordinator's selection: the plain variant would otherwise inherit the engines of the other
    // one. The live panel is refreshed last, after the selections it has to show. The editor must
    // have a Forge panel.
    const auto forgeLive = [editor, owner] (bool engines)
    {
        return [editor, owner, engines]
        {
            showPlainSynthPage (*editor);
            editor->showPage (5);
            editor->showForgeLiveOscillator (0);
            auto& coordinator = owner->getDiverUrorCoordinator();
            coordinator.selectEngine (owner->parameters.state, 0, engines ? "forge.classic_saw" : "");
            coordinator.selectEngine (owner->parameters.state, 1, engines ? "hme" : "");
            editor->getForgePanel()->setForgeLiveView (true);
            editor->getForgePanel()->getForgeLivePanel()->refreshFromState();
        };
    };
    // Runs the start step, pumps briefly, and only then fetches the card, which start may have
    // just brought up. The number goes straight to goToStep, so 0 is the first step and the tour
    // ends ask for 3 and 4.
    const auto onboarding = [editor] (std::function<void()> start, int steps)
    {
        return [editor, start, steps]
        {
            showPlainSynthPage (*editor);
            start();
            GuiHarness::pump (50);
            if (auto* card = editor->getOnboardingCard())
                card->goToStep (steps);
        };
    };

    std::vector<EditorView> views = {
        view ("Synth", onSynth ({})),
        view ("Synth VA", onSynth ({ { "OSC1_ENGINE_TYPE", 0.0f }, { "OSC2_ENGINE_TYPE", 0.0f } })),
        view ("Synth sample", onSynth ({ { "OSC1_ENGINE_TYPE", 2.0f }, { "OSC2_ENGINE_TYPE", 2.0f } })),
        view ("Synth grains", onSynth ({ { "OSC1_ENGINE_TYPE", 2.0f }, { "OSC2_ENGINE_TYPE", 2.0f }, { "OSC1_ZEROZIZODA_ENABLE", 1.0f }, { "OSC2_ZEROZIZODA_ENABLE", 1.0f } })),
        view ("Synth other envelopes", onSynth ({ { "AMP_MODE_SWITCH", 0.0f }, { "FILTER_MODE_SWITCH", 0.0f }, { "MOD1_MODE_SWITCH", 1.0f }, { "MOD2_MODE_SWITCH", 1.0f } })),
        view ("Synth synced LFOs", onSynth ({ { "LFO1_SYNC", 1.0f }, { "LFO2_SYNC", 1.0f } })),
        view ("Help mode", then ([editor]
                                 { editor->setHelpMode (true); })),
        view ("Help", then ([editor]
                            {
                                // Help mode is switched on before the help text is opened at the
                                // panel's first help button; the reset turns the mode off again.
                                editor->setHelpMode (true);
                                editor->showHelp ("help.synth", editor->getSynthPanel()->getHelpButton (0), {}); })),
        view ("Filter", then ([editor]
                              { editor->showFilterPage(); })),
        view ("Matrix", then ([editor]
                              { editor->showPage (1); })),
        view ("Arp", then ([editor]
                           { editor->showPage (2); })),
        view ("FX", then ([editor]
                          { showFxModules (*editor, {}, -1); })),
        view ("FX modules", then ([editor]
                                  { showFxModules (*editor, { 0, 1, 2, 3, 4, 5, 6, 7 }, -1); })),
        view ("FX more modules", then ([editor]
                                       { showFxModules (*editor, { 8, 9, Vavavovuz::kOmbrixEqModuleType }, -1); })),
        view ("Global", then ([editor]
                              { editor->showPage (4); })),
        view ("Forge", then ([editor]
                             { editor->showPage (5); })),
        view ("Forge live", forgeLive (false)),
        view ("Forge live engines", forgeLive (true)),
        view ("Note DNA", then ([editor]
                                { editor->showPage (6); })),
        view ("Sample editor A", then ([editor]
                                       { editor->showSampleEditor (1); })),
        view ("Sample editor B", then ([editor]
                                       { editor->showSampleEditor (2); })),
        view ("Genome", then ([editor]
                              { editor->showPerformancePage(); })),
        view ("Genome settings", then ([editor]
                                       {
                                           editor->showPerformancePage();
                                           editor->getPerformancePage()->performControlAction (OMBRIX::UI::Performance::openSettings); })),
        view ("KORRIN", then ([editor]
                              {
                                  editor->openKorrinOverlay();
                                  clearPrompts (*editor); })),
        // Each opening of a Zovodev panel shows the next starter prompt, scrolled as its caret left it:
        // the views read the panels with their prompts empty.
        view ("Zovodev", then ([editor]
                               {
                                   editor->openGenesisPanel();
                                   clearPrompts (*editor); })),
        view ("Zovodev compact", then ([editor]
                                       {
                                           // The compact setting must be in place before the panel
                                           // opens, since the same opening call serves both sizes.
                                           editor->setCompactGenesisEnabled (true);
                                           editor->openGenesisPanel();
                                           clearPrompts (*editor); })),
        view ("Browser", then ([editor]
                               { editor->getPresetBrowser()->show(); })),
        view ("Welcome card", onboarding ([editor]
                                          {
                                              // The card comes up only while onboarding is on; the fixture keeps it off.
                                              getUiSettingsFile().setValue ("onboarding.enabled.v1", true);
                                              editor->showWelcomeCard();
                                              getUiSettingsFile().setValue ("onboarding.enabled.v1", false); },
                                          0)),
        view ("Synth tour", onboarding ([editor]
                                        { editor->startSynthTour (true); },
                                        0)),
        view ("Synth tour end", onboarding ([editor]
                                            { editor->startSynthTour (true); },
                                            3)),
        view ("Forge tour", onboarding ([editor]
                                        {
                                            // The Forge page is brought up before its tour starts,
                                            // as the reset has just left the editor on the Synth
                                            // page.
                                            editor->showPage (5);
                                            editor->startForgeTour (true); },
                                        0)),
        view ("Forge tour end", onboarding ([editor]
                                            {
                                                editor->showPage (5);
                                                editor->startForgeTour (true); },
                                            4)),
        { "Save dialog", then ([editor]
                               { editor->showSavePresetDialog(); }),
          [editor]() -> juce::Component*
          { return editor->getSavePresetDialog(); } },
    };
    return views;
}
} // namespace OMBRIX::Testing
