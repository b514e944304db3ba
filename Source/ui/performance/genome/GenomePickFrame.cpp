/*
 * Projects the midpoint of each semantic rung through the same camera matrices that it stores in
 * the frame, and records where it landed and how far around it a pick may reach. The semantic
 * rungs are a run inside the mesh's full rung sequence, so a start offset links the two
 * numberings. Rungs that cannot be sampled or projected are skipped, so a position in the entry
 * list is not a rung index and the label is what identifies an entry.
 */
#include "ui/performance/genome/GenomePickFrame.h"

#include "ui/performance/genome/GenomeTubes.h"

namespace OMBRIX::UI::Genome
{
namespace
{
constexpr float kSmallestW = 0.00001f;
} // namespace

std::shared_ptr<const GenomePickFrame> buildPickFrame (const GenomePickSources& sources)
{
    const auto camera = computeCameraMatrices (sources.pose, sources.viewportWidth, sources.viewportHeight);
    auto frame = std::make_shared<GenomePickFrame>();
    frame->sourceToken = sources.sourceToken;
    frame->sequence = sources.sequence;
    frame->viewportWidth = sources.viewportWidth;
    frame->viewportHeight = sources.viewportHeight;
    frame->modelView = camera.modelView;
    frame->projection = camera.projection;
    frame->modelViewProjection = camera.modelViewProjection;
    frame->entries.reserve (sources.semanticRungs.size());

    const auto total = genomeRungCount (sources.settings);
    const auto start = semanticRungStart (total, sources.semanticRungCount);
    const auto width = (float) sources.viewportWidth, height = (float) sources.viewportHeight;
    const auto outer = 5.85f * sources.settings.rungRadius;
    // The offset above comes from the declared count, while the second bound keeps the index
    // inside the vector if it holds fewer rungs.
    for (int i = 0; i < sources.semanticRungCount && i < (int) sources.semanticRungs.size(); ++i)
    {
        const auto rung = genomeRungSample (sources.mesh, sources.settings, start + i);
        if (! rung.valid)
            continue;
        const auto& m = rung.midpoint;
        const auto clip = transformPoint (camera.modelViewProjection, m.x, m.y, m.z);
        // Both divisions below are by w, so a value near zero would give infinite or huge pixel
        // positions.
        if (std::abs (clip[3]) <= kSmallestW)
            continue;
        const auto ndcX = clip[0] / clip[3], ndcY = clip[1] / clip[3];
        // Y is flipped because pixels count down from the top: in an 800 by 600 viewport, NDC
        // (0.5, 0.5) becomes (600, 150).
        const auto screenX = (ndcX * 0.5f + 0.5f) * width, screenY = (0.5f - ndcY * 0.5f) * height;

        // Stays in force when the offset point below does not project.
        auto pickRadius = 16.0f;
        const auto offset = m + rung.normal * outer;
        if (const auto offsetClip = transformPoint (camera.modelViewProjection, offset.x, offset.y, offset.z); std::abs (offsetClip[3]) > kSmallestW)
        {
            const auto dx = (offsetClip[0] / offsetClip[3] * 0.5f + 0.5f) * width - screenX;
            const auto dy = (0.5f - offsetClip[1] / offsetClip[3] * 0.5f) * height - screenY;
            pickRadius = pickRadiusForDistance (std::sqrt (dx * dx + dy * dy));
        }

        GenomePickEntry entry;
        entry.label = sources.semanticRungs[(size_t) i].id;
        entry.midpoint = m;
        entry.axis = rung.axis;
        entry.innerRadius = 4.15f * sources.settings.rungRadius;
        entry.outerRadius = outer;
        entry.screenX = screenX;
        entry.screenY = screenY;
        entry.pickRadius = pickRadius;
        entry.depth = -transformPoint (camera.modelView, m.x, m.y, m.z)[2];
        frame->entries.push_back (std::move (entry));
    }
    if (frame->entries.empty())
        return nullptr;
    return frame;
}
} // namespace OMBRIX::UI::Genome
