#version 130
// The glow's horizontal blur pass: a 9-tap Gaussian of the source, its taps blurAmnt
// steps of onePixOffset (in texture coordinates) apart, scaled by glowIntensity. The
// two passes together scale the paint by the square of the intensity.

uniform sampler2D tex0;
uniform float blurAmnt;
uniform float glowIntensity;
uniform float onePixOffset;

in vec2 vTexCoord;

out vec4 fragColor;

const vec2 direction = vec2(1.0, 0.0);
const float weights[5] = float[](0.2270270270, 0.1945945946, 0.1216216216, 0.0540540541, 0.0162162162);

void main()
{
    vec2 step = direction * onePixOffset * blurAmnt;
    vec3 sum = texture(tex0, vTexCoord).rgb * weights[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(tex0, vTexCoord + step * float(i)).rgb * weights[i];
        sum += texture(tex0, vTexCoord - step * float(i)).rgb * weights[i];
    }
    fragColor = vec4(sum * glowIntensity, 1.0);
}
