/*
 * Paints one scene in two ways and compares the pixels. A change to the pane or picture is pumped
 * through the message loop, then laid() paints from the page down and straight() calls the pane's
 * own painting over a copy of the picture. The step check needs both: the first must differ from
 * its previous result and stay close to the second.
 */
#include "support/PaneOverPage.h"

#include "support/GuiHarness.h"
#include "support/ImageDifference.h"

#include <gtest/gtest.h>

namespace OMBRIX::Testing
{
PaneOverPage::PaneOverPage (juce::Component& p, juce::Rectangle<int> pageSize, juce::Point<int> at) : pane (p)
{
    page.setOpaque (true);
    page.setSize (pageSize.getWidth(), pageSize.getHeight());
    page.picture = juce::Image (juce::Image::RGB, page.getWidth(), page.getHeight(), true);
    pane.setTopLeftPosition (at);
    page.addAndMakeVisible (pane);
}

PaneOverPage::~PaneOverPage()
{
    // The pane belongs to the caller and outlives the page, so it is only detached.
    page.removeChildComponent (&pane);
}

void PaneOverPage::showPicture (const juce::Image& picture)
{
    page.picture = picture;
    page.repaint();
}

juce::Image PaneOverPage::laid()
{
    juce::Image picture (page.picture.getFormat(), page.getWidth(), page.getHeight(), true);
    juce::Graphics g (picture);
    // Painting starts at the page because JUCE consults a child's cached image only when its
    // parent paints it.
    page.paintEntireComponent (g, true);
    return picture;
}

juce::Image PaneOverPage::straight()
{
    // Images share their pixels when assigned; without the copy the pane would be drawn into the
    // page's own picture.
    auto picture = page.picture.createCopy();
    juce::Graphics g (picture);
    // The clip is in page coordinates, so it must be set before the origin moves to the pane.
    g.reduceClipRegion (pane.getBounds());
    g.setOrigin (pane.getPosition());
    pane.paintEntireComponent (g, false);
    return picture;
}

void PaneOverPage::expectEveryStepLaidAsDrawn (const std::vector<Step>& steps, int levels)
{
    auto last = laid();
    for (const auto& [step, act] : steps)
    {
        act();
        GuiHarness::pump (60);
        const auto shown = laid();
        EXPECT_GT (compareImages (last, shown).differing, 0) << step << " changed nothing in the picture";
        const auto d = compareImages (straight(), shown);
        EXPECT_LE (d.largest, levels) << step << ": " << d.describe();
        // Each step is measured against the one before it, not against the starting picture.
        last = shown;
    }
}

bool PaneOverPage::focus (juce::Component& field)
{
    return GuiHarness::pumpUntil ([&]
                                  {
                                      if (! field.hasKeyboardFocus (true) && GuiHarness::takeFocus (page))
                                          field.grabKeyboardFocus();
                                      return field.hasKeyboardFocus (true); },
                                  3000);
}
} // namespace OMBRIX::Testing
