#pragma once

#include <epoxy/gl.h>

#include <string>

namespace engine {

// Compiles and links a vertex and fragment shader into a program; 0 and the driver's
// message in *error when either does not compile or they do not link.
GLuint linkShaderProgram(const char* vertexSource, const char* fragmentSource, std::string* error);

}  // namespace engine
