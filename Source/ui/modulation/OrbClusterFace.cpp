/*
 * Paints by handing the context, moved back to the cluster's origin, to the cluster's own painting
 * code.
 */
#include "ui/modulation/OrbClusterFace.h"

#include "ui/modulation/OrbCluster.h"

namespace OMBRIX::UI
{
OrbClusterFace::OrbClusterFace (OrbCluster& owner) : cluster (owner)
{
    setInterceptsMouseClicks (false, false);
}

void OrbClusterFace::paint (juce::Graphics& g)
{
    g.setOrigin (-getPosition());
    cluster.paintBeneathOrbs (g, true);
}
} // namespace OMBRIX::UI
