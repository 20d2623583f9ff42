// A 4×5 colour matrix that tints, greys, brightens, contrasts or hue-shifts one sprite. Rows are the output
// red, green, blue and alpha; columns weigh the input channels, and the fifth adds an offset (0 to 1).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/math/types.h"

namespace lantern {

class Material;
class Renderer;

class ToolColorFilter : public std::enable_shared_from_this<ToolColorFilter> {
 public:
  static constexpr int kSize = 20;
  using Matrix = std::vector<float>;
  static constexpr float LUMA_R = 0.299f;
  static constexpr float LUMA_G = 0.587f;
  static constexpr float LUMA_B = 0.114f;
  static const std::array<float, kSize> IDENTITY;

  // Shares the given array; without one, starts from the identity. Throws unless it has 20 elements.
  explicit ToolColorFilter(std::shared_ptr<Matrix> matrix = nullptr);

  // The live array: changing it in place bypasses the shader values until the next operation.
  const std::shared_ptr<Matrix>& GetMatrix() const { return _matrix; }
  void SetMatrix(std::shared_ptr<Matrix> matrix);
  // Without the refresh; the length is checked when the array is next used.
  void StoreMatrix(std::shared_ptr<Matrix> matrix) { _matrix = std::move(matrix); }
  const Matrix4x4& GetShaderMatrix() const { return _shaderMatrix; }
  Vector4 GetOffset() const { return _offset; }

  // Each applies after what the filter already does.
  void AdjustSaturation(float sat);
  void AdjustContrast(float value);
  void AdjustBrightness(float value);
  // 1 is half a turn.
  void AdjustHue(float value);
  void Reset();
  void ConcatValues(const Matrix& values);
  void ConcatValues(const ToolColorFilter& filter) { ConcatValues(filter.CheckedMatrix()); }
  void SetValues(const Matrix& values);
  void SetValues(const ToolColorFilter& filter) { SetValues(filter.CheckedMatrix()); }
  void UpdateMatrix();

  // Null means no filter.
  static void Apply(Renderer* render, const ToolColorFilter* filter);
  static void Apply(Material* material, const ToolColorFilter* filter);

 private:
  // Scripts may have put an array of another length in the field.
  Matrix& CheckedMatrix() const;
  void Concat(const std::array<float, kSize>& values);

  std::shared_ptr<Matrix> _matrix;
  Matrix4x4 _shaderMatrix{1};
  Vector4 _offset{0};
};

}  // namespace lantern
