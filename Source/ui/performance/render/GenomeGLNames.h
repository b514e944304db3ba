/*
    Every GL name the genome renderer makes or frees goes through these
    helpers, so a test can prove that a context's close frees all it made:
    the counts of created and deleted names must be equal once every context
    has closed. Programs count through their owning pointer. Render thread;
    the counts are atomics so a test may read them from anywhere.
*/
#pragma once

#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <cstdint>
#include <memory>

namespace OMBRIX::UI::Genome
{
struct GLNameCounts
{
    std::uint64_t created = 0, deleted = 0;
};

/** Names made and freed so far, programs included. */
GLNameCounts glNameCounts() noexcept;

GLuint createTexture();
GLuint createBuffer();
GLuint createVertexArray();
GLuint createFramebuffer();
GLuint createRenderbuffer();

/** Each frees a name that is not 0 and sets it to 0. */
void deleteTexture (GLuint& name);
void deleteBuffer (GLuint& name);
void deleteVertexArray (GLuint& name);
void deleteFramebuffer (GLuint& name);
void deleteRenderbuffer (GLuint& name);

struct CountedProgramDeleter
{
    void operator() (juce::OpenGLShaderProgram* program) const noexcept;
};

/** An owned, linked program; its destruction counts as a freed name. */
using GenomeProgram = std::unique_ptr<juce::OpenGLShaderProgram, CountedProgramDeleter>;

/** Takes over a linked program and counts it as made. */
GenomeProgram adoptProgram (std::unique_ptr<juce::OpenGLShaderProgram> program);
} // namespace OMBRIX::UI::Genome
