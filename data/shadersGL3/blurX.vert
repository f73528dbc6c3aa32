#version 130
// The glow's horizontal blur pass: the source buffer drawn over the whole target.

uniform mat4 modelViewProjectionMatrix;

in vec4 position;
in vec2 texcoord;

out vec2 vTexCoord;

void main()
{
    vTexCoord = texcoord;
    gl_Position = modelViewProjectionMatrix * position;
}
