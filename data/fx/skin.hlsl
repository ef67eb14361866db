// Skinned meshes of the 56-byte layout: position, four blend weights, four blend indices
// (node numbers into g_Bones), normal, colour, uv. A vertex is the weighted sum of its
// position through its bones' matrices, then through g_WVP.
float4x4 g_WVP;
float4x3 g_Bones[32];
float4 g_Color = {1, 1, 1, 1};
float2 g_UVTrans;
texture g_Texture0;
sampler2D g_Sampler0 = sampler_state { Texture = <g_Texture0>; MinFilter = Linear; MagFilter = Linear; };

struct VS_IN {
  float4 pos : POSITION;
  float4 w : BLENDWEIGHT;
  float4 idx : BLENDINDICES;
  float4 color : COLOR0;
  float2 uv : TEXCOORD0;
};
struct VS_OUT {
  float4 pos : POSITION;
  float4 color : COLOR0;
  float2 uv : TEXCOORD0;
};

VS_OUT VS(VS_IN i) {
  VS_OUT o;
  float3 p = mul(i.pos, g_Bones[(int)i.idx.x]) * i.w.x + mul(i.pos, g_Bones[(int)i.idx.y]) * i.w.y +
             mul(i.pos, g_Bones[(int)i.idx.z]) * i.w.z + mul(i.pos, g_Bones[(int)i.idx.w]) * i.w.w;
  o.pos = mul(float4(p, 1.0), g_WVP);
  o.color = i.color * g_Color;
  o.uv = i.uv + g_UVTrans;
  return o;
}

float4 PS(VS_OUT i) : COLOR0 { return i.color; }

technique Main {
  pass P0 {
    VertexShader = compile vs_2_0 VS();
    PixelShader = compile ps_2_0 PS();
  }
}
