// The scene in grey: each texel's luminance (0.299 R + 0.587 G + 0.114 B), alpha kept.
// Drawn with the compositor's full-screen quad (pre-transformed corners at 0 and at the
// target size - 0.5, texture coordinates 0 and 1).

texture g_Texture0;

sampler2D g_SceneSampler = sampler_state
{
    Texture = <g_Texture0>;
    MinFilter = Point; MagFilter = Point; MipFilter = None;
    AddressU = Clamp; AddressV = Clamp;
};

struct VS_OUT
{
    float4 pos : POSITION;
    float2 uv : TEXCOORD0;
};

// The quad's far corner lies at size - 0.5, so each corner gives its own clip position.
VS_OUT VS(float4 pos : POSITION, float2 uv : TEXCOORD0)
{
    VS_OUT o;
    o.pos = float4(2.0 * pos.x / (pos.x + 0.5) - 1.0, 1.0 - 2.0 * pos.y / (pos.y + 0.5), 0.0, 1.0);
    o.uv = uv;
    return o;
}

float4 PS(VS_OUT i) : COLOR0
{
    float4 c = tex2D(g_SceneSampler, i.uv);
    float y = dot(c.rgb, float3(0.299, 0.587, 0.114));
    return float4(y, y, y, c.a);
}

technique Main
{
    pass Grey
    {
        VertexShader = compile vs_2_0 VS();
        PixelShader = compile ps_2_0 PS();
        ZEnable = false; ZWriteEnable = false; AlphaBlendEnable = false; AlphaTestEnable = false; CullMode = None;
    }
}
