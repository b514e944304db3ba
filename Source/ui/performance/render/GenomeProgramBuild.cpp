/*
 * Turns a pair of shader sources into a linked program and sets uniforms on it by name. Each
 * setter looks its location up again on every call and skips the write when there is none, so a
 * uniform the GLSL compiler removed does no harm. The glUniform calls write to the program in use,
 * so the program passed in must be the bound one.
 */
#include "ui/performance/render/GenomeProgramBuild.h"

namespace OMBRIX::UI::Genome
{
using namespace juce::gl;

// Stops at the first failing stage with an empty GenomeProgram and an error such as "blur
// fragment: ..."; on success error is left untouched, so judge by the result.
GenomeProgram compileGenomeProgram (juce::OpenGLContext& context, const juce::String& vertexSource, const juce::String& fragmentSource,
                                    const juce::String& name, juce::String& error)
{
    auto program = std::make_unique<juce::OpenGLShaderProgram> (context);
    if (! program->addVertexShader (vertexSource))
    {
        error = name + " vertex: " + program->getLastError();
        return {};
    }
    if (! program->addFragmentShader (fragmentSource))
    {
        error = name + " fragment: " + program->getLastError();
        return {};
    }
    if (! program->link())
    {
        error = name + " link: " + program->getLastError();
        return {};
    }
    return adoptProgram (std::move (program));
}

// Tries the plain name, then "name[0]" for arrays listed only under their first element; -1 means
// neither is active.
GLint postUniformLocation (juce::OpenGLShaderProgram& program, const char* name)
{
    const auto id = program.getProgramID();
    auto location = glGetUniformLocation (id, name);
    if (location < 0)
        location = glGetUniformLocation (id, (juce::String (name) + "[0]").toRawUTF8());
    return location;
}

void setUniform (juce::OpenGLShaderProgram& program, const char* name, float value)
{
    if (const auto location = postUniformLocation (program, name); location >= 0)
        glUniform1f (location, value);
}

// Samplers need this overload too, with the texture unit as value; GL rejects a float for them.
void setUniform (juce::OpenGLShaderProgram& program, const char* name, int value)
{
    if (const auto location = postUniformLocation (program, name); location >= 0)
        glUniform1i (location, value);
}

void setUniform (juce::OpenGLShaderProgram& program, const char* name, float x, float y)
{
    if (const auto location = postUniformLocation (program, name); location >= 0)
        glUniform2f (location, x, y);
}

void setUniform (juce::OpenGLShaderProgram& program, const char* name, float x, float y, float z, float w)
{
    if (const auto location = postUniformLocation (program, name); location >= 0)
        glUniform4f (location, x, y, z, w);
}

// count is in vec4s, so data must hold 4 x count floats.
void setUniformVec4Array (juce::OpenGLShaderProgram& program, const char* name, const float* data, int count)
{
    if (const auto location = postUniformLocation (program, name); location >= 0)
        glUniform4fv (location, count, data);
}

void setUniformFloatArray (juce::OpenGLShaderProgram& program, const char* name, const float* data, int count)
{
    if (const auto location = postUniformLocation (program, name); location >= 0)
        glUniform1fv (location, count, data);
}

// GL_FALSE uploads without transposing, so a translation sits in elements 12 to 14.
void setUniformMatrix (juce::OpenGLShaderProgram& program, const char* name, const std::array<float, 16>& columnMajor)
{
    if (const auto location = postUniformLocation (program, name); location >= 0)
        glUniformMatrix4fv (location, 1, GL_FALSE, columnMajor.data());
}
} // namespace OMBRIX::UI::Genome
