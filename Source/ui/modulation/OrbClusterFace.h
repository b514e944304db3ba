/*
    OrbClusterFace: the middle band of an orb cluster's panel, between the
    rounded corners, as a child beneath the orbs. It is opaque, and shown
    only where the panel's surface is, so a repaint of the motif stops at
    the cluster instead of painting the editor, the page and its dots
    beneath as well. The face paints what the cluster paints there (the
    panel's fill, its title, the motif and the scroll thumb) and takes no
    mouse events: the cluster handles them. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class OrbCluster;

class OrbClusterFace : public juce::Component
{
public:
    explicit OrbClusterFace (OrbCluster& owner);

    void paint (juce::Graphics& g) override;

private:
    OrbCluster& cluster;

    JUCE_DECLARE_NON_COPYABLE (OrbClusterFace)
};
} // namespace OMBRIX::UI
