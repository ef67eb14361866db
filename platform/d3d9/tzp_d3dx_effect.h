#pragma once
// What the effect keeps for the device's shader path: the compiled shaders of the pass
// begun last and their uniform blocks packed from the current parameter values.
#include <cstdint>
#include <vector>

#include "d3dx9effect.h"
#include "tzp_d3dx_hlsl.h"

namespace tzp {
namespace dx {

// The shader of the pass begun last (pixel or vertex); null outside a pass, for a pass
// without that shader or for an effect not made by D3DXCreateEffect.
const HlslShader* EffectPassShader(ID3DXEffect* effect, bool pixel);
// The uniform block of that shader as of the last BeginPass or CommitChanges (std140 bytes).
bool EffectPassUniforms(ID3DXEffect* effect, bool pixel, std::vector<uint8_t>& bytes);

}  // namespace dx
}  // namespace tzp
