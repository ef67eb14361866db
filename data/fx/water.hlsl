// The water surface of the 44-byte layout: position, normal, colour, the wave coordinate
// (world x, z over 16) and the opacity (both components). Two wave normal maps (slots 0 and
// 1) scroll by the map's two offsets; their mean normal bends the view ray into the shared
// environment cube (g_Texture2), mixed over the water's own colour by a Fresnel term; the
// opacity of the depth becomes the alpha; the map's fog by depth as on the ground.
float4x4 g_WVP;
float4 g_Color = {1, 1, 1, 1};
float3 gEyePosW = {0, 10, 0};
float2 gWaveMapOffset0;
float2 gWaveMapOffset1;
float4 g_FogColor = {0.5, 0.5, 0.5, 1};
float g_FogStartDepth = 2.0;
float g_FogEndDepth = 3.0;
float g_Jingshen = 399.89;
texture g_Texture0;
texture g_Texture1;
texture g_Texture2;
sampler2D g_Wave0 = sampler_state { Texture = <g_Texture0>; MinFilter = Linear; MagFilter = Linear; AddressU = Wrap; AddressV = Wrap; };
sampler2D g_Wave1 = sampler_state { Texture = <g_Texture1>; MinFilter = Linear; MagFilter = Linear; AddressU = Wrap; AddressV = Wrap; };
samplerCUBE g_Env = sampler_state { Texture = <g_Texture2>; MinFilter = Linear; MagFilter = Linear; };

struct VS_IN {
  float4 pos : POSITION;
  float3 normal : NORMAL;
  float4 color : COLOR0;
  float2 uv0 : TEXCOORD0;
  float2 uv1 : TEXCOORD1;
};
struct VS_OUT {
  float4 pos : POSITION;
  float4 color : COLOR0;
  float2 wave0 : TEXCOORD0;
  float2 wave1 : TEXCOORD1;
  float3 toEye : TEXCOORD2;
  float alpha : TEXCOORD3;
  float depth : TEXCOORD4;
};

VS_OUT VS(VS_IN i) {
  VS_OUT o;
  o.pos = mul(i.pos, g_WVP);
  o.color = i.color * g_Color;
  o.wave0 = i.uv0 + gWaveMapOffset0;
  o.wave1 = i.uv0 * 1.7 + gWaveMapOffset1;
  o.toEye = gEyePosW - i.pos.xyz;
  o.alpha = i.uv1.x;
  o.depth = o.pos.w / g_Jingshen;
  return o;
}

float4 PS(VS_OUT i) : COLOR0 {
  float3 n0 = tex2D(g_Wave0, i.wave0).xzy * 2.0 - 1.0;
  float3 n1 = tex2D(g_Wave1, i.wave1).xzy * 2.0 - 1.0;
  float3 n = normalize(n0 + n1 + float3(0.0, 2.0, 0.0));
  float3 v = normalize(i.toEye);
  float3 r = reflect(-v, n);
  float3 sky = texCUBE(g_Env, r).rgb;
  float fresnel = 0.25 + 0.75 * pow(1.0 - saturate(dot(v, n)), 3.0);
  float3 deep = float3(0.05, 0.18, 0.32) + i.color.rgb * 0.2;
  float4 c = float4(lerp(deep, sky, fresnel), saturate(i.alpha + fresnel * 0.2));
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
