// The plain textured material: one texture scrolled by g_UVTrans, tinted by g_Color.
// Vertices: position, normal, one texture coordinate set (Basic.define).

float4x4 g_WVP;
float2 g_UVTrans = {0.0, 0.0};
float4 g_Color = {1.0, 1.0, 1.0, 1.0};

texture g_Texture0;

sampler2D g_Sampler0 = sampler_state
{
    Texture = <g_Texture0>;
    MinFilter = Linear; MagFilter = Linear; MipFilter = Linear;
    AddressU = Wrap; AddressV = Wrap;
};

struct VS_OUT
{
    float4 pos : POSITION;
    float2 uv : TEXCOORD0;
};

VS_OUT VS(float3 pos : POSITION, float3 normal : NORMAL, float2 uv : TEXCOORD0)
{
    VS_OUT o;
    o.pos = mul(float4(pos, 1.0), g_WVP);
    o.uv = uv + g_UVTrans;
    return o;
}

float4 PS(VS_OUT i) : COLOR0
{
    return tex2D(g_Sampler0, i.uv) * g_Color;
}

technique Main
{
    pass P0
    {
        VertexShader = compile vs_2_0 VS();
        PixelShader = compile ps_2_0 PS();
    }
}
