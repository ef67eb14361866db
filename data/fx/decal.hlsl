// Ground decals of the 24-byte layout: position, colour, uv; the texture of slot 0 times
// the vertex colour times the material colour, blended into the map's fog by depth.
float4x4 g_WVP;
float4 g_Color = {1, 1, 1, 1};
float2 g_UVTrans;
float4 g_FogColor = {0.5, 0.5, 0.5, 1};
float g_FogStartDepth = 2.0;
float g_FogEndDepth = 3.0;
float g_Jingshen = 399.89;
texture g_Texture0;
sampler2D g_Sampler0 = sampler_state { Texture = <g_Texture0>; MinFilter = Linear; MagFilter = Linear; };

struct VS_IN {
  float4 pos : POSITION;
  float4 color : COLOR0;
  float2 uv : TEXCOORD0;
};
struct VS_OUT {
  float4 pos : POSITION;
  float4 color : COLOR0;
  float2 uv : TEXCOORD0;
  float depth : TEXCOORD1;
};

VS_OUT VS(VS_IN i) {
  VS_OUT o;
  o.pos = mul(i.pos, g_WVP);
  o.color = i.color * g_Color;
  o.uv = i.uv + g_UVTrans;
  o.depth = o.pos.w / g_Jingshen;
  return o;
}

float4 PS(VS_OUT i) : COLOR0 {
  float4 c = tex2D(g_Sampler0, i.uv) * i.color;
  float f = saturate((i.depth - g_FogStartDepth) / (g_FogEndDepth - g_FogStartDepth));
  c.rgb = lerp(c.rgb, g_FogColor.rgb, f);
  return c;
}

technique Main {
  pass P0 {
    VertexShader = compile vs_2_0 VS();
    PixelShader = compile ps_2_0 PS();
  }
}
