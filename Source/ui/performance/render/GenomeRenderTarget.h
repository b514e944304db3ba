/*
    The renderer's off-screen targets: a colour texture with a depth
    attachment, float (RGBA16F) where the driver allows it, and the sizes
    of the seven targets for a surface. Sizes are pure functions so they can
    be checked without a context; creating and binding runs on the render
    thread.
*/
#pragma once

#include <juce_opengl/juce_opengl.h>

namespace OMBRIX::UI::Genome
{
struct GenomeRenderTarget
{
    GLuint framebuffer = 0;
    GLuint colourTexture = 0;
    GLuint depthRenderbuffer = 0;
    GLuint depthTexture = 0;
    bool hasDepthTexture = false;
    int width = 1, height = 1;
    bool floatColour = false;

    bool exists() const noexcept { return framebuffer != 0; }
};

struct GenomeTargetSize
{
    int width = 16, height = 16;
    bool operator== (const GenomeTargetSize& other) const noexcept { return width == other.width && height == other.height; }
};

struct GenomeTargetSizes
{
    GenomeTargetSize scene, bloom, wideBloom, backdrop;
};

/** The surface's pixel size: logical size times scale, rounded, each at least 16. */
GenomeTargetSize genomeSurfacePixels (int width, int height, double renderScale) noexcept;

/** The targets for a surface of W x H pixels (each raised to at least 16). */
GenomeTargetSizes genomeTargetSizes (int pixelWidth, int pixelHeight) noexcept;

/** Makes the target (releasing it first); false, released, when the framebuffer is incomplete. */
bool createRenderTarget (GenomeRenderTarget& target, int width, int height, bool floatColour, bool withDepthTexture);
void releaseRenderTarget (GenomeRenderTarget& target);
/** Linear filtering, clamped to edge, for the texture bound to GL_TEXTURE_2D. */
void setLinearClampedTexture();
/** Binds the target's framebuffer and sets the viewport to its size. */
void bindRenderTarget (const GenomeRenderTarget& target);
} // namespace OMBRIX::UI::Genome
