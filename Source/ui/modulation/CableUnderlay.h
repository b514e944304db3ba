/*
    CableUnderlay: what a component paints where the living cables lie over
    it, kept so that a repaint the cables alone ask for lays it back instead
    of painting the whole stack of components beneath each cable again. It
    watches every repaint through the parent, its own and its children's:
    any repaint but the cables' drops what is kept there, and the next paint
    of that area paints it as always and keeps the result.

    What the content paints is kept in an image of its own (drawn through
    Graphics, clear where the content lets its parent show) and laid over
    the parent's own paint of the area. At a pixel scale other than one the
    content paints as it would without the underlay. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace OMBRIX::UI
{
class CableUnderlay
{
public:
    /** Watches `parent` and keeps what `content`, one of its children, paints. The two components
        own the returned underlay with the caller; it does nothing once either is gone. */
    static std::shared_ptr<CableUnderlay> install (juce::Component& parent, juce::Component& content);

    /** Repaints the areas (in target's coordinates) for the cables alone, and keeps what the
        content paints beneath `cables`, the area all the cables cover now (target's coordinates too). */
    void repaintForCables (juce::Component& target, const juce::RectangleList<int>& areas,
                           const juce::RectangleList<int>& cables);

    /** Where kept pixels would be laid back now (the content's coordinates). */
    const juce::RectangleList<int>& getKeptArea() const noexcept { return valid; }

private:
    class ParentWatch;
    class ContentImage;

    CableUnderlay (juce::Component& parent, juce::Component& content);

    void drop (juce::Rectangle<int> areaInParent);
    void dropAll();
    void paintContent (juce::Graphics& g);
    void paintUnkept (juce::Graphics& g);

    juce::Component::SafePointer<juce::Component> parent, content;
    const juce::CachedComponentImage* watch = nullptr; ///< the parent's, while it is ours
    juce::Image pixels;                                ///< the content's size, clear where it paints nothing
    juce::RectangleList<int> wanted;                   ///< beneath the cables (the content's coordinates)
    juce::RectangleList<int> valid;                    ///< kept and not repainted since (within wanted)
    juce::RectangleList<int> dropped;                  ///< repaints asked for while the content paints
    juce::RectangleList<int> changed;                  ///< repainted since the last paint of the area
    bool cablesRepainting = false, painting = false;

    JUCE_DECLARE_NON_COPYABLE (CableUnderlay)
};
} // namespace OMBRIX::UI
