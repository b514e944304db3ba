/*
 * Works out the sizes of the off-screen targets and creates, binds and frees their framebuffers.
 * The size functions are plain arithmetic, while the rest needs a current GL context.
 * createRenderTarget prefers a sampled depth texture when asked for one, falls back to a
 * renderbuffer, and releases everything if the result is still incomplete.
 */
#include "ui/performance/render/GenomeRenderTarget.h"

#include "ui/performance/render/GenomeGLNames.h"

#include <cmath>

namespace OMBRIX::UI::Genome
{
using namespace juce::gl;

void setLinearClampedTexture()
{
    // The default minifying filter expects mipmaps; these textures have one level, so without this
    // they would be incomplete and could not be sampled.
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

namespace
{
bool complete()
{
    return glCheckFramebufferStatus (GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}
} // namespace

GenomeTargetSize genomeSurfacePixels (int width, int height, double renderScale) noexcept
{
    // 800 x 450 at scale 1.5 gives 1200 x 675; a zero width counts as 1 and ends at 16.
    return { juce::jmax (16, (int) std::lround ((double) juce::jmax (1, width) * renderScale)),
             juce::jmax (16, (int) std::lround ((double) juce::jmax (1, height) * renderScale)) };
}

GenomeTargetSizes genomeTargetSizes (int pixelWidth, int pixelHeight) noexcept
{
    const auto w = juce::jmax (16, pixelWidth), h = juce::jmax (16, pixelHeight);
    const auto part = [w, h] (int divisor) -> GenomeTargetSize
    { return { juce::jmax (w / divisor, 8), juce::jmax (h / divisor, 8) }; };
    // Scene, bloom, wide bloom, backdrop. Division drops the remainder: 1200 x 675 gives 400 x
    // 225, 150 x 84 and 300 x 168.
    return { { w, h }, part (3), part (8), part (4) };
}

bool createRenderTarget (GenomeRenderTarget& target, int width, int height, bool floatColour, bool withDepthTexture)
{
    releaseRenderTarget (target);
    target.width = juce::jmax (1, width);
    target.height = juce::jmax (1, height);
    target.floatColour = floatColour;

    target.colourTexture = createTexture();
    glBindTexture (GL_TEXTURE_2D, target.colourTexture);
    setLinearClampedTexture();
    // The null pointer reserves storage with undefined contents, so a target must be cleared or
    // drawn before it is read.
    if (floatColour)
        glTexImage2D (GL_TEXTURE_2D, 0, GL_RGBA16F, target.width, target.height, 0, GL_RGBA, GL_FLOAT, nullptr);
    else
        glTexImage2D (GL_TEXTURE_2D, 0, GL_RGBA8, target.width, target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);

    target.framebuffer = createFramebuffer();
    glBindFramebuffer (GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colourTexture, 0);

    bool done = false;
    if (withDepthTexture)
    {
        target.depthTexture = createTexture();
        glBindTexture (GL_TEXTURE_2D, target.depthTexture);
        setLinearClampedTexture();
        glTexImage2D (GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, target.width, target.height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glFramebufferTexture2D (GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.depthTexture, 0);
        if (complete())
        {
            target.hasDepthTexture = true;
            done = true;
        }
        else
        {
            // The rejected texture is detached before deletion, leaving the depth slot free for
            // the renderbuffer.
            glFramebufferTexture2D (GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
            deleteTexture (target.depthTexture);
        }
    }
    // Reached when no depth texture was asked for or the driver refused it; hasDepthTexture then
    // stays false.
    if (! done)
    {
        target.depthRenderbuffer = createRenderbuffer();
        glBindRenderbuffer (GL_RENDERBUFFER, target.depthRenderbuffer);
        glRenderbufferStorage (GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.width, target.height);
        glFramebufferRenderbuffer (GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depthRenderbuffer);
        glBindRenderbuffer (GL_RENDERBUFFER, 0);
    }
    // Checked before unbinding, because complete() looks at whichever framebuffer is bound.
    const auto ok = complete();
    glBindFramebuffer (GL_FRAMEBUFFER, 0);
    glBindTexture (GL_TEXTURE_2D, 0);
    if (! ok)
        releaseRenderTarget (target);
    return ok;
}

void releaseRenderTarget (GenomeRenderTarget& target)
{
    deleteFramebuffer (target.framebuffer);
    deleteTexture (target.colourTexture);
    deleteTexture (target.depthTexture);
    deleteRenderbuffer (target.depthRenderbuffer);
    // Width, height and floatColour keep their last values after a release.
    target.hasDepthTexture = false;
}

void bindRenderTarget (const GenomeRenderTarget& target)
{
    glBindFramebuffer (GL_FRAMEBUFFER, target.framebuffer);
    // The viewport belongs to the context, not the framebuffer, so it is set again on each bind.
    glViewport (0, 0, target.width, target.height);
}
} // namespace OMBRIX::UI::Genome
