/*
 * Builds gtest assertion results for predicate-format macros. A comparison walks the components in
 * order and stops at the first one out of tolerance, so a message names one component even when
 * several differ. A vector failure prints both vectors whole, a matrix failure just the differing
 * element.
 */
#pragma once
// Component-wise comparison of glm vectors and matrices, with both values in the failure message:
// EXPECT_PRED_FORMAT3(VectorNear, actual, expected, tolerance).

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Components 1, 2.5 and 0 give "(1, 2.5, 0)". The stream's default six significant digits can make
// two slightly different values print alike.
template <glm::length_t N>
std::string ComponentText(const glm::vec<N, float>& v) {
  std::ostringstream text;
  text << '(';
  for (glm::length_t i = 0; i < N; ++i) text << (i ? ", " : "") << v[i];
  text << ')';
  return text.str();
}

template <glm::length_t N>
testing::AssertionResult VectorNear(const char* actualText, const char* expectedText, const char*,
                                    const glm::vec<N, float>& actual, const glm::vec<N, float>& expected,
                                    float tolerance) {
  for (glm::length_t i = 0; i < N; ++i) {
    // Negated so that a NaN difference fails: NaN <= tolerance is false, whereas a plain > test
    // would let it pass.
    if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
      return testing::AssertionFailure() << actualText << " = " << ComponentText(actual) << ", expected "
                                         << expectedText << " = " << ComponentText(expected)
                                         << " within " << tolerance << " (component " << i << ")";
    }
  }
  return testing::AssertionSuccess();
}

inline testing::AssertionResult MatrixNear(const char* actualText, const char* expectedText, const char*,
                                           const glm::mat4& actual, const glm::mat4& expected, float tolerance) {
  for (glm::length_t column = 0; column < 4; ++column) {
    for (glm::length_t row = 0; row < 4; ++row) {
      // glm indexes the column first: actual[3][0] is row 0 of the last column.
      if (!(std::fabs(actual[column][row] - expected[column][row]) <= tolerance)) {
        return testing::AssertionFailure() << actualText << " differs from " << expectedText << " at row " << row
                                           << ", column " << column << ": " << actual[column][row] << " vs "
                                           << expected[column][row];
      }
    }
  }
  return testing::AssertionSuccess();
}
