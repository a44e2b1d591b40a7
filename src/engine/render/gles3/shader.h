// A linked GL program from a vertex and a fragment shader, with its uniforms looked up by name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/log.h"
#include "engine/render/gles3/gl.h"

namespace kite::engine::gles3 {

class Shader final {
public:
    // Compiles and links; nullptr, with a log line giving the stage and the driver's message, when that fails.
    static std::unique_ptr<Shader> Create(std::string_view name, std::string_view vertexSource,
                                          std::string_view fragmentSource, base::Log& log);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& Name() const { return name_; }
    void Use() const;
    // The uniform's location, or -1 when the program has none of that name (GL ignores -1).
    GLint Uniform(const std::string& name) const;

private:
    Shader(std::string name, GLuint program) : name_(std::move(name)), program_(program) {}

    std::string name_;
    GLuint program_ = 0;
    mutable std::map<std::string, GLint, std::less<>> uniforms_;
};

}  // namespace kite::engine::gles3
