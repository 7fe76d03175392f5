#pragma once
// Finiteness tests for values read from the game or computed from them; the vector forms look at
// every component.

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <glm/vector_relational.hpp>

namespace Math {

inline bool IsInf(float value) { return glm::isinf(value); }
inline bool IsInf(const glm::vec3& value) { return glm::any(glm::isinf(value)); }
inline bool IsInf(const glm::vec4& value) { return glm::any(glm::isinf(value)); }

inline bool IsNaN(float value) { return glm::isnan(value); }
inline bool IsNaN(const glm::vec3& value) { return glm::any(glm::isnan(value)); }
inline bool IsNaN(const glm::vec4& value) { return glm::any(glm::isnan(value)); }

inline bool IsValid(float value) { return !IsInf(value) && !IsNaN(value); }
inline bool IsValid(const glm::vec3& value) { return !IsInf(value) && !IsNaN(value); }
inline bool IsValid(const glm::vec4& value) { return !IsInf(value) && !IsNaN(value); }

}  // namespace Math
