/*
 * Draws the genome scene from a generated mesh and publishes a matching frame for picking.
 * buildPrograms() comes first, then ensureMesh(), which builds, validates and uploads the
 * geometry; after that draw() runs per frame. The mesh, its settings and its report change
 * together, and a rejected rebuild leaves the previous set in use. Changes to the semantic rungs
 * set a dirty flag that draw() acts on, and the camera distance picks the level of detail there
 * too. The calls that touch GL need the context current.
 */
#include "ui/performance/render/GenomeMeshPass.h"

#include "platform/NumericHelpers.h"
#include "ui/performance/render/GenomeProgramBuild.h"
#include "ui/performance/render/GenomeShaderSources.h"

namespace OMBRIX::UI::Genome
{
using namespace juce::gl;

namespace
{
// One vertex input: its name in the shader, its number of floats and its byte offset within the
// vertex.
struct Attribute
{
    const char* name;
    int components;
    int offset;
};

// An offset is the previous one plus 4 bytes per component: aUv starts at 36 with 2 floats, so
// aS01 starts at 44. The last entry ends at 56 + 4 = 60, the stride asserted below.
constexpr Attribute kMeshVertexLayout[] = { { "aPosition", 3, 0 }, { "aNormal", 3, 12 }, { "aTangent", 3, 24 }, { "aUv", 2, 36 }, { "aS01", 1, 44 }, { "aStrand", 1, 48 }, { "aBaseType", 1, 52 }, { "aMaterialRole", 1, 56 } };
constexpr Attribute kNodePointLayout[] = { { "aPosition", 3, 0 }, { "aRadius", 1, 12 }, { "aS01", 1, 16 }, { "aStrand", 1, 20 }, { "aBaseType", 1, 24 }, { "aSeed", 1, 28 } };

// The asserts check the size alone; reordering fields of the vertex structs also means editing the
// tables above.
static_assert (sizeof (GenomeMeshVertex) == 60, "the vertex layout expects tightly packed floats");
static_assert (sizeof (GenomeNodePoint) == 32, "the node layout expects tightly packed floats");

// Records the layout into the bound vertex array, reading from the bound GL_ARRAY_BUFFER, so both
// must be bound before the call.
template <size_t N>
void setLayout (juce::OpenGLShaderProgram& program, const Attribute (&layout)[N], int stride)
{
    for (const auto& attribute : layout)
    {
        const auto location = glGetAttribLocation (program.getProgramID(), attribute.name);
        // GL returns -1 for an attribute that is not active in the linked program, for instance
        // one the shader never uses. Skipping it lets programs share one table.
        if (location < 0)
            continue;
        glEnableVertexAttribArray ((GLuint) location);
        glVertexAttribPointer ((GLuint) location, attribute.components, GL_FLOAT, GL_FALSE, stride,
                               reinterpret_cast<const void*> ((uintptr_t) attribute.offset));
    }
}

// Replaces the buffer's whole contents and leaves it bound, which setLayout() relies on. Empty
// data gives a buffer of size 0.
template <typename T>
void uploadBuffer (GLenum target, GLuint name, const std::vector<T>& data)
{
    glBindBuffer (target, name);
    glBufferData (target, (GLsizeiptr) (data.size() * sizeof (T)), data.empty() ? nullptr : data.data(), GL_STATIC_DRAW);
}
} // namespace

// Picks a level from the distance, with a higher level for a nearer camera. The thresholds depend
// on the current level, so a camera resting near a border does not flip between two meshes. At
// 1.5, level 0 moves to 2, because entering 3 needs less than 1.42; level 3 stays at 3, because it
// holds until 1.64.
int lodCandidateFor (float d, int current) noexcept
{
    struct Row
    {
        int level;
        float below, atOrAbove;
    };
    // Rows run from the nearest level outwards and the first match wins, so their order matters.
    // The first threshold applies when coming from a lower level, the second when at this level or
    // above.
    static constexpr Row rows[] = { { 4, 1.18f, 1.345f }, { 3, 1.42f, 1.64f }, { 2, 1.8f, 2.02f }, { 1, 2.45f, 2.67f } };
    for (const auto& row : rows)
        if (d < (current < row.level ? row.below : row.atOrAbove))
            return row.level;
    return 0;
}

// Turns the distance into ramps limited to 0..1. The near ramp starts at 2.8 and is full at 1.25,
// inspect runs from 1.48 to 0.66, and far from 3.75 to 5.15. At the default distance of 3.15 with
// no space or texture all three are 0, which leaves genomeLod 0.36, detailAmount 0.34 and a
// surface scale of 1.
GenomeDetailTerms genomeDetailTerms (const GenomeFrameParams& params) noexcept
{
    GenomeDetailTerms terms;
    terms.distance = juce::jmax (params.space * 0.1f + params.cameraDistance, 0.05f);
    terms.near = juce::jlimit (0.0f, 1.0f, (2.8f - terms.distance) / 1.55f);
    terms.inspect = juce::jlimit (0.0f, 1.0f, (1.48f - terms.distance) / 0.82f);
    terms.far = juce::jlimit (0.0f, 1.0f, (terms.distance - 3.75f) / 1.4f);
    terms.genomeLod = juce::jlimit (0.0f, 1.0f, 0.36f + 0.46f * terms.near + 0.34f * terms.inspect - 0.18f * terms.far);
    terms.detailAmount = juce::jlimit (0.0f, 1.0f, 0.34f + 0.34f * params.texture + 0.36f * terms.near + 0.36f * terms.inspect);
    terms.macroSurfaceScale = 1.0f + 1.35f * terms.near + 2.1f * terms.inspect;
    return terms;
}

// A pass already released has a null context and makes no GL calls here; otherwise the context
// must still be current.
GenomeMeshPass::~GenomeMeshPass()
{
    if (context != nullptr)
        release();
}

// Compiles the four programs in turn and stops at the first failure, with the reason from the
// compile step in error. Programs built before the failure stay in their slots.
bool GenomeMeshPass::buildPrograms (juce::OpenGLContext& ctx, juce::String& error, const SourceFilter& filter)
{
    // Stored before compiling, so the destructor also cleans up after a build that failed halfway.
    context = &ctx;
    // The filter sees the fragment sources, with the program's name to tell them apart; vertex
    // sources go to the compiler unchanged. Without a filter the source passes through as it is.
    const auto fragment = [&filter] (const juce::String& name, juce::String source)
    { return filter ? filter (name, std::move (source)) : source; };

    struct Build
    {
        GenomeProgram& slot;
        const char* name;
        juce::String vertex, fragment;
    };
    Build builds[] = {
        { backboneProgram, "R5.2 genome backbone", Shaders::backboneVertex(), Shaders::backboneFragment() },
        { rungProgram, "R5.2 genome rung", Shaders::rungVertex(), Shaders::rungFragment() },
        { nodeProgram, "R5.2 genome node", Shaders::nodeVertex(), Shaders::nodeFragment() },
        { backgroundProgram, "R5.2 genome background", Shaders::fullScreenVertex(), Shaders::backgroundFragment() },
    };
    for (auto& build : builds)
    {
        // Frees the old program before its replacement compiles, so a failed build leaves this
        // slot empty instead of holding an outdated program.
        build.slot.reset();
        build.slot = compileGenomeProgram (ctx, build.vertex, fragment (build.name, build.fragment), build.name, error);
        if (build.slot == nullptr)
            return false;
    }
    return true;
}

bool GenomeMeshPass::hasAllPrograms() const noexcept
{
    return backboneProgram != nullptr && rungProgram != nullptr && nodeProgram != nullptr && backgroundProgram != nullptr;
}

// Rebuilds and uploads on each call, even for an unchanged tier and seed. If validation fails, the
// previous mesh, settings and report stay, and the caller gets the reason.
bool GenomeMeshPass::ensureMesh (int tier, int newSeed, juce::String& error)
{
    if (! hasAllPrograms())
    {
        error = "R5.2 genome shader programs unavailable";
        releasePickFrame();
        return false;
    }
    qualityTier = juce::jlimit (0, 3, tier);
    seed = newSeed;
    // A negative level means none has been chosen yet; start at the farthest one and let draw()
    // move it by distance.
    if (lodLevel < 0)
        lodLevel = 0;
    const auto factor = lodFactorForLevel (lodLevel);
    if (! rebuildMesh (qualityTier, seed, factor, error))
        return false;
    rebuildError.clear();
    lodFactor = factor;
    uploadMesh();
    meshDirty = false;
    return true;
}

// Builds into local values and commits mesh, settings and report together once the validator
// passes, so a failure changes none of them. It makes no GL calls: after a success the caller must
// run uploadMesh(), or the buffers would not match the index counts used for drawing.
bool GenomeMeshPass::rebuildMesh (int tier, int meshSeed, float factor, juce::String& error)
{
    auto built = genomeMeshSettingsFor (juce::jlimit (0, 3, tier), meshSeed, factor, semanticRungCount);
    auto candidate = buildGenomeMesh (built);
    auto candidateReport = validator (candidate, built);
    if (! candidateReport.pass)
    {
        error = "R5.2 genome topology validation failed: " + juce::String (genomeTopologyReportToJson (candidateReport));
        return false;
    }
    mesh = std::move (candidate);
    settings = built;
    report = std::move (candidateReport);
    return true;
}

// Copies the current mesh into GL. Names are made on first use and kept, so later rebuilds refill
// the same buffers.
void GenomeMeshPass::uploadMesh()
{
    if (! hasAllPrograms())
        return;
    for (auto* array : { &backboneArray, &rungArray, &nodeArray, &backgroundArray })
        if (*array == 0)
            *array = createVertexArray();
    for (auto* buffer : { &backboneVertexBuffer, &backboneIndexBuffer, &rungVertexBuffer, &rungIndexBuffer, &nodeVertexBuffer })
        if (*buffer == 0)
            *buffer = createBuffer();

    // The vertex array must be bound first: it remembers the index buffer bound while it is
    // active, and the draw calls depend on that.
    glBindVertexArray (backboneArray);
    uploadBuffer (GL_ARRAY_BUFFER, backboneVertexBuffer, mesh.backboneVertices);
    uploadBuffer (GL_ELEMENT_ARRAY_BUFFER, backboneIndexBuffer, mesh.backboneIndices);
    setLayout (*backboneProgram, kMeshVertexLayout, (int) sizeof (GenomeMeshVertex));

    glBindVertexArray (rungArray);
    uploadBuffer (GL_ARRAY_BUFFER, rungVertexBuffer, mesh.rungVertices);
    uploadBuffer (GL_ELEMENT_ARRAY_BUFFER, rungIndexBuffer, mesh.rungIndices);
    setLayout (*rungProgram, kMeshVertexLayout, (int) sizeof (GenomeMeshVertex));

    glBindVertexArray (nodeArray);
    uploadBuffer (GL_ARRAY_BUFFER, nodeVertexBuffer, mesh.nodePoints);
    setLayout (*nodeProgram, kNodePointLayout, (int) sizeof (GenomeNodePoint));

    // The vertex array is unbound before anything else so that later buffer binds cannot alter it.
    glBindVertexArray (0);
    glBindBuffer (GL_ARRAY_BUFFER, 0);
}

// Stores the rungs and marks the mesh dirty when their count or layout token changed. New colours,
// values or kinds alone need no rebuild, since they reach the shader as uniforms on the next draw.
// Disabled rungs count as 0, and an enabled but empty list is treated as disabled.
void GenomeMeshPass::setSemanticRungs (std::vector<GenomeRung> rungs, juce::int64 sourceToken, juce::int64 layoutToken, bool enabled)
{
    const auto count = enabled ? juce::jmin ((int) rungs.size(), kMaxSemanticRungs) : 0;
    const auto changed = count != semanticRungCount || layoutToken != semanticLayoutToken;
    semanticEnabled = enabled && count > 0;
    semanticSourceToken = sourceToken;
    semanticLayoutToken = layoutToken;
    semanticRungs = std::move (rungs);
    // Cuts the list to the count, so its size and semanticRungCount agree.
    semanticRungs.resize ((size_t) count);
    semanticRungCount = count;
    // Keeps a flag that is already set, so an earlier change still waiting for its rebuild is not
    // lost.
    meshDirty = meshDirty || changed;
    if (! semanticEnabled)
        releasePickFrame();
}

// Changes level once the same new candidate has come up on two frames in a row, which filters out
// brief camera jumps. From level 2 at distance 1.3 the candidate is 3: the first frame notes it,
// the second rebuilds. A return to the current level clears the count, and a different candidate
// restarts it at 1.
void GenomeMeshPass::chooseLevelOfDetail (float cameraDistance)
{
    const auto candidate = lodCandidateFor (cameraDistance, lodLevel);
    if (candidate == lodLevel)
    {
        pendingLodLevel = -1;
        pendingLodFrames = 0;
        return;
    }
    if (candidate != pendingLodLevel)
    {
        pendingLodLevel = candidate;
        pendingLodFrames = 1;
        return;
    }
    if (++pendingLodFrames < 2)
        return;
    pendingLodLevel = -1;
    pendingLodFrames = 0;
    const auto factor = lodFactorForLevel (candidate);
    if (rebuildMesh (qualityTier, seed, factor, rebuildError))
    {
        rebuildError.clear();
        // Updated on success alone, so lodFactor keeps describing the mesh in use, and a later
        // dirty rebuild uses that factor.
        lodFactor = factor;
        uploadMesh();
        meshDirty = false;
    }
    // A failed level is not retried on the next frames: the level moves either way.
    lodLevel = candidate;
}

// Draws one frame in a fixed order: background, opaque surfaces, alpha-blended surfaces, additive
// surfaces, then nodes. Without the three mesh programs or a passed report it draws nothing and
// withdraws the pick frame.
void GenomeMeshPass::draw (int width, int height, const GenomeFrameParams& params)
{
    viewportWidth = juce::jmax (1, width);
    viewportHeight = juce::jmax (1, height);
    if (backboneProgram == nullptr || rungProgram == nullptr || nodeProgram == nullptr || ! report.pass)
    {
        releasePickFrame();
        return;
    }
    // ensureMesh() stores tiers 0..3, so a negative tier means there is no tier to rebuild with
    // yet.
    if (meshDirty && qualityTier >= 0)
    {
        // On failure the flag stays and the next frame tries again; the reason stays readable.
        if (rebuildMesh (qualityTier, seed, lodFactor, rebuildError))
        {
            rebuildError.clear();
            uploadMesh();
            meshDirty = false;
        }
    }
    // The level is settled before the pick frame is built, so picking sees the same mesh that is
    // drawn below.
    chooseLevelOfDetail (params.cameraDistance);
    buildPickFrame (params);

    const auto camera = computeCameraMatrices (params.cameraPose(), viewportWidth, viewportHeight);
    const auto terms = genomeDetailTerms (params);

    glViewport (0, 0, viewportWidth, viewportHeight);
    glEnable (GL_DEPTH_TEST);
    glDepthFunc (GL_LEQUAL);
    // glClear obeys the depth mask; with writes off, the old depth values would survive the clear.
    glDepthMask (GL_TRUE);
    glDisable (GL_BLEND);
    glClearColor (0.002f, 0.004f, 0.007f, 1.0f);
    glClear (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    drawBackground (viewportWidth, viewportHeight, params, terms);

    // drawBackground() leaves the depth test off, so it is turned on again here.
    glEnable (GL_DEPTH_TEST);
    glDepthMask (GL_TRUE);
    glDisable (GL_BLEND);
    glEnable (GL_CULL_FACE);
    glCullFace (GL_BACK);
    drawRungs (0, params, camera, terms);
    drawBackbone (0, params, camera, terms);

    glDisable (GL_CULL_FACE);
    glEnable (GL_BLEND);
    glBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces still test against the opaque depth but do not write their own, so they
    // cannot hide one another.
    glDepthMask (GL_FALSE);
    drawRungs (1, params, camera, terms);
    drawBackbone (1, params, camera, terms);

    glBlendFunc (GL_ONE, GL_ONE);
    drawRungs (2, params, camera, terms);
    drawBackbone (2, params, camera, terms);

    // Nodes inherit the additive blending and the disabled depth writes set above.
    drawNodes (params, camera, terms);
    glDepthMask (GL_TRUE);
    glDisable (GL_BLEND);
    glDisable (GL_PROGRAM_POINT_SIZE);
    glBindVertexArray (0);
}

void GenomeMeshPass::drawBackground (int width, int height, const GenomeFrameParams& params, const GenomeDetailTerms& terms)
{
    if (backgroundProgram == nullptr)
        return;
    // The background's array has no buffers attached, but a core profile needs one bound for any
    // draw call. Three vertices make a single triangle.
    glBindVertexArray (backgroundArray);
    auto& program = *backgroundProgram;
    program.use();
    setUniform (program, "uResolution", (float) width, (float) height);
    setUniform (program, "uTime", params.time);
    setUniform (program, "uSpace", params.space);
    setUniform (program, "uBackgroundAtmosphere", params.backgroundAtmosphere);
    setUniform (program, "uActivityEnvelope", params.activityEnvelope);
    setUniform (program, "uEnergy", params.energy);
    setUniform (program, "uGenomeLod", terms.genomeLod);
    setUniform (program, "uDetailAmount", terms.detailAmount);
    setUniform (program, "uDebugMode", params.debugMode);
    glDisable (GL_DEPTH_TEST);
    glDepthMask (GL_FALSE);
    glDrawArrays (GL_TRIANGLES, 0, 3);
    glDepthMask (GL_TRUE);
}

// Sets the uniforms shared by the rung, backbone and node programs; the callers make the program
// current first.
void GenomeMeshPass::applyCommonUniforms (juce::OpenGLShaderProgram& program, const GenomeFrameParams& params, const GenomeCameraMatrices& camera,
                                          const GenomeDetailTerms& terms)
{
    setUniformMatrix (program, "uModelView", camera.modelView);
    setUniformMatrix (program, "uModelViewProj", camera.modelViewProjection);
    setUniform (program, "uTime", params.time);
    setUniform (program, "uMorph", params.morph);
    setUniform (program, "uEnergy", params.energy);
    setUniform (program, "uTexture", params.texture);
    setUniform (program, "uSpace", params.space);
    setUniform (program, "uPulse", params.pulse);
    setUniform (program, "uChaos", params.chaos);
    setUniform (program, "uShimmer", params.shimmer);
    setUniform (program, "uGlintEnergy", params.glintEnergy);
    setUniform (program, "uNoteAttack", params.noteAttack);
    setUniform (program, "uActivityEnvelope", params.activityEnvelope);
    setUniform (program, "uExposure", params.exposure);
    setUniform (program, "uRegionMassColorEnabled", params.regionMassColorEnabled);
    // The limit matches the 24 entries in each array below, which are uploaded whole whatever the
    // count.
    setUniform (program, "uRegionRunCount", juce::jlimit (0, 24, params.regionRunCount));
    setUniformVec4Array (program, "uRegionRunData[0]", params.regionRunData.data(), 24);
    setUniformVec4Array (program, "uRegionRunColor[0]", params.regionRunColor.data(), 24);
    setUniform (program, "uFocusS01", params.focusS01);
    setUniform (program, "uSelectedS01", params.selectedS01);
    setUniform (program, "uSemanticFocusSlot", params.semanticFocusSlot);
    setUniform (program, "uSemanticSelectedSlot", params.semanticSelectedSlot);
    // This is the combined distance from the detail terms, not the raw camera value: a distance of
    // 3.15 with space 1 gives 3.25.
    setUniform (program, "uCameraDistance", terms.distance);
    setUniform (program, "uGenomeLod", terms.genomeLod);
    setUniform (program, "uDetailAmount", terms.detailAmount);
    setUniform (program, "uInspectionAmount", terms.inspect);
    setUniform (program, "uMacroSurfaceScale", terms.macroSurfaceScale);
    setUniform (program, "uDebugMode", params.debugMode);
    setUniform (program, "uSharpSpecular", params.sharpSpecular);
}

// Packs four floats per rung, red, green, blue and value, so rung 2 starts at index 8. Entries
// past the count stay 0, and the full arrays are sent so nothing remains from a longer list.
void GenomeMeshPass::applySemanticUniforms (juce::OpenGLShaderProgram& program)
{
    const auto n = semanticEnabled ? juce::jmin (semanticRungCount, kMaxSemanticRungs) : 0;
    std::array<float, kMaxSemanticRungs * 4> data {};
    std::array<float, kMaxSemanticRungs> types {};
    for (int i = 0; i < n && i < (int) semanticRungs.size(); ++i)
    {
        const auto& rung = semanticRungs[(size_t) i];
        data[(size_t) i * 4 + 0] = OMBRIX::Math::clampUnit (rung.colour.red);
        data[(size_t) i * 4 + 1] = OMBRIX::Math::clampUnit (rung.colour.green);
        data[(size_t) i * 4 + 2] = OMBRIX::Math::clampUnit (rung.colour.blue);
        data[(size_t) i * 4 + 3] = OMBRIX::Math::clampUnit (rung.value);
        types[(size_t) i] = (float) rung.kind;
    }
    setUniform (program, "uSemanticCount", n);
    setUniformVec4Array (program, "uSemanticRungData[0]", data.data(), kMaxSemanticRungs);
    setUniformFloatArray (program, "uSemanticControlType[0]", types.data(), kMaxSemanticRungs);
}

// The material pass follows the blend state that draw() has set: 0 opaque, 1 alpha-blended, 2
// additive.
void GenomeMeshPass::drawRungs (int materialPass, const GenomeFrameParams& params, const GenomeCameraMatrices& camera, const GenomeDetailTerms& terms)
{
    auto& program = *rungProgram;
    program.use();
    applyCommonUniforms (program, params, camera, terms);
    applySemanticUniforms (program);
    setUniform (program, "uMaterialPass", materialPass);
    glBindVertexArray (rungArray);
    // The null pointer is an offset of 0 into the index buffer that the bound vertex array
    // remembers.
    glDrawElements (GL_TRIANGLES, (GLsizei) mesh.rungIndices.size(), GL_UNSIGNED_INT, nullptr);
}

void GenomeMeshPass::drawBackbone (int materialPass, const GenomeFrameParams& params, const GenomeCameraMatrices& camera,
                                   const GenomeDetailTerms& terms)
{
    auto& program = *backboneProgram;
    program.use();
    applyCommonUniforms (program, params, camera, terms);
    setUniform (program, "uFrontSide", 0);
    setUniform (program, "uMaterialPass", materialPass);
    glBindVertexArray (backboneArray);
    glDrawElements (GL_TRIANGLES, (GLsizei) mesh.backboneIndices.size(), GL_UNSIGNED_INT, nullptr);
}

void GenomeMeshPass::drawNodes (const GenomeFrameParams& params, const GenomeCameraMatrices& camera, const GenomeDetailTerms& terms)
{
    // Lets the vertex shader set the size of each point; draw() turns it off again afterwards.
    glEnable (GL_PROGRAM_POINT_SIZE);
    auto& program = *nodeProgram;
    program.use();
    applyCommonUniforms (program, params, camera, terms);
    glBindVertexArray (nodeArray);
    glDrawArrays (GL_POINTS, 0, (GLsizei) mesh.nodePoints.size());
}

// Publishes a new pick frame with the next sequence number, built from the mesh, camera pose and
// viewport size of this draw. Without usable rungs or a passed report it publishes null.
void GenomeMeshPass::buildPickFrame (const GenomeFrameParams& params)
{
    if (! semanticEnabled || semanticRungs.empty() || semanticRungCount == 0 || ! report.pass)
    {
        releasePickFrame();
        return;
    }
    const GenomePickSources sources { mesh, settings, semanticRungs, semanticRungCount, semanticSourceToken, ++pickSequence,
                                      viewportWidth, viewportHeight, params.cameraPose() };
    // The atomic swap lets a reader on another thread take a whole frame; one it already holds
    // lives until it lets go.
    std::atomic_store (&pickFrame, Genome::buildPickFrame (sources));
}

// Frees all GL objects of the pass and withdraws the pick frame. Names become 0, so a repeated
// call deletes nothing. The mesh stays in memory, but drawing again needs buildPrograms() and then
// ensureMesh() to fill new buffers.
void GenomeMeshPass::release()
{
    backboneProgram.reset();
    rungProgram.reset();
    nodeProgram.reset();
    backgroundProgram.reset();
    releasePickFrame();
    for (auto* buffer : { &backboneVertexBuffer, &backboneIndexBuffer, &rungVertexBuffer, &rungIndexBuffer, &nodeVertexBuffer })
        deleteBuffer (*buffer);
    for (auto* array : { &backboneArray, &rungArray, &nodeArray, &backgroundArray })
        deleteVertexArray (*array);
    context = nullptr;
}

void GenomeMeshPass::releasePickFrame()
{
    std::atomic_store (&pickFrame, std::shared_ptr<const GenomePickFrame> {});
}

// May return null, so callers must check; the returned pointer keeps its frame alive after a newer
// one is published.
std::shared_ptr<const GenomePickFrame> GenomeMeshPass::getPickFrame() const
{
    return std::atomic_load (&pickFrame);
}
} // namespace OMBRIX::UI::Genome
