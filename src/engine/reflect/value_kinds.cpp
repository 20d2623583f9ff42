// The descriptions of the engine's own plain classes.
#include "engine/reflect/describe.h"

namespace lantern {
namespace {

template <int kRow, int kColumn>
void DescribeCell(KindBuilder<Matrix4x4>& matrix) {
  static constexpr char kName[] = {'m', '0' + kRow, '0' + kColumn, 0};
  matrix.Property(
      kName, [](Matrix4x4& self) { return self[kColumn][kRow]; },
      [](Matrix4x4& self, float cell) { self[kColumn][kRow] = cell; });
}

template <int... kCell>
const Kind& DescribeMatrix(std::integer_sequence<int, kCell...>) {
  auto matrix = Describe<Matrix4x4>("Matrix4x4").Record();
  (DescribeCell<kCell / 4, kCell % 4>(matrix), ...);
  return matrix;
}

const Kind& kMatrixKind = DescribeMatrix(std::make_integer_sequence<int, 16>());

// Scripts name a kind by its text, or hold the kind itself.
const Kind& kKindKind = Describe<Kind>("Kind").ReadOnly("name", &Kind::name);

}  // namespace
}  // namespace lantern
