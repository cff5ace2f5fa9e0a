/*
 * Draws the label as one four-vertex strip, taking positions and texture coordinates from the
 * framework's quad and the colour from the label itself.
 */
#include "DNMEngine/display/DNMEngineLabel.h"

#include "DNMEngine/Utils/Shader/DNMShaderCache.h"
#include "platform/GLProgram.h"
#include "platform/GLStateCache.h"
#include "platform/Texture2D.h"

#include <cstddef>

namespace dunmere {

void DNMEngineLabel::draw() {
    platform::Texture2D* texture = getTexture();
    platform::GLProgram* program = labelProgram();
    // Leaves before any GL state is touched.
    if (!hasInk() || !program || !texture->name()) return;
    DNMShaderCache::EnableVertexAtributes(DNMShaderCache::kNormalAttributes);
    program->use();
    program->setUniformsForBuiltins();
    const GLint sampler = program->uniformLocation(platform::GLProgram::kUniformSampler);
    if (sampler >= 0) program->setUniform1i(sampler, 0);
    platform::GLStateCache::activeTexture(0);
    platform::GLStateCache::bindTexture2D(texture->name());

    const platform::V3F_C4B_T2F_Quad& quad = getQuad();
    // These are addresses in client memory, which GL reads as such only while no array buffer is
    // bound.
    const auto* base = reinterpret_cast<const char*>(&quad.corners[0]);
    constexpr GLsizei stride = sizeof(platform::V3F_C4B_T2F);
    glVertexAttribPointer(platform::kVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(platform::V3F_C4B_T2F, x));
    glVertexAttribPointer(platform::kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(platform::V3F_C4B_T2F, u));
    const platform::Color4F c = colour_;
    // Colour (1, 0.5, 0) at alpha 0.5 becomes (0.5, 0.25, 0, 0.5) on all four corners. The array
    // is local, which suffices because glDrawArrays reads it before this method returns; the
    // attribute pointer must not be used afterwards.
    const GLfloat colours[16] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a, c.r * c.a, c.g * c.a, c.b * c.a, c.a,
                                 c.r * c.a, c.g * c.a, c.b * c.a, c.a, c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    glVertexAttribPointer(platform::kVertexAttribColor, 4, GL_FLOAT, GL_FALSE, 0, colours);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace dunmere
