// Static meshes of the 36-byte layout: position, normal, colour, uv; the colour times the
// texture of slot 0 times the material colour.
float4x4 g_WVP;
float4 g_Color = {1, 1, 1, 1};
float2 g_UVTrans;
texture g_Texture0;
sampler2D g_Sampler0 = sampler_state { Texture = <g_Texture0>; MinFilter = Point; MagFilter = Point; };

struct VS_IN {
  float4 pos : POSITION;
  float3 normal : NORMAL;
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
  o.pos = mul(i.pos, g_WVP);
  o.color = i.color * g_Color;
  o.uv = i.uv + g_UVTrans;
  return o;
}

float4 PS(VS_OUT i) : COLOR0 { return tex2D(g_Sampler0, i.uv) * i.color; }

technique Main {
  pass P0 {
    VertexShader = compile vs_2_0 VS();
    PixelShader = compile ps_2_0 PS();
  }
}
