// GenomeRenderer: construction, the page's operations and the context's
// creation and close. The frame itself is in GenomeRendererFrame.cpp.
#include "ui/performance/render/GenomeRenderer.h"

#include "ui/performance/render/GenomeProgramBuild.h"
#include "ui/performance/render/GenomeRendererReadOuts.h"
#include "ui/performance/render/GenomeShaderSources.h"

#include <cmath>
#include <limits>

namespace OMBRIX::UI::Genome
{
using namespace juce::gl;

namespace
{
// NaN can stand for "nothing asked" because every ordinary number, zero included, is a possible
// offset. It never equals itself, so a reader has to test it with isnan rather than ==.
constexpr float kNoRequest = std::numeric_limits<float>::quiet_NaN();

juce::String glText (GLenum name)
{
    // glGetString returns null on failure, for instance with no current context.
    const auto* text = glGetString (name);
    return text == nullptr ? juce::String ("unknown") : juce::String ((const char*) text);
}
} // namespace

// Reads the leading "major.minor" of the driver's text: "3.2.0" and "4.1" pass, "3.1" and "2.1" do
// not. Text that does not start with a plain number, such as "unknown" or "OpenGL ES 3.0", is
// refused.
bool versionSupportsCoreProfile (const juce::String& glVersion)
{
    const auto major = glVersion.upToFirstOccurrenceOf (".", false, false).trim();
    if (major.isEmpty() || ! major.containsOnly ("0123456789"))
        return false;
    const auto minor = glVersion.fromFirstOccurrenceOf (".", false, false).getIntValue();
    return major.getIntValue() > 3 || (major.getIntValue() == 3 && minor >= 2);
}

GenomeRenderer::GenomeRenderer() : exposureOffsetRequest (kNoRequest), bloomOffsetRequest (kNoRequest), readOuts (std::make_unique<ReadOuts>())
{
    lastFrameTime = juce::Time::getMillisecondCounterHiRes();
}

GenomeRenderer::~GenomeRenderer()
{
    // Cleared first, so wantsFrame refuses any further frame.
    active.store (false);
    releasePickFrame();
    // The context normally closed before; a pass that is still there frees what it holds now.
    meshPass.reset();
}

//==============================================================================
void GenomeRenderer::resetSceneState()
{
    handOff.reset();
    focusPosition.store (-1.0f);
    selectionPosition.store (-1.0f);
    focusSlot.store (-1);
    selectionSlot.store (-1);
    releasePickFrame();
}

std::shared_ptr<const GenomePickFrame> GenomeRenderer::usablePickFrame() const
{
    // The atomic load takes a share in the frame, so it stays alive for the caller even if another
    // one is published meanwhile. A frame without entries or with an empty viewport comes back as
    // null.
    auto current = std::atomic_load (&pickFrame);
    if (current == nullptr || current->kind != 1 || current->viewportWidth <= 0 || current->viewportHeight <= 0 || current->entries.empty())
        return {};
    return current;
}

void GenomeRenderer::releasePickFrame()
{
    publishPickFrame (nullptr);
}

void GenomeRenderer::publishPickFrame (std::shared_ptr<const GenomePickFrame> frame)
{
    // The swap is one atomic step, so a reader gets the old frame or the new one. The old one is
    // freed here unless a reader still holds it.
    auto previous = std::atomic_exchange (&pickFrame, std::move (frame));
    previous.reset();
}

void GenomeRenderer::applyCameraPose (const Performance::CameraPose& pose)
{
    yaw.store (pose.yaw);
    pitch.store (pose.pitch);
    roll.store (pose.roll);
    // A free camera must stay further out: a distance of 1.1 becomes 1.25 when free but is kept
    // when staged.
    distance.store (juce::jlimit (pose.free ? 1.25f : 1.02f, 8.0f, pose.distance));
    panX.store (juce::jlimit (-1.5f, 1.5f, pose.panX));
    panY.store (juce::jlimit (-1.5f, 1.5f, pose.panY));
    targetX.store (pose.target[0]);
    targetY.store (pose.target[1]);
    targetZ.store (pose.target[2]);
    targetAmount.store (juce::jlimit (0.0f, 1.0f, pose.targetAmount));
    cameraStage.store (pose.stage);
    // Stored last, so a reader that sees the flag set also sees the pose written above it.
    cameraExplicit.store (true);
}

// Rebuilds a pose from the stored values, so distance, pan and target amount come back as clamped.
// The stage is the caller's, not the stored one, and it alone decides free and staged.
Performance::CameraPose GenomeRenderer::currentCameraPose (int stage) const
{
    Performance::CameraPose pose;
    pose.stage = stage;
    pose.target = { targetX.load(), targetY.load(), targetZ.load() };
    pose.yaw = yaw.load();
    pose.pitch = pitch.load();
    pose.roll = roll.load();
    pose.distance = distance.load();
    pose.panX = panX.load();
    pose.panY = panY.load();
    pose.targetAmount = targetAmount.load();
    pose.free = stage == Performance::freeStage;
    pose.staged = ! pose.free;
    return pose;
}

void GenomeRenderer::primeScene (const PerformanceVisualTelemetryFrame& frame)
{
    if (! contextLive.load())
    {
        // No frame can run now, so the scene is the message thread's for the moment.
        scene.prime (frame);
        telemetry = frame;
        smoothedAtmosphere = smoothedActivity = 0.0f;
        lastFrameTime = juce::Time::getMillisecondCounterHiRes();
        sceneSettled.store (false);
        return;
    }
    // With a live context the scene belongs to the render thread, so the frame waits for
    // takePrime. Only the latest is kept: a second prime before the next frame replaces the first.
    const std::lock_guard<std::mutex> lock (primeMutex);
    pendingPrime = frame;
    // Makes wantsFrame ask for a frame even when the clock is at rest; otherwise the pending prime
    // could wait.
    sceneSettled.store (false);
}

void GenomeRenderer::takePrime()
{
    std::optional<PerformanceVisualTelemetryFrame> frame;
    {
        const std::lock_guard<std::mutex> lock (primeMutex);
        // The swap empties the pending slot, so each prime is applied once. The lock ends before
        // scene.prime, which keeps the message thread from waiting on that work.
        frame.swap (pendingPrime);
    }
    if (! frame.has_value())
        return;
    scene.prime (*frame);
    telemetry = *frame;
    // Smoothing and the frame timer restart with the scene, so nothing carries over from the
    // earlier one.
    smoothedAtmosphere = smoothedActivity = 0.0f;
    lastFrameTime = juce::Time::getMillisecondCounterHiRes();
}

void GenomeRenderer::setPreviewFrame (WavetablePreviewFrame frame)
{
    // As with a prime, a newer preview overwrites one that has not been picked up yet.
    const std::lock_guard<std::mutex> lock (previewMutex);
    pendingPreview = std::move (frame);
}

bool GenomeRenderer::wantsFrame (bool clockAtRest) const noexcept
{
    if (! active.load())
        return false;
    // Any one reason is enough. A tier request of zero or more is pending; a negative value means
    // none.
    return ! clockAtRest || ! sceneSettled.load() || reseedRequest.load() || qualityTierRequest.load() >= 0;
}

//==============================================================================
juce::String GenomeRenderer::getStatusText() const
{
    const std::lock_guard<std::mutex> lock (readOuts->mutex);
    return readOuts->statistics.statusText;
}

GenomeSceneReadings GenomeRenderer::getSceneReadings() const
{
    const std::lock_guard<std::mutex> lock (readOuts->mutex);
    return readOuts->scene;
}

juce::String GenomeRenderer::getLastErrorText() const
{
    const std::lock_guard<std::mutex> lock (readOuts->mutex);
    return readOuts->lastErrorText;
}

juce::String GenomeRenderer::getGlVersionText() const
{
    const std::lock_guard<std::mutex> lock (readOuts->mutex);
    return readOuts->statistics.glVersion;
}

juce::Image GenomeRenderer::takeReadback()
{
    const std::lock_guard<std::mutex> lock (readOuts->mutex);
    // Hands the image over once; the next call gets a null image until another readback is stored.
    return std::exchange (readOuts->readback, juce::Image());
}

GenomeTargetSizes GenomeRenderer::getTargetSizesForTesting() const
{
    return { { hdrScene.width, hdrScene.height }, { bloomA.width, bloomA.height }, { wideBloomA.width, wideBloomA.height }, { backdropA.width, backdropA.height } };
}

void GenomeRenderer::drawRenderStatistics (juce::Graphics& g, juce::Rectangle<int> bounds) const
{
    // The figures are copied under the lock and drawn after it ends, so the render thread never
    // waits for text drawing. The switches come from their atomics and show the present setting,
    // even before a frame has used it.
    GenomeRenderStatistics statistics;
    {
        const std::lock_guard<std::mutex> lock (readOuts->mutex);
        statistics = readOuts->statistics;
    }
    statistics.autoOrbit = autoOrbit.load();
    statistics.noteRungs = noteRungs.load();
    statistics.depthOfField = depthOfField.load();
    statistics.groundStage = groundStage.load();
    statistics.semanticSurface = semanticSurface.load();
    statistics.renderMode = renderMode.load();
    statistics.atlasPreviewHybrid = atlasPreviewHybrid.load();
    // The namespace is spelled out because this method hides the free function of the same name.
    Genome::drawRenderStatistics (g, bounds, statistics);
}

void GenomeRenderer::setStatus (const juce::String& status)
{
    const std::lock_guard<std::mutex> lock (readOuts->mutex);
    readOuts->statistics.statusText = status;
}

void GenomeRenderer::noteMeshFailure()
{
    const std::lock_guard<std::mutex> lock (readOuts->mutex);
    // Keeps an earlier error, such as a post program that failed to compile, and takes the status
    // text only when no error is recorded.
    if (! meshReady.load() && readOuts->lastErrorText.isEmpty())
        readOuts->lastErrorText = readOuts->statistics.statusText;
}

//==============================================================================
bool GenomeRenderer::compilePostProgram (GenomeProgram& slot, const juce::String& name, const juce::String& vertex, const juce::String& fragment)
{
    // The old program goes first, so a failed build leaves the slot null instead of holding a
    // stale program.
    slot.reset();
    juce::String error;
    if (context == nullptr)
        error = name + ": no active OpenGL context";
    else
        slot = compileGenomeProgram (*context, vertex, fragmentFilter ? fragmentFilter (name, fragment) : fragment, name, error);
    const std::lock_guard<std::mutex> lock (readOuts->mutex);
    // A success clears the text, so it describes the latest compile only.
    readOuts->lastErrorText = slot != nullptr ? juce::String() : error;
    return slot != nullptr;
}

bool GenomeRenderer::buildPostPrograms()
{
    const auto vertex = Shaders::fullScreenVertex();
    // The chain stops at the first failure. Going on would let a later success clear the error
    // text that names the broken shader.
    return compilePostProgram (sceneProgram, "scene", vertex, Shaders::classicSceneFragment())
           && compilePostProgram (brightProgram, "bright", vertex, Shaders::brightFragment())
           && compilePostProgram (blurProgram, "blur", vertex, Shaders::blurFragment())
           && compilePostProgram (compositeProgram, "composite", vertex, Shaders::compositeFragment());
}

// Runs once the new context is current. It records the driver strings, then builds the post
// programs and the mesh, and marks the context live at the end. A mesh failure does not stop it:
// the status carries the error and meshReady stays false.
void GenomeRenderer::contextCreated (juce::OpenGLContext& newContext)
{
    context = &newContext;
    const auto version = glText (GL_VERSION);
    {
        // The block ends the lock before setStatus, which takes the same mutex; std::mutex must
        // not be locked twice by one thread.
        const std::lock_guard<std::mutex> lock (readOuts->mutex);
        readOuts->statistics.glVersion = version;
        readOuts->statistics.glslVersion = glText (GL_SHADING_LANGUAGE_VERSION);
        readOuts->statistics.renderer = glText (GL_RENDERER);
    }

    // JUCE falls back silently to a legacy context when the core one cannot be made: nothing here
    // would compile there, so the page shows its software backdrop instead.
    if (! versionSupportsCoreProfile (version))
    {
        legacyContext.store (true);
        setStatus ("OpenGL 3.2 core profile unavailable: " + version);
        const std::lock_guard<std::mutex> lock (readOuts->mutex);
        readOuts->lastErrorText = readOuts->statistics.statusText;
        // Leaves before anything is built, so contextLive stays false and primeScene keeps writing
        // the scene directly.
        return;
    }
    legacyContext.store (false);

    fullScreenVertexArray = createVertexArray();
    // A core profile has no default vertex array, so one must be bound even for drawing that reads
    // no vertex buffers.
    glBindVertexArray (fullScreenVertexArray);
    postProgramsReady = buildPostPrograms();
    ensureEnergyFieldTexture();

    meshPass = std::make_unique<GenomeMeshPass>();
    meshPassExists.store (true);
    meshReady.store (false);
    juce::String error;
    // The mesh is made only if its programs built, so error holds the first step that failed.
    const auto ready = meshPass->buildPrograms (newContext, error, fragmentFilter)
                       && meshPass->ensureMesh (scene.qualityTier, (int) scene.seed, error);
    meshReady.store (ready);
    setStatus (ready ? juce::String (kMeshUploadedStatus) : error);
    // Must follow setStatus, since it copies the status text as the error.
    noteMeshFailure();
    glBindVertexArray (0);
    // From here on primeScene queues its frame instead of touching the scene.
    contextLive.store (true);
}

// Frees the GL objects while the context is still current, as their deletion needs one. Each
// readiness flag is cleared too, so a later contextCreated starts from nothing.
void GenomeRenderer::contextClosing()
{
    contextLive.store (false);
    releasePickFrame();
    sceneProgram.reset();
    brightProgram.reset();
    blurProgram.reset();
    compositeProgram.reset();
    // Its GL names are released before the object itself is destroyed.
    if (meshPass != nullptr)
        meshPass->release();
    meshPass.reset();
    meshPassExists.store (false);
    meshReady.store (false);
    for (auto* target : { &hdrScene, &bloomA, &bloomB, &wideBloomA, &wideBloomB, &backdropA, &backdropB })
        releaseRenderTarget (*target);
    deleteTexture (energyFieldTexture);
    energyFieldWidth = energyFieldHeight = 0;
    releaseAtlasTextures();
    deleteVertexArray (fullScreenVertexArray);
    // With a null context, compilePostProgram reports an error instead of using one that has
    // closed.
    context = nullptr;
    postProgramsReady = hdrReady = false;
    bloomReady.store (false);
    wideBloomReady.store (false);
    backdropReady.store (false);
}
} // namespace OMBRIX::UI::Genome
