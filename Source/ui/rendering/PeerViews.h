/*
    PeerViews: the live views of one kind, so that a view can lay a picture
    a peer drew for the same look at the same moment rather than draw it
    again (the Synth page's two oscillators show the same hexagon, at the
    same size, on one clock). A view holds one for as long as it lives;
    the list is shared by every view of the kind. Message thread only.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <vector>

namespace OMBRIX::UI
{
template <typename View>
class PeerViews
{
public:
    explicit PeerViews (const View& self) : view (self) { list->views.push_back (&view); }
    ~PeerViews()
    {
        auto& views = list->views;
        views.erase (std::remove (views.begin(), views.end(), &view), views.end());
    }

    /** The first peer (any view of the kind but this one) for which matches is true, or null. */
    template <typename Predicate>
    const View* find (Predicate&& matches) const
    {
        for (const auto* peer : list->views)
            if (peer != &view && matches (*peer))
                return peer;
        return nullptr;
    }

private:
    struct List
    {
        std::vector<const View*> views;
    };
    const View& view;
    juce::SharedResourcePointer<List> list;

    JUCE_DECLARE_NON_COPYABLE (PeerViews)
};
} // namespace OMBRIX::UI
