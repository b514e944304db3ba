// One frame of GenomeRenderer: requests, the scene's advance, the targets,
// the genome or classic pass, backdrop and bloom, the composite, statistics.
#include "ui/performance/render/GenomeProgramBuild.h"
#include "ui/performance/render/GenomeRenderer.h"
#include "ui/performance/render/GenomeRendererReadOuts.h"

#include <cmath>

namespace OMBRIX::UI::Genome
{
using namespace juce::gl;

namespace
{
// Lies outside the 0 to 1 range the run edges are clamped to, so it cannot be taken for a place on
// the genome.
constexpr float kNone = -1.0f;

// Exponential easing whose result does not depend on the frame rate: while the target holds, two
// steps of dt equal one of 2 dt. With dt 0.016 and a rise rate of 7.5 a step covers about 11% of
// the gap; at a fall rate of 1.05, about 1.7%. A dt of 0 changes nothing.
float approach (float current, float target, float dt, float riseRate, float fallRate) noexcept
{
    const auto r = target > current ? riseRate : fallRate;
    return current + (1.0f - std::exp (-dt * r)) * (target - current);
}

/** The surface's size in the window's pixels: the viewport JUCE set for this frame, which is the page's
    area times the editor's own scale and the display's (the rendering scale alone leaves the editor's
    scale out, and the frame would fill only a corner of a page drawn at 1.5 or 2); before JUCE has set
    one, the logical size times the rendering scale. */
GenomeTargetSize viewportPixels (int logicalWidth, int logicalHeight, double renderScale)
{
    GLint viewport[4] {};
    glGetIntegerv (GL_VIEWPORT, viewport);
    // An empty viewport counts as not set. A small one is raised to 16 pixels a side, so a 10 by
    // 300 viewport gives 16 by 300.
    if (viewport[2] > 0 && viewport[3] > 0)
        return { juce::jmax (16, (int) viewport[2]), juce::jmax (16, (int) viewport[3]) };
    return genomeSurfacePixels (logicalWidth, logicalHeight, renderScale);
}
} // namespace

// Each exchange puts the "nothing asked" value back while it reads, so a request is applied once,
// and several made between two frames collapse into the last.
void GenomeRenderer::takeRequests()
{
    // A tier outside 0 to 3 is taken out of the slot and dropped.
    if (const auto tier = qualityTierRequest.exchange (-1); tier >= 0 && tier <= 3)
    {
        scene.qualityTier = tier;
        // Tiers 2 and 3 share a grid of 128 by 72 (9216 cells), tiers 0 and 1 one of 80 by 45
        // (3600 cells).
        const auto gridW = tier >= 2 ? 128 : 80, gridH = tier >= 2 ? 72 : 45;
        // Moving between tiers of the same grid keeps the running field. A new grid size zeroes
        // both buffers, and ensureEnergyFieldTexture() then finds its texture the wrong size and
        // makes a new one in the same frame.
        if (gridW != scene.gridWidth || gridH != scene.gridHeight)
        {
            scene.gridWidth = gridW;
            scene.gridHeight = gridH;
            scene.energyField.assign ((size_t) (gridW * gridH), 0.0f);
            scene.energyFieldNext.assign ((size_t) (gridW * gridH), 0.0f);
        }
        scene.refreshDisplayCounts();
    }
    // NaN marks an empty slot because 0 is a real request (back to no offset). NaN compares
    // unequal to itself, hence isnan. A request of 0.5 is stored as 0.3.
    if (const auto offset = exposureOffsetRequest.exchange (std::nanf ("")); ! std::isnan (offset))
        scene.exposureOffset = juce::jlimit (-0.3f, 0.3f, offset);
    if (const auto offset = bloomOffsetRequest.exchange (std::nanf ("")); ! std::isnan (offset))
        scene.bloomOffset = juce::jlimit (-0.3f, 0.3f, offset);
    // Three states in an int: -1 for no request, 0 for off, 1 for on.
    if (const auto bloom = bloomEnabledRequest.exchange (-1); bloom >= 0)
        scene.bloomEnabled = bloom != 0;
    if (reseedRequest.exchange (false))
    {
        // One step of a linear congruential generator: the same starting seed gives the same
        // series of seeds. ensureGenomeMesh() compares the seed with the mesh's, so a changed one
        // leads to a new mesh.
        scene.seed = scene.seed * 1664525u + 1013904223u;
        scene.reseed();
    }
}

// The scene takes in telemetry and advances before anything decides whether to draw, so its time
// and its settled flag keep moving while the page shows black. Frames that take the early return
// below add nothing to the statistics or the frame count.
void GenomeRenderer::render (juce::OpenGLContext& ctx, int logicalWidth, int logicalHeight)
{
    context = &ctx;
    width = juce::jmax (1, logicalWidth);
    height = juce::jmax (1, logicalHeight);
    renderScale = ctx.getRenderingScale();
    // GL keeps errors until they are read. Emptying them here makes the count in readBack() cover
    // this frame's calls rather than whatever ran in the context before.
    if (diagnostics.load())
        while (glGetError() != GL_NO_ERROR)
        {
        }

    takePrime();
    takeRequests();

    const auto frameStart = juce::Time::getMillisecondCounterHiRes();
    // The clamp keeps the scene from jumping. On the first frame lastFrameTime is 0 and the
    // difference is huge, and after an idle pause it may be many seconds; both advance the scene
    // by 50 ms at most.
    const auto dt = juce::jlimit (0.0, 0.05, (frameStart - lastFrameTime) / 1000.0);
    lastFrameTime = frameStart;

    // With no source yet, or nothing to read from it, the scene advances on the telemetry it
    // already has.
    if (const auto* source = telemetrySource.load(); source != nullptr && source->readLatest (telemetry))
        scene.applyTelemetry (telemetry);

    const auto updateStart = juce::Time::getMillisecondCounterHiRes();
    scene.advance (dt);
    const auto updateEnd = juce::Time::getMillisecondCounterHiRes();
    // Published for wantsFrame(), which runs outside this thread and must not touch the scene
    // itself.
    sceneSettled.store (scene.isSettled());

    // Taken before this frame makes any glViewport call of its own; after one, the query would
    // return that pass's size instead of the surface's. drawComposite() uses the stored value.
    surfacePixels = viewportPixels (width, height, renderScale);
    const auto pixels = surfacePixels;
    const auto defaultFramebuffer = ctx.getFrameBufferID();
    // Nothing can be drawn, so the surface is cleared to black and the pick frame dropped, or the
    // page could go on picking from a picture no longer shown. A pending readback is still served
    // and gets the black surface.
    if (! active.load() || ! contextLive.load() || ! postProgramsReady)
    {
        publishPickFrame (nullptr);
        glBindFramebuffer (GL_FRAMEBUFFER, defaultFramebuffer);
        glViewport (0, 0, pixels.width, pixels.height);
        glClearColor (0.0f, 0.0f, 0.0f, 1.0f);
        glClear (GL_COLOR_BUFFER_BIT);
        readBack (pixels.width, pixels.height);
        return;
    }

    ensureRenderTargets (pixels.width, pixels.height);
    ensureEnergyFieldTexture();
    // Bound to unit 2 after ensureEnergyFieldTexture(), which binds and unbinds on whichever unit
    // is active. The field's values change with the scene, so they are uploaded each drawn frame
    // into the existing storage.
    glActiveTexture (GL_TEXTURE2);
    glBindTexture (GL_TEXTURE_2D, energyFieldTexture);
    if (energyFieldWidth == scene.gridWidth && energyFieldHeight == scene.gridHeight)
        glTexSubImage2D (GL_TEXTURE_2D, 0, 0, 0, energyFieldWidth, energyFieldHeight, GL_RED, GL_FLOAT, scene.energyField.data());
    glActiveTexture (GL_TEXTURE0);

    takePreviewFrame();
    uploadAtlasTextures();
    // Started after the target set-up and texture uploads, so the render time leaves them out
    // while the frame time includes them.
    const auto renderStart = juce::Time::getMillisecondCounterHiRes();

    if (hdrReady)
    {
        bindRenderTarget (hdrScene);
        glDisable (GL_DEPTH_TEST);
        glDisable (GL_CULL_FACE);
        glDisable (GL_BLEND);
        glClearColor (0.0f, 0.0f, 0.0f, 1.0f);
        // glClear obeys the depth mask. resetDrawState() leaves it on; with it off, last frame's
        // depth would survive and hide parts of the new picture.
        glClear (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        const auto genome = renderMode.load() == 1;
        if (genome)
            ensureGenomeMesh();
        // ensureGenomeMesh() has just updated meshReady. Without a mesh the genome mode falls back
        // to the classic scene, which has no pick frame to publish.
        if (genome && meshReady.load())
            drawGenomePass();
        else
        {
            publishPickFrame (nullptr);
            drawScenePass();
        }
        // The genome pass leaves depth and blending as its last material pass set them.
        resetDrawState();

        // Reads the finished HDR scene, and the composite reads its results, so the order of these
        // three steps is fixed.
        drawBackdropAndBloom (genome);
        resetDrawState();
        drawComposite();
    }
    else
    {
        publishPickFrame (nullptr);
        glBindFramebuffer (GL_FRAMEBUFFER, defaultFramebuffer);
        glViewport (0, 0, pixels.width, pixels.height);
        glClearColor (0.0f, 0.0f, 0.0f, 1.0f);
        glClear (GL_COLOR_BUFFER_BIT);
    }
    // JUCE composites the page's child components next, setting only unit 0 and blending.
    resetDrawState();
    // Sends the queued commands off without waiting for them to finish, so the times taken below
    // measure the work of issuing the frame, not the GPU's drawing.
    glFlush();

    const auto end = juce::Time::getMillisecondCounterHiRes();
    publishStatistics (end - frameStart, updateEnd - updateStart, end - renderStart);
    readBack (pixels.width, pixels.height);
    // Raised after readBack(), so whoever sees the count rise because of this frame can already
    // fetch the picture it read back.
    framesRendered.fetch_add (1);
}

// Each blur is a horizontal pass into one target of a pair and a vertical pass into the other.
// Where the last pass lands matters: drawComposite() samples backdropB for the backdrop but bloomA
// and wideBloomA for the blooms, so the number of passes cannot change by one without changing
// that too.
void GenomeRenderer::drawBackdropAndBloom (bool genome)
{
    if (backdropReady.load() && genome)
    {
        // The first pass reads the full-size scene straight into the smaller target, so it also
        // does the downsizing.
        drawBlurPass (hdrScene, backdropA, true);
        drawBlurPass (backdropA, backdropB, false);
        drawBlurPass (backdropB, backdropA, true);
        drawBlurPass (backdropA, backdropB, false);
    }
    if (scene.bloomEnabled && bloomReady.load())
    {
        // Read after the genome pass has taken this frame's region runs, so bloom, composite and
        // genome agree on the grade.
        const auto graded = semanticGrade();
        drawBrightPass (bloomA, graded ? 1.03f : 1.08f, 0.18f);
        for (int i = 0; i < 2; ++i)
        {
            drawBlurPass (bloomA, bloomB, true);
            drawBlurPass (bloomB, bloomA, false);
        }
        if (wideBloomReady.load())
        {
            // Starts again from the HDR scene, not from the finished bloom, with a higher
            // threshold, a softer knee and three rounds of blur instead of two.
            drawBrightPass (wideBloomA, graded ? 1.08f : 1.12f, 0.28f);
            for (int i = 0; i < 3; ++i)
            {
                drawBlurPass (wideBloomA, wideBloomB, true);
                drawBlurPass (wideBloomB, wideBloomA, false);
            }
        }
    }
}

void GenomeRenderer::publishStatistics (double frameMs, double updateMs, double renderMs)
{
    // Each frame counts for 8%: from the starting 16.7 ms, one 30 ms frame moves the figure to
    // 0.08 * 30 + 0.92 * 16.7, about 17.8 ms.
    smoothedFrameMs = 0.08 * frameMs + 0.92 * smoothedFrameMs;
    smoothedUpdateMs = 0.08 * updateMs + 0.92 * smoothedUpdateMs;
    smoothedRenderMs = 0.08 * renderMs + 0.92 * smoothedRenderMs;
    scene.statFrameMs = smoothedFrameMs;
    scene.statUpdateMs = smoothedUpdateMs;
    scene.statRenderMs = smoothedRenderMs;
    // Derived from the time spent inside render(), not from the gap between frames: 4 ms gives
    // 250.
    scene.statFps = smoothedFrameMs > 0.0 ? 1000.0 / smoothedFrameMs : 0.0;
    statFrameMs.store (smoothedFrameMs);

    {
        // The scene belongs to this thread, so other threads get copies. One lock covers readings
        // and statistics, which keeps the two from the same frame.
        const std::lock_guard<std::mutex> lock (readOuts->mutex);
        readOuts->scene = readingsOf (scene);
        auto& s = readOuts->statistics;
        s.fps = scene.statFps;
        s.frameMs = scene.statFrameMs;
        s.updateMs = scene.statUpdateMs;
        s.renderMs = scene.statRenderMs;
        s.particles = scene.statParticles;
        s.nodes = scene.statNodes;
        s.gridWidth = scene.gridWidth;
        s.gridHeight = scene.gridHeight;
        s.qualityTier = scene.qualityTier;
        s.floatTargets = floatTargets.load();
        s.bloomEnabled = scene.bloomEnabled;
        s.bloomReady = bloomReady.load();
        s.wideBloomReady = wideBloomReady.load();
        s.meshReady = meshReady.load();
        s.atlasState = atlasState.load();
        // Without a mesh pass the density is emptied, so old vertex counts do not linger.
        if (meshPass != nullptr)
        {
            const auto& mesh = meshPass->getMesh();
            s.mesh = GenomeMeshDensity { meshPass->getSettings().sampleCount, (int) mesh.backboneVertices.size(), (int) mesh.rungVertices.size(),
                                         (int) mesh.nodePoints.size() };
        }
        else
            s.mesh.reset();
    }
}

// Puts back the state the passes here change. Unbinding the textures also ensures that a target's
// texture is not still bound for sampling when the next frame draws into it.
void GenomeRenderer::resetDrawState()
{
    glDisable (GL_DEPTH_TEST);
    glDepthMask (GL_TRUE);
    glDisable (GL_CULL_FACE);
    glDisable (GL_BLEND);
    glUseProgram (0);
    glBindVertexArray (0);
    // The five units are those drawComposite() binds. They run downwards so that the loop ends
    // with unit 0 active, which readBack() checks for.
    for (GLenum unit : { GL_TEXTURE4, GL_TEXTURE3, GL_TEXTURE2, GL_TEXTURE1, GL_TEXTURE0 })
    {
        glActiveTexture (unit);
        glBindTexture (GL_TEXTURE_2D, 0);
    }
}

void GenomeRenderer::readBack (int pixelWidth, int pixelHeight)
{
    if (diagnostics.load())
    {
        // The starting values are ones the check below rejects, so a query that fails and writes
        // nothing does not pass as clean state.
        GLint program = -1, vertexArray = -1, unit = 0;
        glGetIntegerv (GL_CURRENT_PROGRAM, &program);
        glGetIntegerv (GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv (GL_ACTIVE_TEXTURE, &unit);
        stateClean.store (! glIsEnabled (GL_DEPTH_TEST) && ! glIsEnabled (GL_CULL_FACE) && ! glIsEnabled (GL_BLEND) && program == 0
                          && vertexArray == 0 && unit == (GLint) GL_TEXTURE0);
        auto errors = 0u;
        // glGetError hands back one recorded error per call, so it is called until none is left.
        // This runs before the pixel read, whose own errors are thus not counted here.
        while (glGetError() != GL_NO_ERROR)
            ++errors;
        glErrorCount.fetch_add (errors);
    }
    if (! readbackRequested.exchange (false))
        return;
    std::vector<juce::uint8> pixels ((size_t) (pixelWidth * pixelHeight * 4));
    glBindFramebuffer (GL_FRAMEBUFFER, context != nullptr ? context->getFrameBufferID() : 0);
    // Rows follow each other without padding, matching the width * 4 stride used below.
    glPixelStorei (GL_PACK_ALIGNMENT, 1);
    glReadPixels (0, 0, pixelWidth, pixelHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    juce::Image image (juce::Image::ARGB, pixelWidth, pixelHeight, false);
    {
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < pixelHeight; ++y)
        {
            // GL's rows run bottom up.
            const auto* row = pixels.data() + (size_t) ((pixelHeight - 1 - y) * pixelWidth * 4);
            // Alpha is set to 255 whatever the framebuffer holds, so the image is opaque. With a
            // height of 4, image row 0 comes from GL row 3.
            for (int x = 0; x < pixelWidth; ++x)
                data.setPixelColour (x, y, juce::Colour (row[x * 4], row[x * 4 + 1], row[x * 4 + 2], (juce::uint8) 255));
        }
    }
    // Taken after the slow pixel copy. Assigning a juce::Image shares its pixel data, so the lock
    // is held briefly.
    const std::lock_guard<std::mutex> lock (readOuts->mutex);
    readOuts->readback = image;
}

// Rebuilds the targets when a size no longer matches. A missing wide bloom or backdrop does not
// count as a mismatch: those are optional, and one that failed is not tried again each frame but
// at the next rebuild.
void GenomeRenderer::ensureRenderTargets (int pixelWidth, int pixelHeight)
{
    const auto sizes = genomeTargetSizes (pixelWidth, pixelHeight);
    const auto sizeOf = [] (const GenomeRenderTarget& t) -> GenomeTargetSize
    { return { t.width, t.height }; };
    if (hdrScene.exists() && bloomA.exists() && sizeOf (hdrScene) == sizes.scene && sizeOf (bloomA) == sizes.bloom
        && (! wideBloomA.exists() || sizeOf (wideBloomA) == sizes.wideBloom) && (! backdropA.exists() || sizeOf (backdropA) == sizes.backdrop))
        return;

    // Tries a floating-point target first, then a plain one of the same size. The outcome also
    // sets the format of the bloom and backdrop targets below.
    auto floatOk = createRenderTarget (hdrScene, sizes.scene.width, sizes.scene.height, true, true);
    if (! floatOk)
        createRenderTarget (hdrScene, sizes.scene.width, sizes.scene.height, false, true);
    floatTargets.store (floatOk);
    scene.floatTargets = floatOk;

    const auto bloomOk = createRenderTarget (bloomA, sizes.bloom.width, sizes.bloom.height, floatOk, false)
                         && createRenderTarget (bloomB, sizes.bloom.width, sizes.bloom.height, floatOk, false);
    bloomReady.store (bloomOk);

    const auto pair = [floatOk] (GenomeRenderTarget& a, GenomeRenderTarget& b, GenomeTargetSize size)
    {
        // All or nothing: if either half fails, both are released, since a blur needs two targets
        // to pass the picture between.
        const auto ok = createRenderTarget (a, size.width, size.height, floatOk, false) && createRenderTarget (b, size.width, size.height, floatOk, false);
        if (! ok)
        {
            releaseRenderTarget (a);
            releaseRenderTarget (b);
        }
        return ok;
    };
    wideBloomReady.store (pair (wideBloomA, wideBloomB, sizes.wideBloom));
    backdropReady.store (pair (backdropA, backdropB, sizes.backdrop));
    // The scene and the first bloom pair are required; without them render() clears to black. The
    // frame can do without the other pairs.
    hdrReady = hdrScene.exists() && bloomOk;
    // Creating targets can leave another framebuffer bound. JUCE's own may not be 0, so its id is
    // asked for.
    glBindFramebuffer (GL_FRAMEBUFFER, context != nullptr ? context->getFrameBufferID() : 0);
}

// Storage is made anew only when the grid has changed size; render() writes the values into it.
void GenomeRenderer::ensureEnergyFieldTexture()
{
    if (energyFieldTexture != 0 && energyFieldWidth == scene.gridWidth && energyFieldHeight == scene.gridHeight)
        return;
    deleteTexture (energyFieldTexture);
    energyFieldTexture = createTexture();
    glBindTexture (GL_TEXTURE_2D, energyFieldTexture);
    setLinearClampedTexture();
    // Rows of 4-byte floats fit this alignment at any width, so there is no padding: 80 cells take
    // 320 bytes.
    glPixelStorei (GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D (GL_TEXTURE_2D, 0, GL_R32F, scene.gridWidth, scene.gridHeight, 0, GL_RED, GL_FLOAT, scene.energyField.data());
    glBindTexture (GL_TEXTURE_2D, 0);
    energyFieldWidth = scene.gridWidth;
    energyFieldHeight = scene.gridHeight;
}

// Brings the mesh in line with the scene's tier and seed, and leaves the answer in meshReady,
// which render() reads straight afterwards.
void GenomeRenderer::ensureGenomeMesh()
{
    if (meshPass == nullptr || context == nullptr)
        return;
    if (! meshPass->hasAllPrograms())
    {
        setStatus ("R5.2 genome shader programs unavailable");
        meshPass->releasePickFrame();
        meshReady.store (false);
        noteMeshFailure();
        return;
    }
    // The usual path: same tier, same seed and the mesh still on the GPU, so nothing is built. The
    // seed is cast to int on both sides of the comparison and the build.
    if (meshPass->getQualityTier() == scene.qualityTier && meshPass->getSeed() == (int) scene.seed && meshPass->isMeshResident())
    {
        meshReady.store (true);
        // A failed rebuild of the resident mesh (a level change, a new layout) keeps its reason here.
        const auto& rebuildError = meshPass->getRebuildError();
        setStatus (rebuildError.isEmpty() ? juce::String (kMeshResidentStatus) : rebuildError);
        return;
    }
    juce::String error;
    const auto ready = meshPass->ensureMesh (scene.qualityTier, (int) scene.seed, error);
    meshReady.store (ready);
    // A failed rebuild keeps its reason on the status line rather than dropping it.
    setStatus (ready ? juce::String (kMeshResidentStatus) : error);
    noteMeshFailure();
}

// Needs the page's switch, an enabled slot and at least one run. It reads the render thread's own
// copy of the runs, so it is for that thread.
bool GenomeRenderer::semanticGrade() const noexcept
{
    return semanticSurface.load() && runsCurrent.enabled && runsCurrent.count > 0;
}

void GenomeRenderer::drawGenomePass()
{
    if (meshPass == nullptr || ! meshReady.load())
    {
        publishPickFrame (nullptr);
        return;
    }
    // Taken before semanticGrade() is asked below, so a new set of runs takes effect in this
    // frame.
    handOff.takeSemanticList (semanticCurrent);
    handOff.takeRegionRuns (runsCurrent);

    GenomeFrameParams params;
    params.time = (float) scene.time;
    params.morph = scene.morph;
    params.energy = scene.energy;
    params.texture = scene.texture;
    params.space = scene.space;
    params.pulse = scene.pulse;
    params.chaos = scene.chaos;
    params.shimmer = scene.shimmer;
    params.glintEnergy = scene.glintEnergy;
    params.exposure = scene.exposure;
    params.debugMode = 0;

    // Measured in scene time since the last genome pass, which may lie far back if the classic
    // scene was shown in between; hence the limit of 0.1 s. The first pass has no predecessor and
    // assumes 0.016 s.
    const auto dt = previousGenomePassTime < 0.0 ? 0.016f : juce::jlimit (0.0f, 0.1f, (float) (scene.time - previousGenomePassTime));
    previousGenomePassTime = scene.time;

    const auto atmosphere = juce::jlimit (0.0f, 0.34f, 0.035f * scene.glow + 0.115f * scene.space);
    // Rises faster than it fades: about 0.8 s to cover 63% of a rise, about 2.2 s for the same
    // share of a fall.
    smoothedAtmosphere = approach (smoothedAtmosphere, atmosphere, dt, 1.2f, 0.46f);
    params.backgroundAtmosphere = juce::jlimit (0.0f, 1.0f, smoothedAtmosphere);

    // A held note keeps some presence after its attack has faded: level 0.8 and attack 0.1 give
    // 0.256.
    const auto n = juce::jmax (0.32f * scene.level, scene.attack);
    // Switching the note rungs off zeroes this value alone; the activity below still follows the
    // notes.
    params.noteAttack = noteRungs.load() ? n : 0.0f;
    // The weights add up to 1.54, so the clamp does real work. Energy 0.5 and n 0.256 with the
    // rest at 0 give 0.15 + 0.20 = 0.35.
    const auto activity =
        juce::jlimit (0.0f, 1.0f, 0.3f * scene.energy + 0.78f * n + 0.24f * scene.pulse + 0.12f * scene.texture + 0.1f * scene.shimmer);
    smoothedActivity = approach (smoothedActivity, activity, dt, 7.5f, 1.05f);
    params.activityEnvelope = juce::jlimit (0.0f, 1.0f, smoothedActivity);

    params.cameraYawDegrees = yaw.load();
    params.cameraPitchDegrees = pitch.load();
    params.cameraRollDegrees = roll.load();
    params.cameraDistance = distance.load();
    params.cameraPanX = panX.load();
    params.cameraPanY = panY.load();
    params.cameraTarget = { targetX.load(), targetY.load(), targetZ.load() };
    params.cameraTargetAmount = targetAmount.load();
    params.cameraStage = cameraStage.load();
    params.cameraFixed = cameraExplicit.load() ? 1 : 0;
    // Bit 0 enables the orbit, and any of bits 1 to 3 stops the steady turn made here: 1 advances
    // the angle, 3 leaves it where it is. The angle is kept when the orbit stops, so it resumes
    // without a jump.
    const auto bits = orbitModeBits.load();
    params.orbitEnabled = (bits & 1) != 0 ? 1 : 0;
    if ((bits & 1) != 0 && (bits & 0xe) == 0)
        orbitAngle += 0.085f * dt;
    params.orbitAngle = orbitAngle;
    params.sharpSpecular = sharpSpecular.load() ? 1 : 0;

    if (semanticGrade())
    {
        params.regionMassColorEnabled = 1;
        // The cap keeps the loop below inside the fixed arrays, which take four floats per run:
        // run 2 starts at index 8.
        params.regionRunCount = juce::jmin (runsCurrent.count, kMaxRegionRuns);
        params.focusS01 = focusPosition.load();
        params.selectedS01 = selectionPosition.load();
        params.semanticFocusSlot = focusSlot.load();
        params.semanticSelectedSlot = selectionSlot.load();
        for (int i = 0; i < params.regionRunCount; ++i)
        {
            const auto& run = runsCurrent.runs[(size_t) i];
            auto* data = params.regionRunData.data() + i * 4;
            auto* colour = params.regionRunColor.data() + i * 4;
            data[0] = juce::jlimit (0.0f, 1.0f, run.start);
            data[1] = juce::jlimit (0.0f, 1.0f, run.end);
            data[2] = run.weight;
            data[3] = run.reserved;
            colour[0] = juce::jlimit (0.0f, 1.0f, run.red);
            colour[1] = juce::jlimit (0.0f, 1.0f, run.green);
            colour[2] = juce::jlimit (0.0f, 1.0f, run.blue);
            // Intensity may go up to 2, unlike the colour channels, so a run can be brighter than
            // its plain colour.
            colour[3] = juce::jlimit (0.0f, 2.0f, run.intensity);
        }
    }
    else
    {
        params.focusS01 = params.selectedS01 = kNone;
        params.semanticFocusSlot = params.semanticSelectedSlot = -1;
    }

    // Must precede draw(). The rungs depend on the semantic list's own flag, not on the region
    // runs, so they can be enabled while the grade is off.
    meshPass->setSemanticRungs (semanticCurrent.rungs, semanticCurrent.sourceToken, semanticCurrent.layoutToken,
                                semanticSurface.load() && semanticCurrent.enabled);
    meshPass->draw (hdrScene.width, hdrScene.height, params);
    publishPickFrame (meshPass->getPickFrame());
}

// No vertex buffer is set up, just three vertices, but a core profile still refuses to draw
// without a vertex array bound.
void GenomeRenderer::drawFullScreenTriangle()
{
    if (fullScreenVertexArray != 0)
        glBindVertexArray (fullScreenVertexArray);
    glDrawArrays (GL_TRIANGLES, 0, 3);
}

void GenomeRenderer::drawBrightPass (GenomeRenderTarget& target, float threshold, float knee)
{
    bindRenderTarget (target);
    glDisable (GL_DEPTH_TEST);
    glDisable (GL_BLEND);
    // The post programs are dereferenced unchecked here and in the blur and composite; render()
    // gets this far only with postProgramsReady set.
    auto& program = *brightProgram;
    program.use();
    glActiveTexture (GL_TEXTURE0);
    glBindTexture (GL_TEXTURE_2D, hdrScene.colourTexture);
    setUniform (program, "uScene", 0);
    setUniform (program, "uThreshold", threshold);
    setUniform (program, "uSoftKnee", knee);
    drawFullScreenTriangle();
}

// Source and destination must be different targets, as sampling a texture while drawing into it is
// undefined in GL.
void GenomeRenderer::drawBlurPass (const GenomeRenderTarget& source, GenomeRenderTarget& destination, bool horizontal)
{
    bindRenderTarget (destination);
    glDisable (GL_DEPTH_TEST);
    glDisable (GL_BLEND);
    auto& program = *blurProgram;
    program.use();
    glActiveTexture (GL_TEXTURE0);
    glBindTexture (GL_TEXTURE_2D, source.colourTexture);
    setUniform (program, "uInput", 0);
    // The step is one pixel of the source, not of the destination, which differ in size when the
    // full-size scene is blurred into the backdrop.
    setUniform (program, "uTexel", 1.0f / (float) source.width, 1.0f / (float) source.height);
    setUniform (program, "uDirection", horizontal ? 1.0f : 0.0f, horizontal ? 0.0f : 1.0f);
    drawFullScreenTriangle();
}

// Sets neither depth test nor blending itself and relies on the resetDrawState() call just before
// it.
void GenomeRenderer::drawComposite()
{
    const auto pixels = surfacePixels;
    glBindFramebuffer (GL_FRAMEBUFFER, context->getFrameBufferID());
    glViewport (0, 0, pixels.width, pixels.height);
    auto& program = *compositeProgram;
    program.use();

    // Gives every sampler a real texture even where a target is missing; the strength and enable
    // values below then switch the effect off.
    const auto colourOr = [] (const GenomeRenderTarget& t, GLuint fallback)
    { return t.colourTexture != 0 ? t.colourTexture : fallback; };
    const auto scene0 = hdrScene.colourTexture;
    const GLuint units[] = { scene0, colourOr (bloomA, scene0), colourOr (wideBloomA, colourOr (bloomA, scene0)),
                             hdrScene.hasDepthTexture ? hdrScene.depthTexture : scene0, colourOr (backdropB, scene0) };
    const char* names[] = { "uScene", "uBloom", "uBloomWide", "uSceneDepth", "uMacroBackdropBlur" };
    for (int i = 0; i < 5; ++i)
    {
        glActiveTexture ((GLenum) (GL_TEXTURE0 + i));
        glBindTexture (GL_TEXTURE_2D, units[i]);
        setUniform (program, names[i], i);
    }
    glActiveTexture (GL_TEXTURE0);

    // Space moves the effective camera back a little: distance 3.15 and space 0.5 give 3.2.
    const auto d = juce::jmax (0.1f * scene.space + distance.load(), 0.05f);
    const auto graded = semanticGrade();
    const auto genome = renderMode.load() == 1;
    setUniform (program, "uExposure", scene.exposure);
    setUniform (program, "uBloomStrength", scene.bloomStrength);
    // Zero without the wide pair, because its sampler then holds the ordinary bloom or the scene,
    // which would be added a second time.
    setUniform (program, "uBloomWideStrength", ! wideBloomReady.load() ? 0.0f : graded ? 0.42f
                                                                                       : 0.36f);
    setUniform (program, "uBloomEnabled", scene.bloomEnabled && bloomReady.load() ? 1 : 0);
    // Weakens with distance: 3.2 gives 0.28 + 0.08 * (2.9 - 3.2) = 0.256, and from 4.4 on it stays
    // at 0.16. It needs the depth texture, as the sampler otherwise holds the scene's colours.
    setUniform (program, "uDoFStrength",
                depthOfField.load() && hdrScene.hasDepthTexture ? juce::jlimit (0.16f, 0.54f, 0.28f + 0.08f * (2.9f - d)) : 0.0f);
    setUniform (program, "uDoFFocusDepth", 0.62f);
    setUniform (program, "uCameraDistance", d);
    setUniform (program, "uDepthFogAmount", graded ? 0.405f : 0.48f);
    setUniform (program, "uGroundStageEnabled", groundStage.load() ? 1 : 0);
    setUniform (program, "uGroundStageOpacity", 0.13f);
    setUniform (program, "uSemanticColorGradeEnabled", graded ? 1 : 0);
    setUniform (program, "uMacroBackdropGlassEnabled", backdropReady.load() && genome ? 1 : 0);
    setUniform (program, "uTime", (float) scene.time);
    setUniform (program, "uTexel", 1.0f / (float) juce::jmax (hdrScene.width, 1), 1.0f / (float) juce::jmax (hdrScene.height, 1));
    drawFullScreenTriangle();
}
} // namespace OMBRIX::UI::Genome
