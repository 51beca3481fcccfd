#version 120

// Point light, fragment stage: brightens what is drawn near the light.
// lightPosition is in window pixels in gl_FragCoord's frame (y upward); the game
// measures its y from 1100 px below the top, close enough for a soft glow.
// The falloff is inverse-square: the light is at half strength sqrt(power) px
// away. lightColor's alpha scales the light's strength.

uniform sampler2D texture;
uniform vec2 lightPosition;
uniform float power;
uniform vec4 lightColor;

void main()
{
    vec4 pixel = texture2D(texture, gl_TexCoord[0].xy) * gl_Color;
    vec2 offset = gl_FragCoord.xy - lightPosition;
    float attenuation = power / max(power + dot(offset, offset), 0.0001);
    vec3 light = lightColor.rgb * lightColor.a * attenuation;
    gl_FragColor = vec4(min(pixel.rgb + light * pixel.a, vec3(1.0)), pixel.a);
}
