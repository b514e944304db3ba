// Which rung of the genome lies under the pointer, found in the renderer's latest pick frame (made
// with the camera the shaders used), and the readout that names it.
#include "ui/performance/PerformancePagePanel.h"

#include "ui/controls/OmbrixNativeReadoutOverlay.h"
#include "ui/performance/GenomeMapOverlay.h"
#include "ui/performance/GenomeReadoutTexts.h"

#include <cmath>
#include <limits>

namespace OMBRIX::UI
{
using namespace Performance;

// The page's pointer test and snipeAnchor both go through this gate, so whoever gets a frame may
// divide by its viewport and walk its entries without testing them again. Null means nothing can
// be picked for now, and the returned shared pointer keeps the frame alive while the caller works
// on it.
std::shared_ptr<const Genome::GenomePickFrame> PerformancePagePanel::currentPickFrame() const
{
    auto frame = renderer->latestPickFrame();
    // A frame of an older genome names rungs that may have moved or gone.
    if (frame == nullptr || frame->kind != 1 || frame->viewportWidth <= 0 || frame->viewportHeight <= 0 || frame->entries.empty()
        || ! genome.isBuilt() || frame->sourceToken != genome.getSnapshot().generation)
        return {};
    return frame;
}

// Casts a ray from the camera through the pointer in view space, tests it against a sphere around
// each rung and keeps the nearest. hit is written only when a rung passes every test, so on false
// it holds what the caller put there.
bool PerformancePagePanel::pickEntryAt (juce::Point<float> position, Genome::GenomePickEntry& hit) const
{
    const auto frame = currentPickFrame();
    if (frame == nullptr)
        return false;
    const auto vw = (float) frame->viewportWidth, vh = (float) frame->viewportHeight;
    // Page units become the frame's viewport pixels: on a page 800 wide with a 1600 pixel
    // viewport, x = 200 becomes 400.
    const auto px = vw * position.x / (float) std::max (getWidth(), 1);
    const auto py = vh * position.y / (float) std::max (getHeight(), 1);
    const auto& p = frame->projection;
    // Both terms are divisors in the next step, so a degenerate projection ends the pick here.
    if (std::abs (p[0]) <= 1.0e-6f || std::abs (p[5]) <= 1.0e-6f)
        return false;

    // Pixels become -1..1, with y flipped because rows count downwards, and dividing by the
    // projection's scale gives the ray on the plane z = -1. Pixel 400 of 1600 gives -0.5, and with
    // p[0] = 2 dx is -0.25.
    float dx = (2.0f * px / vw - 1.0f) / p[0], dy = (1.0f - 2.0f * py / vh) / p[5], dz = -1.0f;
    // The sphere test below leaves out the squared length of the direction, which holds only for a
    // unit vector.
    if (const auto length = std::sqrt (dx * dx + dy * dy + dz * dz); length > 1.0e-6f)
    {
        dx /= length;
        dy /= length;
        dz /= length;
    }
    else
    {
        dx = dy = 0.0f;
        dz = -1.0f;
    }
    const auto& mv = frame->modelView;
    // Radii are in the genome's units but centres are moved into view space, so the length of the
    // matrix's first column scales them to match. This takes the scale to be the same on every
    // axis.
    const auto scale = std::max (std::sqrt (mv[0] * mv[0] + mv[1] * mv[1] + mv[2] * mv[2]), 1.0e-4f);

    float nearest = std::numeric_limits<float>::max();
    bool found = false;
    for (const auto& entry : frame->entries)
    {
        const auto c = Genome::transformPoint (mv, entry.midpoint.x, entry.midpoint.y, entry.midpoint.z, 1.0f);
        const auto r = std::max (entry.outerRadius, 0.01f) * scale;
        // b is how far along the ray the centre lies and disc is the squared radius minus the
        // squared miss distance. A centre at (0, 0, -5) with r = 1, met head on, gives b = 5, disc
        // = 1 and a near hit at 4.
        const auto b = dx * c[0] + dy * c[1] + dz * c[2];
        const auto disc = b * b - (c[0] * c[0] + c[1] * c[1] + c[2] * c[2] - r * r);
        if (disc < 0.0f)
            continue;
        auto distance = b - std::sqrt (disc);
        // A negative near hit means the camera is inside the sphere, so the exit point counts; if
        // that is negative too, the sphere lies behind the camera.
        if (distance < 0.0f)
            distance = b + std::sqrt (disc);
        if (distance < 0.0f)
            continue;
        // The sphere alone would let a far rung behind the pointer win over the one drawn there.
        if (std::hypot (entry.screenX - px, entry.screenY - py) > std::max (1.45f * entry.pickRadius, 10.0f))
            continue;
        if (distance < nearest)
        {
            nearest = distance;
            hit = entry;
            found = true;
        }
    }
    return found;
}

// True means a rung lies under the pointer, even when showEntryReadout then declines to show its
// text.
bool PerformancePagePanel::updateHover (juce::Point<float> position)
{
    if (! sceneEnabled() || ! settings.semanticSurfaceVisible || getWidth() <= 0 || getHeight() <= 0)
    {
        dismissReadout();
        return false;
    }
    // A built genome is only refreshed and an unbuilt one is primed, but one that has failed is
    // not tried again on each pointer move.
    const bool ready = genome.isBuilt() ? genome.refreshStructure() : (! genome.hasFailed() && genome.prime());
    if (! ready)
    {
        resetScene();
        dismissReadout();
        clearPickState();
        return false;
    }
    validateEditTarget();
    refreshHeldTarget();
    ensureFocus (! (focus.index >= 0 && camera.followsFocus()));
    // If the refresh changed the generation, currentPickFrame refuses frames of the old one, so
    // the renderer must be given this snapshot before picks can succeed again.
    renderer->setSemanticList (genome.getSnapshot(), settings.semanticSurfaceVisible);

    Genome::GenomePickEntry hit;
    if (! pickEntryAt (position, hit))
    {
        dismissReadout();
        return false;
    }
    readoutAnchor = position;
    showEntryReadout (hit, position, 0, false);
    return true;
}

void PerformancePagePanel::showEntryReadout (const Genome::GenomePickEntry& picked, juce::Point<float> anchor, int mode, bool force)
{
    const auto* entry = genome.findEntry (picked.label);
    const auto* sample = genome.findSample (picked.label);
    if (camera.isSnipeActive() || entry == nullptr || sample == nullptr)
    {
        dismissReadout();
        return;
    }
    const auto texts = genomeReadoutTexts (*entry, *sample, sources.parameters.getParameter (entry->paramId));
    if (readoutOverlay == nullptr)
        readoutOverlay = std::make_unique<OmbrixNativeReadoutOverlay>();
    const auto kind = mode == 1 ? 2 : (mode == 2 ? 4 : 0);
    // Must be worked out before the next two lines overwrite the state it compares with: a hidden
    // readout or a different rung forces the overlay to update.
    force = force || ! readoutShown || readoutEntryId != picked.label;
    readoutShown = true;
    readoutEntryId = picked.label;
    readoutOverlay->show (this, this, anchor, { anchor.x - 22, anchor.y - 22, 44, 44 }, entry->display, texts.value, texts.range,
                          entry->region.isNotEmpty() ? entry->region : entry->controlType,
                          toColour (Genome::regionColour (entry->region)).getARGB(), false, kind, force);
}
} // namespace OMBRIX::UI
