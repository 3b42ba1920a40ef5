// Places the image and hands its texture coordinates on.
attribute highp vec2 a_position;
attribute highp vec2 a_texCoord;
uniform highp mat4 u_transform;
varying highp vec2 v_texCoord;

void main() {
    v_texCoord = a_texCoord;
    gl_Position = u_transform * vec4(a_position, 0.0, 1.0);
}
