#version 130
// The glow's vertical blur pass: a Gaussian of the source whose taps lie blurAmnt steps
// of onePixOffset (in texture coordinates) apart, scaled by glowIntensity. The two
// passes together scale the paint by the square of the intensity.
//
// The nine taps of the Gaussian are read as five: each pair of neighbouring taps is one
// linearly filtered read between them, at the place that weighs both right.

uniform sampler2D tex0;
uniform float blurAmnt;
uniform float glowIntensity;
uniform float onePixOffset;

in vec2 vTexCoord;

out vec4 fragColor;

const vec2 direction = vec2(0.0, 1.0);
const float offsets[3] = float[](0.0, 1.3846153846, 3.2307692308);
const float weights[3] = float[](0.2270270270, 0.3162162162, 0.0702702703);

void main()
{
    vec2 step = direction * onePixOffset * blurAmnt;
    vec3 sum = texture(tex0, vTexCoord).rgb * weights[0];
    for (int i = 1; i < 3; ++i) {
        sum += texture(tex0, vTexCoord + step * offsets[i]).rgb * weights[i];
        sum += texture(tex0, vTexCoord - step * offsets[i]).rgb * weights[i];
    }
    fragColor = vec4(sum * glowIntensity, 1.0);
}
