/*
 * Registers the direction arithmetic with the reflection layer under the name ActionDirectionUtil,
 * by initialising one namespace-scope reference. Functions that work on two points are offered to
 * scripts both with vectors and with plain coordinates, and both forms end in the same C++
 * function.
 */
#include "engine/reflect/describe.h"
#include "world/motion/action_direction.h"

namespace lantern {
namespace {

using Util = ActionDirectionUtil;
using OfPoints = int(Vector2, Vector2);

// The same operation with its two points given as four numbers.
template <OfPoints* kOperation>
int OfCoordinates(float x1, float y1, float x2, float y2) {
  // The braces build the two points. `kOperation` is a template argument, so each instantiation is
  // an ordinary function whose address can be registered.
  return kOperation({x1, y1}, {x2, y2});
}

// Overload picks one C++ function where a name has several. ALL_DIRECTIONS is handed out as a
// fresh vector, 5, 6, 7, 8, 1, 2, 3, 4, so changing it leaves the constant alone.
const Kind& kDirectionClass =
    Describe<Util>("ActionDirectionUtil")
        .Exported()
        .StaticProperty("ALL_DIRECTIONS",
                        [] { return std::vector(Util::ALL_DIRECTIONS.begin(), Util::ALL_DIRECTIONS.end()); })
        .Static("GetOppositeDirection", &Util::GetOppositeDirection)
        .Static("GetCopyDirection", &Util::GetCopyDirection)
        .Static("GetPreviousDirection", &Util::GetPreviousDirection)
        .Static("GetNextDirection", &Util::GetNextDirection)
        .Static("GetDirection2", &Util::GetDirection2)
        .Static("GetDirection2", [](Vector3 from, Vector3 to) { return Util::GetDirection2(from.x, to.x); })
        .Static("GetDirection4", Overload<int(float)>(&Util::GetDirection4))
        .Static("GetDirection4", Overload<OfPoints>(&Util::GetDirection4))
        .Static("GetDirection4", &OfCoordinates<&Util::GetDirection4>)
        .Static("GetDirection8", Overload<int(float)>(&Util::GetDirection8))
        .Static("GetDirection8", Overload<OfPoints>(&Util::GetDirection8))
        .Static("GetDirection8", &OfCoordinates<&Util::GetDirection8>)
        .Static("GetDirection8RealPos", &Util::GetDirection8RealPos)
        .Static("GetDirection8RealPos", &OfCoordinates<&Util::GetDirection8RealPos>)
        .Static("GetDegByDirection", &Util::GetDegByDirection)
        .Static("GetVectorByDirection", &Util::GetVectorByDirection)
        .Static("GetVectorByPosition", &Util::GetVectorByPosition)
        .Static("GetVectorByPosition", [](float x1, float y1, float z1, float x2, float y2, float z2) {
          return Util::GetVectorByPosition({x1, y1, z1}, {x2, y2, z2});
        });

}  // namespace
}  // namespace lantern
