/*
 * Registers the colour filter with the script side, so that scripts can build one, change it and
 * apply it to a renderer or a material. The registration works as a side effect of initialising
 * one constant, and the entries bind straight to the C++ class. Shader values and offset can only
 * be read, because the filter derives them from its matrix.
 */
#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "world/animation/color_filter.h"

namespace lantern {
namespace {

using Filter = ToolColorFilter;
using Matrix = Filter::Matrix;

// The two matrix names differ on writing: "matrix" goes through SetMatrix, while "_matrix" only
// stores the array and leaves the shader values as they were. IDENTITY builds a new array on each
// call of its getter, so a script that edits the result cannot alter the constant.
const Kind& kColorFilterClass =
    Describe<Filter>("ToolColorFilter")
        .Exported()
        .Static("New",
                [](std::shared_ptr<Matrix> matrix) { return std::make_shared<Filter>(std::move(matrix)); })
        .StaticProperty("IDENTITY", [] { return Matrix(Filter::IDENTITY.begin(), Filter::IDENTITY.end()); })
        .Derived("matrix", &Filter::GetMatrix, &Filter::SetMatrix)
        .Derived("_matrix", &Filter::GetMatrix, &Filter::StoreMatrix)
        .ReadOnly("shaderMatrix", &Filter::GetShaderMatrix)
        .ReadOnly("_shaderMatrix", &Filter::GetShaderMatrix)
        .ReadOnly("offset", &Filter::GetOffset)
        .ReadOnly("_offset", &Filter::GetOffset)
        .Method("AdjustSaturation", &Filter::AdjustSaturation)
        .Method("AdjustContrast", &Filter::AdjustContrast)
        .Method("AdjustBrightness", &Filter::AdjustBrightness)
        .Method("AdjustHue", &Filter::AdjustHue)
        .Method("Reset", &Filter::Reset)
        .Method("ConcatValues", Overload<void(const Filter&)>(&Filter::ConcatValues))
        .Method("ConcatValues", Overload<void(const Matrix&)>(&Filter::ConcatValues))
        .Method("SetValues", Overload<void(const Filter&)>(&Filter::SetValues))
        .Method("SetValues", Overload<void(const Matrix&)>(&Filter::SetValues))
        .Static("Apply", Overload<void(Renderer*, const Filter*)>(&Filter::Apply))
        .Static("Apply", Overload<void(Material*, const Filter*)>(&Filter::Apply));

}  // namespace
}  // namespace lantern
