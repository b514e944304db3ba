/*
 * Wraps the making and freeing of GL objects so that two process-wide counters record both sides.
 * Creation passes through counted() and deletion of plain names through release(), while programs
 * are counted by adoptProgram() and by their deleter. A name made here but freed by a direct GL
 * call would leave the counters unequal.
 */
#include "ui/performance/render/GenomeGLNames.h"

namespace OMBRIX::UI::Genome
{
using namespace juce::gl;

namespace
{
std::atomic<std::uint64_t> created { 0 }, deleted { 0 };

// Passes the name through and counts it unless it is 0, which is not an object and which release()
// will not count either.
GLuint counted (GLuint name) noexcept
{
    if (name != 0)
        created.fetch_add (1, std::memory_order_relaxed);
    return name;
}

// Deletes through the given call and zeroes the caller's variable, so a second call returns early
// and the object is counted once.
template <typename Delete>
void release (GLuint& name, Delete&& del) noexcept
{
    if (name == 0)
        return;
    del (name);
    name = 0;
    deleted.fetch_add (1, std::memory_order_relaxed);
}
} // namespace

// The two loads are separate, so a read during rendering may pair values from different moments.
GLNameCounts glNameCounts() noexcept
{
    return { created.load (std::memory_order_relaxed), deleted.load (std::memory_order_relaxed) };
}

GLuint createTexture()
{
    GLuint name = 0;
    glGenTextures (1, &name);
    return counted (name);
}

GLuint createBuffer()
{
    GLuint name = 0;
    glGenBuffers (1, &name);
    return counted (name);
}

GLuint createVertexArray()
{
    GLuint name = 0;
    glGenVertexArrays (1, &name);
    return counted (name);
}

GLuint createFramebuffer()
{
    GLuint name = 0;
    glGenFramebuffers (1, &name);
    return counted (name);
}

GLuint createRenderbuffer()
{
    GLuint name = 0;
    glGenRenderbuffers (1, &name);
    return counted (name);
}

void deleteTexture (GLuint& name)
{
    release (name, [] (GLuint& n)
             { glDeleteTextures (1, &n); });
}

void deleteBuffer (GLuint& name)
{
    release (name, [] (GLuint& n)
             { glDeleteBuffers (1, &n); });
}

void deleteVertexArray (GLuint& name)
{
    release (name, [] (GLuint& n)
             { glDeleteVertexArrays (1, &n); });
}

void deleteFramebuffer (GLuint& name)
{
    release (name, [] (GLuint& n)
             { glDeleteFramebuffers (1, &n); });
}

void deleteRenderbuffer (GLuint& name)
{
    release (name, [] (GLuint& n)
             { glDeleteRenderbuffers (1, &n); });
}

void CountedProgramDeleter::operator() (juce::OpenGLShaderProgram* program) const noexcept
{
    if (program == nullptr)
        return;
    delete program;
    deleted.fetch_add (1, std::memory_order_relaxed);
}

// Ownership moves from the default deleter to the counting one. A null program stays null and
// leaves both counters alone.
GenomeProgram adoptProgram (std::unique_ptr<juce::OpenGLShaderProgram> program)
{
    if (program != nullptr)
        created.fetch_add (1, std::memory_order_relaxed);
    return GenomeProgram (program.release());
}
} // namespace OMBRIX::UI::Genome
