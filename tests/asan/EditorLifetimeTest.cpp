// Editor lifetime under AddressSanitizer: two processors, each opening and
// closing its editor a hundred times on the desktop, now and then with a
// floating Zovodev window or an open popup menu at the moment it closes.
// Nothing may leak, be used after it is freed, or stay on the screen.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "support/GuiHarness.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"

#include <memory>

namespace
{
using OMBRIX::Testing::GuiHarness;

TEST (EditorLifetime, AHundredOpenCloseCyclesOnTwoProcessors)
{
    getUiSettingsFile().clear();
    // The first-run card's lifetime has a test of its own; here its veil would only make every
    // frame of every cycle a full repaint.
    getUiSettingsFile().setValue ("onboarding.enabled.v1", false);
    auto first = std::make_unique<TarnwickAudioProcessor>();
    auto second = std::make_unique<TarnwickAudioProcessor>();
    GuiHarness gui;
    const auto windowsBefore = GuiHarness::desktopWindows().size();
    const auto holdersBefore = OMBRIX::UI::ScopedCanonicalMenuLook::getNumHolders();

    for (int cycle = 0; cycle < 100; ++cycle)
    {
        std::unique_ptr<juce::AudioProcessorEditor> a (first->createEditorIfNeeded());
        std::unique_ptr<juce::AudioProcessorEditor> b (second->createEditorIfNeeded());
        ASSERT_NE (a, nullptr);
        ASSERT_NE (b, nullptr);
        gui.show (*a, { 20, 20 });
        gui.show (*b, { 80, 80 });

        auto& editorA = dynamic_cast<TarnwickAudioProcessorEditor&> (*a);
        auto& editorB = dynamic_cast<TarnwickAudioProcessorEditor&> (*b);
        editorA.showPage (cycle % 9);
        editorB.applyTheme (cycle % 2 == 0 ? "ombrix.albino" : "ombrix.cobalt", false);
        if (cycle % 3 == 0)
        {
            editorA.showPerformancePage();
            editorA.openGenesisPanel(); // floats as a window of its own over the performance page
        }
        else if (cycle % 3 == 1)
        {
            juce::PopupMenu menu;
            menu.addItem (1, "One");
            menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (b.get()),
                                [safe = juce::Component::SafePointer<juce::Component> (b.get())] (int)
                                {
                                    if (safe != nullptr)
                                        safe->repaint();
                                });
        }
        editorB.toggleMacroPanel();
        GuiHarness::pump (10);

        if (cycle % 2 == 0)
        {
            a.reset();
            b.reset();
        }
        else
        {
            b.reset();
            a.reset();
        }
        GuiHarness::pump (5);
    }
    GuiHarness::pump (50);
    EXPECT_EQ (GuiHarness::desktopWindows().size(), windowsBefore);
    EXPECT_EQ (OMBRIX::UI::ScopedCanonicalMenuLook::getNumHolders(), holdersBefore);
    second.reset();
    first.reset();
    getUiSettingsFile().clear();
}
} // namespace
