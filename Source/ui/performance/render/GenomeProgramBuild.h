/*
    Compiling the renderer's programs and setting their uniforms by name.
    A failed step discards the program and leaves a text naming the program
    and the stage, so the statistics overlay can say which shader broke
    while the rest of the renderer carries on. Uniform setters skip a name
    the program lacks (the GLSL compiler drops unused ones). Render thread.
*/
#pragma once

#include "ui/performance/render/GenomeGLNames.h"

#include <array>

namespace OMBRIX::UI::Genome
{
/** The linked program, or null with error = name + " vertex: " / " fragment: " / " link: " + the log. */
GenomeProgram compileGenomeProgram (juce::OpenGLContext& context, const juce::String& vertexSource, const juce::String& fragmentSource,
                                    const juce::String& name, juce::String& error);

/** The location of name, or of name + "[0]" when the plain name is absent; -1 when neither is there. */
GLint postUniformLocation (juce::OpenGLShaderProgram& program, const char* name);

void setUniform (juce::OpenGLShaderProgram& program, const char* name, float value);
void setUniform (juce::OpenGLShaderProgram& program, const char* name, int value);
void setUniform (juce::OpenGLShaderProgram& program, const char* name, float x, float y);
void setUniform (juce::OpenGLShaderProgram& program, const char* name, float x, float y, float z, float w);
/** count vec4s from data (4 x count floats). */
void setUniformVec4Array (juce::OpenGLShaderProgram& program, const char* name, const float* data, int count);
/** count floats. */
void setUniformFloatArray (juce::OpenGLShaderProgram& program, const char* name, const float* data, int count);
void setUniformMatrix (juce::OpenGLShaderProgram& program, const char* name, const std::array<float, 16>& columnMajor);
} // namespace OMBRIX::UI::Genome
