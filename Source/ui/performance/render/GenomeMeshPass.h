/*
    GenomeMeshPass: the part of the renderer that draws the genome as a lit
    double helix (background, rungs and backbone in three material passes,
    then the glowing nodes) into the bound HDR target. It owns the four
    mesh programs, the GPU copy of one validated mesh, the level-of-detail
    choice that decides how dense that mesh is, the semantic rungs and the
    latest pick frame. Everything runs on the OpenGL render thread; only the
    pick frame, exchanged atomically, is read elsewhere.
*/
#pragma once

#include "ui/performance/genome/GenomePickFrame.h"
#include "ui/performance/genome/GenomeTopologyValidation.h"
#include "ui/performance/render/GenomeFrameParams.h"
#include "ui/performance/render/GenomeGLNames.h"

#include <functional>

namespace OMBRIX::UI::Genome
{
/** The mesh pass's level of detail for a camera distance, with hysteresis around the current level. */
int lodCandidateFor (float cameraDistance, int currentLevel) noexcept;

class GenomeMeshPass
{
public:
    static constexpr int kMaxSemanticRungs = 64;

    GenomeMeshPass() = default;
    ~GenomeMeshPass();

    /** Replaces a fragment stage's source before it compiles (name, source); for tests that break one. */
    using SourceFilter = std::function<juce::String (const juce::String& programName, const juce::String& fragmentSource)>;

    /** The check a rebuilt mesh passes before it is resident; tests may replace it to fail one. */
    std::function<GenomeTopologyReport (const GenomeMesh&, const GenomeMeshSettings&)> validator = validateGenomeTopology;

    //==============================================================================
    /** Compiles the four programs in order; false (error set) at the first that fails. */
    bool buildPrograms (juce::OpenGLContext& context, juce::String& error, const SourceFilter& filter = {});
    bool hasAllPrograms() const noexcept;

    /** Makes a mesh of the tier (0..3) and seed resident and uploads it. */
    bool ensureMesh (int tier, int seed, juce::String& error);

    /** Builds and validates a mesh; nothing resident changes on failure. */
    bool rebuildMesh (int tier, int seed, float factor, juce::String& error);

    /** Copies the resident mesh to the GPU (only with all four programs). */
    void uploadMesh();

    void setSemanticRungs (std::vector<GenomeRung> rungs, juce::int64 sourceToken, juce::int64 layoutToken, bool enabled);

    /** One frame into the bound framebuffer. */
    void draw (int width, int height, const GenomeFrameParams& params);

    /** Frees every GL name and forgets the context; the CPU mesh stays. */
    void release();

    void releasePickFrame();
    std::shared_ptr<const GenomePickFrame> getPickFrame() const;

    /** Once per drawn frame: the level-of-detail choice, rebuilding on a confirmed change. */
    void chooseLevelOfDetail (float cameraDistance);

    //==============================================================================
    bool isMeshResident() const noexcept { return report.pass; }
    int getQualityTier() const noexcept { return qualityTier; }
    int getSeed() const noexcept { return seed; }
    int getLodLevel() const noexcept { return lodLevel; }
    float getLodFactor() const noexcept { return lodFactor; }
    bool isMeshDirty() const noexcept { return meshDirty; }
    int getSemanticRungCount() const noexcept { return semanticRungCount; }
    bool isSemanticEnabled() const noexcept { return semanticEnabled; }
    const GenomeMesh& getMesh() const noexcept { return mesh; }
    const GenomeMeshSettings& getSettings() const noexcept { return settings; }
    const GenomeTopologyReport& getReport() const noexcept { return report; }
    /** Why the last rebuild a frame asked for (a level change, a new semantic layout) failed; empty once one
        succeeds, so the renderer can keep the reason on its status line. */
    const juce::String& getRebuildError() const noexcept { return rebuildError; }

private:
    void buildPickFrame (const GenomeFrameParams& params);
    void drawBackground (int width, int height, const GenomeFrameParams& params, const GenomeDetailTerms& terms);
    void drawRungs (int materialPass, const GenomeFrameParams& params, const GenomeCameraMatrices& camera, const GenomeDetailTerms& terms);
    void drawBackbone (int materialPass, const GenomeFrameParams& params, const GenomeCameraMatrices& camera, const GenomeDetailTerms& terms);
    void drawNodes (const GenomeFrameParams& params, const GenomeCameraMatrices& camera, const GenomeDetailTerms& terms);
    void applyCommonUniforms (juce::OpenGLShaderProgram& program, const GenomeFrameParams& params, const GenomeCameraMatrices& camera,
                              const GenomeDetailTerms& terms);
    void applySemanticUniforms (juce::OpenGLShaderProgram& program);

    juce::OpenGLContext* context = nullptr;
    int qualityTier = -1;
    int seed = 0;
    int lodLevel = -1;
    float lodFactor = 1.0f;
    int pendingLodLevel = -1;
    int pendingLodFrames = 0;
    int viewportWidth = 1, viewportHeight = 1;
    GenomeProgram backboneProgram, rungProgram, nodeProgram, backgroundProgram;
    GLuint backboneVertexBuffer = 0, backboneIndexBuffer = 0, rungVertexBuffer = 0, rungIndexBuffer = 0, nodeVertexBuffer = 0;
    GLuint backboneArray = 0, rungArray = 0, nodeArray = 0, backgroundArray = 0;
    GenomeMesh mesh;
    GenomeMeshSettings settings;
    GenomeTopologyReport report;
    std::vector<GenomeRung> semanticRungs;
    juce::int64 semanticSourceToken = 0, semanticLayoutToken = 0;
    std::uint64_t pickSequence = 0;
    int semanticRungCount = 0;
    bool semanticEnabled = false;
    bool meshDirty = false;
    std::shared_ptr<const GenomePickFrame> pickFrame;
    juce::String rebuildError;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenomeMeshPass)
};
} // namespace OMBRIX::UI::Genome
