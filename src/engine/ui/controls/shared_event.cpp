/*
 * Describes to the reflection layer one named event kind for each argument list: none, bool, int,
 * float, Vector2 and string.
 */
#include "engine/reflect/describe.h"

namespace lantern {
namespace {

const Kind& kPlainEventKind = DescribeEvent<>("PlainEvent");
const Kind& kFlagEventKind = DescribeEvent<bool>("FlagEvent");
const Kind& kIndexEventKind = DescribeEvent<int>("IndexEvent");
const Kind& kNumberEventKind = DescribeEvent<float>("NumberEvent");
const Kind& kVectorEventKind = DescribeEvent<Vector2>("VectorEvent");
const Kind& kTextEventKind = DescribeEvent<std::string>("TextEvent");

}  // namespace
}  // namespace lantern
