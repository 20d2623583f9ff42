/*
 * Keeps a colour transform as 20 floats, four rows of five, and a second copy split into a 4×4
 * matrix and an offset for the shader. Each adjustment builds such a matrix and passes it to
 * Concat, which multiplies it in and refreshes the shader copy. Apply sends only that copy, so a
 * change made directly in the shared vector stays unseen until UpdateMatrix runs.
 */
#include "world/animation/color_filter.h"

#include <cmath>

#include "engine/base/error.h"
#include "engine/render/material.h"
#include "world/animation/shared_material.h"

namespace lantern {
namespace {

using Values = std::array<float, ToolColorFilter::kSize>;

constexpr std::string_view kColorMatrix = "_ColorMatrix";
constexpr std::string_view kColorOffset = "_ColorOffset";

// Other holders of the shared vector can resize it, so the size is checked again at each use, not
// only when it is set.
void RequireSize(const ToolColorFilter::Matrix& matrix) {
  if (matrix.size() != ToolColorFilter::kSize)
    throw Error("a colour matrix has 20 elements, not {}", matrix.size());
}

Values Zero() { return {}; }

}  // namespace

// Each row makes one output channel, in the order red, green, blue, alpha. Its first four numbers
// weigh the input channels and the fifth is added.
const std::array<float, ToolColorFilter::kSize> ToolColorFilter::IDENTITY = {1, 0, 0, 0, 0,  //
                                                                             0, 1, 0, 0, 0,  //
                                                                             0, 0, 1, 0, 0,  //
                                                                             0, 0, 0, 1, 0};

ToolColorFilter::ToolColorFilter(std::shared_ptr<Matrix> matrix) {
  if (matrix) {
    SetMatrix(std::move(matrix));
  } else {
    _matrix = std::make_shared<Matrix>(IDENTITY.begin(), IDENTITY.end());
  }
}

void ToolColorFilter::SetMatrix(std::shared_ptr<Matrix> matrix) {
  // Checked before the assignment, so a matrix of the wrong size leaves the old one in place.
  RequireSize(Require(matrix.get()));
  _matrix = std::move(matrix);
  UpdateMatrix();
}

ToolColorFilter::Matrix& ToolColorFilter::CheckedMatrix() const {
  Matrix& matrix = Require(_matrix.get());
  RequireSize(matrix);
  return matrix;
}

void ToolColorFilter::UpdateMatrix() {
  const Matrix& m = CheckedMatrix();
  for (int row = 0; row < 4; ++row) {
    // The shader matrix is indexed by column first, hence the swap: m[5], row 1 and column 0, goes
    // to _shaderMatrix[0][1], and m[9] goes to _offset[1].
    for (int column = 0; column < 4; ++column) _shaderMatrix[column][row] = m[row * 5 + column];
    _offset[row] = m[row * 5 + 4];
  }
}

// Computes v × m, so `v` acts on the result of what was there before and the order of calls
// matters. Brightness 0.1 then contrast 1 gives a red offset of 2 × 0.1 − 0.502 = −0.302; the
// other way round it is −0.402.
void ToolColorFilter::Concat(const Values& v) {
  Matrix& m = CheckedMatrix();
  // Each row of the result reads the whole old matrix, so writing into `m` at once would spoil the
  // later rows.
  Values result;
  for (int i = 0; i < 4; ++i) {
    for (int k = 0; k < 5; ++k) {
      float sum =
          v[i * 5] * m[k] + v[i * 5 + 1] * m[5 + k] + v[i * 5 + 2] * m[10 + k] + v[i * 5 + 3] * m[15 + k];
      // Acts as a fifth row 0 0 0 0 1 in `m`, which is not stored: only the offset column gains
      // v's own offset.
      if (k == 4) sum += v[i * 5 + 4];
      result[i * 5 + k] = sum;
    }
  }
  std::copy(result.begin(), result.end(), m.begin());
  UpdateMatrix();
}

void ToolColorFilter::ConcatValues(const Matrix& values) {
  RequireSize(values);
  Values v;
  std::copy(values.begin(), values.end(), v.begin());
  Concat(v);
}

void ToolColorFilter::SetValues(const Matrix& values) {
  RequireSize(values);
  // `values` may be this filter's own matrix, which Reset overwrites, so it is copied first.
  const Values copy = [&] {
    Values v;
    std::copy(values.begin(), values.end(), v.begin());
    return v;
  }();
  Reset();
  Concat(copy);
}

void ToolColorFilter::Reset() {
  Matrix& m = CheckedMatrix();
  std::copy(IDENTITY.begin(), IDENTITY.end(), m.begin());
  UpdateMatrix();
}

void ToolColorFilter::AdjustBrightness(float value) {
  Values v = IDENTITY;
  v[4] = v[9] = v[14] = value;
  Concat(v);
}

void ToolColorFilter::AdjustContrast(float value) {
  const float c = value + 1;
  // Keeps the level 0.5019608 fixed while the others move away from it or towards it. A value of
  // −1 gives c = 0 and turns every colour into that level.
  const float o = (1 - c) * 0.5019608f;
  Values v = Zero();
  v[0] = v[6] = v[12] = c;
  v[4] = v[9] = v[14] = o;
  // Zero leaves the alpha row empty, so alpha must be passed through explicitly.
  v[18] = 1;
  Concat(v);
}

void ToolColorFilter::AdjustSaturation(float sat) {
  const float s = sat + 1;
  // At sat 0, s is 1 and i is 0, which is the identity. At −1 the three rows become the same luma
  // weights, so the result is grey.
  const float i = 1 - s;
  Values v = Zero();
  v[0] = s + LUMA_R * i;
  v[1] = LUMA_G * i;
  v[2] = LUMA_B * i;
  v[5] = LUMA_R * i;
  v[6] = s + LUMA_G * i;
  v[7] = LUMA_B * i;
  v[10] = LUMA_R * i;
  v[11] = LUMA_G * i;
  v[12] = s + LUMA_B * i;
  v[18] = 1;
  Concat(v);
}

void ToolColorFilter::AdjustHue(float value) {
  // The value counts half turns: 1 is 180 degrees, and 0 gives the identity. In each colour row
  // the cosine and sine factors add up to 0 and the constants to 1, so greys stay as they are.
  const float a = value * 3.1415927f;
  const float cs = std::cos(a);
  const float sn = std::sin(a);
  Values v = Zero();
  v[0] = 0.299f + 0.701f * cs - 0.299f * sn;
  v[1] = 0.587f - 0.587f * cs - 0.587f * sn;
  v[2] = 0.114f - 0.114f * cs + 0.886f * sn;
  v[5] = 0.299f - 0.299f * cs + 0.143f * sn;
  v[6] = 0.587f + 0.413f * cs + 0.14f * sn;
  v[7] = 0.114f - 0.114f * cs - 0.283f * sn;
  v[10] = 0.299f - 0.299f * cs - 0.701f * sn;
  v[11] = 0.587f - 0.587f * cs + 0.587f * sn;
  v[12] = 0.114f + 0.886f * cs + 0.114f * sn;
  v[18] = 1;
  Concat(v);
}

void ToolColorFilter::Apply(Renderer* render, const ToolColorFilter* filter) {
  // The list is reused between calls, so both values are written each time, even without a filter;
  // otherwise the last filter's would remain.
  static MaterialProperties properties{{kColorMatrix, {}}, {kColorOffset, {}}};
  properties[0].second = filter ? filter->_shaderMatrix : Matrix4x4(1);
  properties[1].second = filter ? filter->_offset : Vector4(0);
  KSharedMaterial::SetProperties(render, properties);
}

void ToolColorFilter::Apply(Material* material, const ToolColorFilter* filter) {
  if (!material) return;
  // A null filter writes the identity and a zero offset, which clears an earlier filter from the
  // material.
  material->Values().SetMatrix(kColorMatrix, filter ? filter->_shaderMatrix : Matrix4x4(1));
  material->Values().SetVector(kColorOffset, filter ? filter->_offset : Vector4(0));
}

}  // namespace lantern
