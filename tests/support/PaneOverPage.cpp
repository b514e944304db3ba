#include "support/PaneOverPage.h"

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
    page.paintEntireComponent (g, true);
    return picture;
}

juce::Image PaneOverPage::straight()
{
    auto picture = page.picture.createCopy();
    juce::Graphics g (picture);
    g.reduceClipRegion (pane.getBounds());
    g.setOrigin (pane.getPosition());
    pane.paintEntireComponent (g, false);
    return picture;
}
} // namespace OMBRIX::Testing
