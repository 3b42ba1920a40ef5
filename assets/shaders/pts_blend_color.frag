// Mixes the image's colour toward u_color by u_amount, from 0 (the image as it is) to 1 (all
// u_color), and keeps the image's alpha. The colour is not premultiplied; the texture is.
uniform sampler2D u_texture;
uniform lowp float u_opacity;
uniform lowp vec4 u_color;
uniform lowp float u_amount;
varying highp vec2 v_texCoord;

void main() {
    lowp vec4 pixel = texture2D(u_texture, v_texCoord);
    lowp vec3 blended = mix(pixel.rgb, u_color.rgb * pixel.a, clamp(u_amount, 0.0, 1.0));
    gl_FragColor = vec4(blended, pixel.a) * u_opacity;
}
