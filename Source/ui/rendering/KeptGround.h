/*
    KeptGround: what the window shows beneath a view that leaves some of its
    pixels clear, kept as an opaque image, so that the view lays it first,
    paints every pixel itself and is opaque: its frames no longer paint the
    parents and the views behind it. The ground is what those paint in the
    view's bounds: the nearest opaque ancestor, the ancestors between it and
    the view, and the views behind each of them, drawn in the order and the
    way the window draws them.

    It is taken anew when the view or an ancestor moved or changed size, when
    the views behind changed, or when the owner says the looks beneath changed
    (a theme). A view behind it other than a group's frame (a display fading
    out under it) may change at any time: while one shows, no ground is kept
    and the view is not opaque, as it would be without one. Away from a pixel scale of 1 what lies beneath is painted straight
    into the view's paint, as the window would paint it. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace OMBRIX::UI
{
class KeptGround : private juce::ComponentListener
{
public:
    explicit KeptGround (juce::Component& owner);
    ~KeptGround() override;

    /** Call first in the owner's paint: lays what lies beneath over g's clip and keeps the owner
        opaque while a ground can be kept. */
    void lay (juce::Graphics& g);
    /** The same, but where the ground is kept (the owner opaque, at a pixel scale of 1) it is handed
        back unlaid, as large as the owner, for the owner to lay it or cover it with what it holds
        over it; an invalid image where there is none to lay or it was painted into g. */
    const juce::Image& take (juce::Graphics& g);
    /** The looks of what lies beneath changed (a theme): the ground is taken anew at the next lay. */
    void invalidate() noexcept { placeKey.clear(); }

    /** Off, no ground is kept and the owner is not opaque: the window paints what lies beneath. */
    bool keeps = true;
    /** How many times the ground has been taken into its image. */
    int getTakings() const noexcept { return takings; }

private:
    /** Makes the owner opaque where a ground can be kept, so that its first paint there lays one. */
    void followPlace();
    void componentMovedOrResized (juce::Component&, bool, bool) override { followPlace(); }
    void componentVisibilityChanged (juce::Component&) override { followPlace(); }
    void componentParentHierarchyChanged (juce::Component&) override { followPlace(); }

    /** The components from the owner up to the nearest opaque ancestor, and what of them the ground
        depends on; false where no ground can be kept (no opaque ancestor, a turned or faded one). */
    bool findPlace (bool& steady);
    /** Paints what lies beneath the owner into g, in the owner's coordinates. */
    void paintBeneath (juce::Graphics& g) const;

    juce::Component& owner;
    std::vector<juce::Component*> chain; ///< the owner, its parent, ..., the nearest opaque ancestor
    std::vector<juce::int64> place;      ///< what the ground was found to depend on at the latest lay
    std::vector<juce::int64> placeKey;   ///< and what the kept image was taken for
    juce::Image image;
    int takings = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeptGround)
};
} // namespace OMBRIX::UI
