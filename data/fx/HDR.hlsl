// Bloom over the scene in three passes: bright parts of the scene into a half-size target,
// blurred across into a second one, blurred down and added to the scene with strength k.
// Drawn with the compositor's full-screen quad (pre-transformed corners at 0 and at the
// target size - 0.5, texture coordinates 0 and 1).

float k = 1.2;
float g_texScalerH = 0.0;
float g_texScalerV = 0.0;

texture g_Texture0;
texture g_FilterH;
texture g_FilterV;

sampler2D g_SceneSampler = sampler_state
{
    Texture = <g_Texture0>;
    MinFilter = Point; MagFilter = Point; MipFilter = None;
    AddressU = Clamp; AddressV = Clamp;
};
sampler2D g_FilterHSampler = sampler_state
{
    Texture = <g_FilterH>;
    MinFilter = Point; MagFilter = Point; MipFilter = None;
    AddressU = Clamp; AddressV = Clamp;
};
sampler2D g_FilterVSampler = sampler_state
{
    Texture = <g_FilterV>;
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

// Pass 0: the average of the 2 x 2 scene texels under a half-size texel, above 0.5.
float4 PSBright(VS_OUT i) : COLOR0
{
    float2 d = float2(g_texScalerH, g_texScalerV) * 0.5;
    float3 c = tex2D(g_SceneSampler, i.uv + float2(-d.x, -d.y)).rgb
             + tex2D(g_SceneSampler, i.uv + float2( d.x, -d.y)).rgb
             + tex2D(g_SceneSampler, i.uv + float2(-d.x,  d.y)).rgb
             + tex2D(g_SceneSampler, i.uv + float2( d.x,  d.y)).rgb;
    return float4(max(c * 0.25 - 0.5, 0.0), 1.0);
}

// Pass 1: five taps across, weights 1 4 6 4 1.
float4 PSBlurH(VS_OUT i) : COLOR0
{
    float2 s = float2(g_texScalerH, 0.0);
    float3 c = tex2D(g_FilterHSampler, i.uv - 2.0 * s).rgb * 0.0625
             + tex2D(g_FilterHSampler, i.uv - s).rgb * 0.25
             + tex2D(g_FilterHSampler, i.uv).rgb * 0.375
             + tex2D(g_FilterHSampler, i.uv + s).rgb * 0.25
             + tex2D(g_FilterHSampler, i.uv + 2.0 * s).rgb * 0.0625;
    return float4(c, 1.0);
}

// Pass 2: five taps down, added to the scene.
float4 PSBlurVAdd(VS_OUT i) : COLOR0
{
    float2 s = float2(0.0, g_texScalerV);
    float3 c = tex2D(g_FilterVSampler, i.uv - 2.0 * s).rgb * 0.0625
             + tex2D(g_FilterVSampler, i.uv - s).rgb * 0.25
             + tex2D(g_FilterVSampler, i.uv).rgb * 0.375
             + tex2D(g_FilterVSampler, i.uv + s).rgb * 0.25
             + tex2D(g_FilterVSampler, i.uv + 2.0 * s).rgb * 0.0625;
    float4 scene = tex2D(g_SceneSampler, i.uv);
    return float4(scene.rgb + k * c, scene.a);
}

technique Main
{
    pass Bright
    {
        VertexShader = compile vs_2_0 VS();
        PixelShader = compile ps_2_0 PSBright();
        ZEnable = false; ZWriteEnable = false; AlphaBlendEnable = false; AlphaTestEnable = false; CullMode = None;
    }
    pass BlurH
    {
        VertexShader = compile vs_2_0 VS();
        PixelShader = compile ps_2_0 PSBlurH();
        ZEnable = false; ZWriteEnable = false; AlphaBlendEnable = false; AlphaTestEnable = false; CullMode = None;
    }
    pass BlurV
    {
        VertexShader = compile vs_2_0 VS();
        PixelShader = compile ps_2_0 PSBlurVAdd();
        ZEnable = false; ZWriteEnable = false; AlphaBlendEnable = false; AlphaTestEnable = false; CullMode = None;
    }
}
