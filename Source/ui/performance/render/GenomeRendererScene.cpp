// The classic scene pass of GenomeRenderer and the wavetable preview it can
// trace: intake of the page's preview frames and their atlas textures.
#include "ui/performance/render/GenomeProgramBuild.h"
#include "ui/performance/render/GenomeRenderer.h"
#include "ui/performance/render/GenomeRendererReadOuts.h"

namespace OMBRIX::UI::Genome
{
using namespace juce::gl;

namespace
{
// Both counts are tested for being positive before the casts to size_t, since a negative int would
// turn into a huge unsigned value. The product must match the array exactly: 64 frames of 2048
// samples need 131072 floats. The texture upload reads that many floats from the raw pointer, so a
// shorter array would be read past its end.
bool isWellFormed (const WavetablePreviewFrame& frame) noexcept
{
    return frame.frameCount > 0 && frame.samplesPerFrame > 0
           && frame.samples.size() == (size_t) frame.frameCount * (size_t) frame.samplesPerFrame;
}

// Compares identity and shape only, not the samples themselves. A match is what lets a header-only
// frame take over the arrays of the current one, so a field that changes what the arrays mean
// belongs in this test.
bool sameTable (const WavetablePreviewFrame& a, const WavetablePreviewFrame& b) noexcept
{
    return a.revision == b.revision && a.sourceRevision == b.sourceRevision && a.frameRevision == b.frameRevision && a.oscillator == b.oscillator
           && a.frameCount == b.frameCount && a.samplesPerFrame == b.samplesPerFrame && a.sourceKind == b.sourceKind;
}

// The values are given by position, so their order must follow the field order of
// GenomePreviewSummary. No arrays are copied, which keeps the locked copy in takePreviewFrame()
// small.
GenomePreviewSummary summaryOf (const WavetablePreviewFrame& frame) noexcept
{
    return { frame.present, frame.realSource, frame.frameCount, frame.samplesPerFrame, frame.structureClass, frame.activeFrame, frame.confidence };
}
} // namespace

// Takes the waiting frame, if there is one, and merges or replaces currentPreview with it.
// atlasState tells the later steps where the textures stand: 0 is nothing usable, 1 is uploaded
// and 2 is a new table waiting for upload. No GL call is made here; uploadAtlasTextures() does
// that work.
void GenomeRenderer::takePreviewFrame()
{
    GenomePreviewSummary summary;
    {
        const std::lock_guard<std::mutex> lock (previewMutex);
        if (! pendingPreview.has_value())
            return;
        auto pending = std::move (*pendingPreview);
        // A moved-from optional still holds a value, so without the reset the next call would take
        // the emptied frame as a new one.
        pendingPreview.reset();
        if (pending.headerOnly)
        {
            // A header that belongs to another table is dropped and the current frame stays as it
            // was. After a match atlasState is left alone, because an equal revision means equal
            // texture contents.
            if (currentPreview.present && pending.present && sameTable (currentPreview, pending))
            {
                // A header brings the analysis and position without the arrays the frame already has.
                pending.samples = std::move (currentPreview.samples);
                // Both arrays must move into the header before the header replaces the current
                // frame; the other way round they would be overwritten.
                pending.frameMetrics = std::move (currentPreview.frameMetrics);
                currentPreview = std::move (pending);
                // The merged frame has its arrays again. With the flag still set, both the upload
                // and the draw pass would turn it down.
                currentPreview.headerOnly = false;
            }
        }
        else
        {
            currentPreview = std::move (pending);
            // The metrics array is not checked here, so a frame marked 2 can still fall back to 0
            // in uploadAtlasTextures().
            if (! currentPreview.present || currentPreview.headerOnly || ! isWellFormed (currentPreview))
                atlasState.store (0);
            else if (currentPreview.revision != atlasUploadedVersion)
                atlasState.store (2);
        }
        summary = summaryOf (currentPreview);
    }
    // The first lock has been released by now, so the two mutexes are not held together here and
    // no lock order arises between them.
    const std::lock_guard<std::mutex> lock (readOuts->mutex);
    readOuts->statistics.preview = summary;
}

// Puts the current table into two float textures: one row per frame for the samples, and one RGBA
// texel per frame for the metrics. With 64 frames of 2048 samples that gives a 2048 x 64 texture
// and a 64 x 1 texture, the latter fed by 256 floats. It needs the GL context to be current.
void GenomeRenderer::uploadAtlasTextures()
{
    const auto& frame = currentPreview; // only the render thread writes it
    const auto usable = frame.present && ! frame.headerOnly && isWellFormed (frame) && frame.frameMetrics.size() == (size_t) frame.frameCount * 4;
    if (! usable)
    {
        atlasState.store (0);
        return;
    }
    const auto s = frame.samplesPerFrame, f = frame.frameCount;
    // A usable frame has positive counts, so the zero sizes left by releaseAtlasTextures() do not
    // match and lead to a fresh upload.
    const auto sameSize = atlasWavetableTexture != 0 && atlasFrameMetricsTexture != 0 && atlasWidth == s && atlasHeight == f && atlasMetricsWidth == f;
    if (sameSize && atlasUploadedVersion == frame.revision)
    {
        atlasState.store (1);
        return;
    }
    if (! sameSize)
        releaseAtlasTextures();

    // Binds to whichever texture unit is active, so glActiveTexture must come before each call.
    // The reference lets a newly created name land in the member itself.
    const auto prepare = [] (GLuint& texture)
    {
        if (texture == 0)
            texture = createTexture();
        glBindTexture (GL_TEXTURE_2D, texture);
        setLinearClampedTexture();
    };
    // Errors left by earlier GL calls are emptied out first, so that the glGetError at the end
    // speaks for this upload only.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    // Each row is a whole number of four-byte floats, so an alignment of 4 adds no padding and the
    // tightly packed vectors can be read as they are, even with an odd sample count.
    glPixelStorei (GL_UNPACK_ALIGNMENT, 4);
    glActiveTexture (GL_TEXTURE3);
    prepare (atlasWavetableTexture);
    glTexImage2D (GL_TEXTURE_2D, 0, GL_R32F, s, f, 0, GL_RED, GL_FLOAT, frame.samples.data());
    glActiveTexture (GL_TEXTURE4);
    prepare (atlasFrameMetricsTexture);
    glTexImage2D (GL_TEXTURE_2D, 0, GL_RGBA32F, f, 1, 0, GL_RGBA, GL_FLOAT, frame.frameMetrics.data());
    glActiveTexture (GL_TEXTURE0);
    atlasWidth = s;
    atlasHeight = f;
    atlasMetricsWidth = f;
    atlasUploadedVersion = frame.revision;
    atlasState.store (glGetError() == GL_NO_ERROR ? 1 : 0);
}

// Besides the textures it clears the sizes, the version and the state, so the next upload starts
// from nothing and the scene shader is told that no atlas is available.
void GenomeRenderer::releaseAtlasTextures()
{
    deleteTexture (atlasWavetableTexture);
    deleteTexture (atlasFrameMetricsTexture);
    atlasWidth = atlasHeight = atlasMetricsWidth = 0;
    atlasUploadedVersion = 0;
    atlasState.store (0);
}

// Draws the scene as one full-screen triangle, with everything the shader needs passed as uniforms
// and three textures. Without a program it returns before touching any GL state.
void GenomeRenderer::drawScenePass()
{
    if (sceneProgram == nullptr)
        return;
    auto& program = *sceneProgram;
    program.use();
    const auto& preview = currentPreview;
    setUniform (program, "uResolution", (float) hdrScene.width, (float) hdrScene.height);
    setUniform (program, "uTime", (float) scene.time);
    setUniform (program, "uSeed", (float) scene.seed);
    setUniform (program, "uQuality", scene.qualityTier);
    setUniformFloatArray (program, "uMacros", scene.channelValue.data(), GenomeSceneState::kChannels);
    setUniformFloatArray (program, "uMacroVelocity", scene.channelVelocity.data(), GenomeSceneState::kChannels);
    // Four scalars are packed into each vector, so their position here is a contract with the
    // shader: swapping two arguments compiles but feeds the wrong signal.
    setUniform (program, "uAudioState0", scene.level, scene.brightness, scene.voiceA, scene.voiceB);
    setUniform (program, "uAudioState1", scene.voiceC, scene.reservedLevel, scene.unisonSpread, scene.unisonVoices);
    setUniform (program, "uAudioState2", scene.width, scene.depth, scene.fractureLevel, scene.modWheel);
    setUniform (program, "uAudioState3", scene.transient, scene.voiceCMotion, scene.mutateMotion, scene.capturePulse);
    setUniform (program, "uShimmer", scene.shimmer);
    setUniform (program, "uGlintEnergy", scene.glintEnergy);
    setUniform (program, "uPulseEnergy", scene.pulseEnergy);
    setUniform (program, "uMorph", scene.morph);
    setUniform (program, "uEnergy", scene.energy);
    setUniform (program, "uTexture", scene.texture);
    setUniform (program, "uSpace", scene.space);
    // uFlow is fed by scene.pulse, while uPulseEnergy above takes scene.pulseEnergy; the two are
    // separate values.
    setUniform (program, "uFlow", scene.pulse);
    setUniform (program, "uChaos", scene.chaos);

    glActiveTexture (GL_TEXTURE2);
    glBindTexture (GL_TEXTURE_2D, energyFieldTexture);
    glActiveTexture (GL_TEXTURE3);
    glBindTexture (GL_TEXTURE_2D, atlasWavetableTexture);
    glActiveTexture (GL_TEXTURE4);
    glBindTexture (GL_TEXTURE_2D, atlasFrameMetricsTexture);
    glActiveTexture (GL_TEXTURE0);
    // A sampler uniform holds a texture unit number, not a texture name, so 2, 3 and 4 must match
    // the units bound just above.
    setUniform (program, "uEnergyField", 2);
    setUniform (program, "uAtlasWavetableTex", 3);
    setUniform (program, "uAtlasFrameMetricsTex", 4);

    // State 2 does not count as available: the textures would then still hold an older table than
    // the one the uniforms below describe.
    const auto available = preview.present && ! preview.headerOnly && isWellFormed (preview) && atlasState.load() == 1;
    setUniform (program, "uAtlasPreviewHybridEnabled", atlasPreviewHybrid.load() ? 1 : 0);
    setUniform (program, "uAtlasAvailable", available ? 1 : 0);
    // These values are sent whether or not the atlas is available, so it is uAtlasAvailable that
    // tells the shader if there is texture data behind them.
    setUniform (program, "uAtlasTruthMode", preview.sourceKind);
    setUniform (program, "uAtlasStructureClass", preview.structureClass);
    setUniform (program, "uAtlasConfidence", preview.confidence);
    setUniform (program, "uAtlasActiveFrame01", preview.activeFrame01);
    setUniform (program, "uAtlasRoughness", preview.roughness);
    setUniform (program, "uAtlasShellWorthiness", preview.shellWorthiness);
    setUniform (program, "uAtlasActiveFrameIndex", preview.activeFrame);
    setUniform (program, "uAtlasActiveFrameTrust", preview.activeFrameTrust);
    setUniform (program, "uAtlasContinuity", preview.continuity);
    setUniform (program, "uAtlasFlatness", preview.flatness);
    setUniform (program, "uAtlasVolatility", preview.volatility);
    // Width first, then height, in the same layout as the wavetable texture: samples along x and
    // frames along y.
    setUniform (program, "uAtlasDimensions", (float) preview.samplesPerFrame, (float) preview.frameCount);
    setUniform (program, "uAtlasCanUseShell", preview.canUseShell ? 1 : 0);
    setUniform (program, "uAtlasCanUseDepthShowcase", preview.canUseDepthShowcase ? 1 : 0);
    drawFullScreenTriangle();
}
} // namespace OMBRIX::UI::Genome
