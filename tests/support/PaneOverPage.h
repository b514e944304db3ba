/*
    PaneOverPage: a pane floating over a page, as the editor shows one over
    views that animate: the page shows a picture a test changes as a frame
    beneath would (repainting the page, never the pane), and the pane lies
    over it at its place. The scene is painted the two ways the pane can
    reach the screen: as the window paints the page, through whatever
    cached image the pane keeps, and with the pane drawn straight over the
    picture, so a test can hold the one against the other, step by step
    through the changes of the pane's own.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>
#include <vector>

namespace OMBRIX::Testing
{
class PaneOverPage
{
public:
    /** Puts the pane over a page of `pageSize` with its top-left at `at`; the pane is handed back on destruction. */
    PaneOverPage (juce::Component& pane, juce::Rectangle<int> pageSize, juce::Point<int> at);
    ~PaneOverPage();

    /** The page (and the pane over it), to show on the desktop. */
    juce::Component& getPage() noexcept { return page; }

    /** What the page shows under the pane from now on; the page repaints as a moving view beneath would. */
    void showPicture (const juce::Image& picture);

    /** The page painted as the window paints it: the pane laid through its cached image, if it keeps one. */
    juce::Image laid();
    /** The page's picture with the pane drawn straight over it, children and all. */
    juce::Image straight();

    /** A change of the pane's own (or of the page beneath), and its name in a failure. */
    using Step = std::pair<const char*, std::function<void()>>;
    /** Takes the steps in turn, each followed by a short pump of the message loop, and expects the
        page as the window paints it to show each step (to differ from what it showed before it) and
        to lie at most `levels` apart from the pane drawn straight, in any pixel's channel. */
    void expectEveryStepLaidAsDrawn (const std::vector<Step>& steps, int levels);

    /** Gives the field within the pane the keyboard focus, the page's window asking for the
        display's focus again while another test's window on the shared display takes it; false
        after 3 s without it. */
    bool focus (juce::Component& field);

private:
    struct Page : juce::Component
    {
        void paint (juce::Graphics& g) override { g.drawImageAt (picture, 0, 0); }
        juce::Image picture;
    };

    juce::Component& pane;
    Page page;

    JUCE_DECLARE_NON_COPYABLE (PaneOverPage)
};
} // namespace OMBRIX::Testing
