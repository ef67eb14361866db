// Grid terrain of the 56-byte layout: position, normal, three atlas layers and the map-wide
// coordinates. Layer 0 of the atlas in slot 0, lit by the normal, with layers 1 and 2 mixed
// in, times slot 1 over the whole map; linear fog by depth.
float4x4 g_WVP;
float4 g_Color = {1, 1, 1, 1};
bool g_bFog = false;
float4 g_FogColor = {0.5, 0.5, 0.5, 1};
float g_FogStartDepth = 0.15;
float g_FogEndDepth = 0.55;
float g_Jingshen = 399.89;
texture g_Texture0;
texture g_Texture1;
sampler2D g_Sampler0 = sampler_state { Texture = <g_Texture0>; MinFilter = Linear; MagFilter = Linear; };
sampler2D g_Sampler1 = sampler_state { Texture = <g_Texture1>; MinFilter = Linear; MagFilter = Linear; };

struct VS_IN {
  float4 pos : POSITION;
  float3 normal : NORMAL;
  float2 uv0 : TEXCOORD0;
  float2 uv1 : TEXCOORD1;
  float2 uv2 : TEXCOORD2;
  float2 uvMap : TEXCOORD3;
};
struct VS_OUT {
  float4 pos : POSITION;
  float4 color : COLOR0;
  float2 uv0 : TEXCOORD0;
  float2 uv1 : TEXCOORD1;
  float2 uv2 : TEXCOORD2;
  float2 uvMap : TEXCOORD3;
  float depth : TEXCOORD4;
};

VS_OUT VS(VS_IN i) {
  VS_OUT o;
  o.pos = mul(i.pos, g_WVP);
  float light = saturate(dot(normalize(i.normal), normalize(float3(0.4, 1.0, 0.3))));
  o.color = float4(0.45 + 0.55 * light, 0.45 + 0.55 * light, 0.45 + 0.55 * light, 1) * g_Color;
  o.uv0 = i.uv0;
  o.uv1 = i.uv1;
  o.uv2 = i.uv2;
  o.uvMap = i.uvMap;
  o.depth = o.pos.w / g_Jingshen;
  return o;
}

float4 PS(VS_OUT i) : COLOR0 {
  float4 c = tex2D(g_Sampler0, i.uv0) * 0.6 + tex2D(g_Sampler0, i.uv1) * 0.25 + tex2D(g_Sampler0, i.uv2) * 0.15;
  c = c * tex2D(g_Sampler1, i.uvMap) * i.color;
  if (g_bFog) {
    float f = saturate((i.depth - g_FogStartDepth) / (g_FogEndDepth - g_FogStartDepth));
    c.rgb = lerp(c.rgb, g_FogColor.rgb, f);
  }
  c.a = 1;
  return c;
}

technique Main {
  pass P0 {
    VertexShader = compile vs_2_0 VS();
    PixelShader = compile ps_2_0 PS();
  }
}
