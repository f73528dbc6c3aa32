#version 130
// A nine-tap Gaussian along one axis, scaled by the glow intensity.
uniform sampler2D tex0;
uniform float blurAmnt;
uniform float glowIntensity;
uniform float onePixOffset;
in vec2 uv;
out vec4 fragColor;
void main()
{
    const float weights[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    vec2 step = vec2(onePixOffset, 0.0) * blurAmnt;
    vec4 sum = texture(tex0, uv) * weights[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(tex0, uv + step * float(i)) * weights[i];
        sum += texture(tex0, uv - step * float(i)) * weights[i];
    }
    fragColor = vec4(sum.rgb * glowIntensity, 1.0);
}
