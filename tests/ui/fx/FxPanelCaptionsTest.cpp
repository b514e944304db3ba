// Every caption of every FX module panel reads whole in the bay: in the
// compact slot at the heights the bay gives it, and focused.
#include "FxPanelTestFixture.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/FxModuleTypes.h"
#include "ui/fx/VavavovuzFXModuleBase.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::Testing;
using namespace Vavavovuz;

using FxPanelCaptions = FxPanelTest;

/** The visible labels under component whose text its look would cut, with why. */
juce::StringArray cutLabels (juce::Component& component)
{
    juce::StringArray cut;
    std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
    {
        // A combo box's own label is drawn by the box's look, not as a caption.
        if (auto* label = dynamic_cast<juce::Label*> (&c); label != nullptr && label->getText().isNotEmpty()
                                                           && dynamic_cast<juce::ComboBox*> (label->getParentComponent()) == nullptr
                                                           && ! label->getLocalBounds().isEmpty())
        {
            auto& look = label->getLookAndFeel();
            const auto font = look.getLabelFont (*label);
            const auto area = look.getLabelBorderSize (*label).subtractedFrom (label->getLocalBounds());
            const auto scale = label->getMinimumHorizontalScale() > 0.0f ? label->getMinimumHorizontalScale() : 1.0f;
            const auto needed = font.getStringWidthFloat (label->getText()) * scale;
            if (needed > (float) area.getWidth())
                cut.add ("\"" + label->getText() + "\" needs " + juce::String (needed, 1) + " px of " + juce::String (area.getWidth()));
        }
        for (auto* child : c.getChildren())
            if (child->isVisible())
                visit (*child);
    };
    visit (component);
    return cut;
}
} // namespace

TEST_F (FxPanelCaptions, EveryCaptionReadsWholeCompactAndFocused)
{
    for (int uiType = 0; uiType <= kOmbrixEqModuleType; ++uiType)
    {
        FXModuleComponent slot (context(), &processor->getFxRack(), 0, uiType, "x");
        if (slot.getPanel() == nullptr)
            continue;
        slot.setLookAndFeel (&editor->getLookAndFeel());
        editor->addAndMakeVisible (slot);
        for (const auto expanded : { false, true })
            for (const auto size : expanded ? std::vector<juce::Point<int>> { { 839, 512 } } : std::vector<juce::Point<int>> { { 220, 220 }, { 220, 320 } })
            {
                slot.setSize (size.x, size.y);
                slot.getPanel()->setExpanded (expanded);
                const auto cut = cutLabels (slot);
                EXPECT_TRUE (cut.isEmpty()) << "type " << uiType << (expanded ? " focused " : " compact ") << size.x << "x" << size.y << ": "
                                            << cut.joinIntoString ("; ");
            }
        editor->removeChildComponent (&slot);
        slot.setLookAndFeel (nullptr);
    }
}
