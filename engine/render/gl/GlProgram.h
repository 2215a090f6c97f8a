// A linked GLSL program with its uniform locations looked up by name.
#pragma once
#include <string>
#include <unordered_map>

#include "engine/render/gl/GlApi.h"

namespace engine::gl {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles and links; false with `error` holding the GL log.
  bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
  void use() const { glUseProgram(id_); }
  GLint uniform(const char* name);
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine::gl
