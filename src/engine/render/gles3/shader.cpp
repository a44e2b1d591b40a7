/*
 * Builds a GL program from two sources and remembers where its uniforms are. Create compiles the
 * vertex stage, then the fragment stage, then links them; each step that fails logs the driver's
 * message, deletes the GL objects made so far and returns null. A Shader object therefore only
 * exists around a program that linked, and deletes it when destroyed.
 */
#include "engine/render/gles3/shader.h"

#include <string>
#include <vector>

namespace kite::engine::gles3 {

namespace {

// GL has separate queries for shaders and programs, so isProgram must match the kind of object
// passed in.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The length counts the terminating null, so 1 still means an empty message.
    if (length <= 1) {
        return "no message";
    }
    std::vector<char> text(static_cast<size_t>(length));
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    // Copies up to the terminator, then strips trailing line ends so that the message closes its
    // log entry neatly.
    std::string message(text.data());
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
        message.pop_back();
    }
    return message;
}

GLuint Compile(GLenum stage, std::string_view source, std::string_view name, base::Log& log) {
    const GLuint shader = glCreateShader(stage);
    const GLchar* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    // The length is passed because a string_view need not end in a null.
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log.Write("Shader " + std::string(name) + ": the " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                  " stage does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        // GL never gives a shader the name 0, so it can mark failure.
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<Shader> Shader::Create(std::string_view name, std::string_view vertexSource,
                                       std::string_view fragmentSource, base::Log& log) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, name, log);
    if (vertex == 0) {
        return nullptr;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, log);
    if (fragment == 0) {
        // The vertex stage already compiled and has no owner yet, so it is deleted by hand.
        glDeleteShader(vertex);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // While attached, the stages are only marked for deletion; they go when the program does, so
    // they need no further care on either path below.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log.Write("Shader " + std::string(name) + " does not link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<Shader>(new Shader(std::string(name), program));
}

Shader::~Shader() {
    glDeleteProgram(program_);
}

void Shader::Use() const {
    glUseProgram(program_);
}

GLint Shader::Uniform(const std::string& name) const {
    const auto found = uniforms_.find(name);
    if (found != uniforms_.end()) {
        return found->second;
    }
    const GLint location = glGetUniformLocation(program_, name.c_str());
    // A missing uniform is stored as -1 too, so GL is asked once for each name. Locations stay
    // fixed because the program is linked just once, in Create.
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace kite::engine::gles3
