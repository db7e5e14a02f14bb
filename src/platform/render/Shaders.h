/*
 * Holds the shader text for meshes and UI as string constants. Each vertex stage hands its values
 * to the fragment stage by name, so an `out` and its `in` must agree in name and type. Attribute
 * locations and uniform names are a contract with the code that fills them: change both together.
 */
#pragma once
// GLSL sources of the two programs: lit or unlit meshes, and UI quads (pictures, glyphs and
// rounded boxes, whose corners are cut in the fragment shader).
namespace tavrel::shaders {

// A matrix attribute takes one location per column: aModel fills 3 to 6 and aNormalMatrix 7 to 9,
// so aColor starts at 10. Normals have their own matrix because an uneven scale in aModel would
// tilt them off the surface.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Per instance: one draw call places every copy of a mesh that shares its texture.
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aColor;
layout(location = 11) in float aUnlit;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
flat out float vUnlit;
void main() {
    vNormal = aNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    vUnlit = aUnlit;
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// Shading is kept apart from placement: the fragment stage alone decides how a surface is lit.
inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in float vUnlit;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 colour = vColor;
    if (uTextured) colour *= texture(uTexture, vUv);
    if (vUnlit < 0.5) {
        vec3 normal = normalize(vNormal);
        if (!gl_FrontFacing) normal = -normal;
        float diffuse = max(dot(normal, -uLightDirection), 0.0);
        colour.rgb *= uAmbient + uLightColor * diffuse;
    }
    fragColor = colour;
}
)";

// The pull scales the eye-space position towards the eye, so under a perspective projection a
// point changes depth but not its place on screen. At distance 1.2 the factor is 1 - 0.012 / 1.2 =
// 0.99. Points within 0.024 stay put: closer in, the factor would drop to zero and then turn
// negative.
inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in vec4 aRadii;
layout(location = 6) in float aRounded;
uniform mat4 uView;
uniform mat4 uProjection;
// UI lies on the surface of the panel that carries it; drawing it this much nearer the viewer
// keeps it from sinking into that surface.
const float kPull = 0.012;
out vec4 vColor;
out vec2 vUv;
out vec2 vLocal;
flat out vec2 vHalf;
flat out vec4 vRadii;
flat out float vRounded;
void main() {
    vColor = aColor;
    vUv = aUv;
    vLocal = aLocal;
    vHalf = aHalf;
    vRadii = aRadii;
    vRounded = aRounded;
    vec4 eye = uView * vec4(aPosition, 1.0);
    float distance = length(eye.xyz);
    if (distance > 2.0 * kPull) eye.xyz *= 1.0 - kPull / distance;
    gl_Position = uProjection * eye;
}
)";

// `distance` is negative inside the rounded box and zero on its outline. With vHalf (50, 20) and
// radius 8, the point (50, 0) gives q = (8, -12) and distance 8 - 8 = 0, so its alpha is halved.
// Dividing by fwidth keeps the soft edge about a pixel wide at any scale, and the 1e-6 floor
// avoids dividing by zero. Discarded pixels write neither colour nor depth.
inline constexpr const char* kUiFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec4 vRadii;
flat in float vRounded;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 colour = vColor * texture(uTexture, vUv);
    if (vRounded > 0.5) {
        float radius = vLocal.x < 0.0 ? (vLocal.y > 0.0 ? vRadii.x : vRadii.z)
                                      : (vLocal.y > 0.0 ? vRadii.y : vRadii.w);
        vec2 q = abs(vLocal) - vHalf + radius;
        float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        float edge = max(fwidth(distance), 1e-6);
        colour.a *= clamp(0.5 - distance / edge, 0.0, 1.0);
    }
    if (colour.a <= 0.0) discard;
    fragColor = colour;
}
)";

} // namespace tavrel::shaders
