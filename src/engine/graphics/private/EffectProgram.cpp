/*
 * Draws images through the shaders of an effect, within a QPainter that paints with OpenGL.
 * paintFiltered switches to native painting, gets the program that the current context keeps for
 * the effect, and draws the stamp's raster as one textured rectangle. Programs are linked at their
 * first use in a context. When it answers false, nothing has been drawn, and the caller can paint
 * the stamp another way. checkProgram links an effect in a short-lived context instead, and lets
 * the exception of a failed link through, which drawing swallows.
 */
#include "engine/graphics/private/EffectProgram.h"

#include <QGuiApplication>
#include <QMatrix4x4>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QPaintEngine>
#include <QPainter>
#include <QVector2D>
#include <QVector4D>

#include <map>
#include <memory>
#include <stdexcept>

namespace virelle {

namespace {

// Every program gets its two inputs at these places, so drawThrough need not ask for them.
constexpr GLuint positionAttribute = 0;
constexpr GLuint texCoordAttribute = 1;

/// With the current context.
std::unique_ptr<QOpenGLShaderProgram> linkProgram(const Effect& effect) {
    auto program = std::make_unique<QOpenGLShaderProgram>();
    // Throws, so each step below can rely on the one before it.
    const auto fail = [&](const std::string& what) {
        throw std::runtime_error("The effect " + effect.name + " " + what + ": " +
                                 program->log().trimmed().toStdString());
    };
    if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex,
                                          QByteArray::fromStdString(effect.vertexShader)))
        fail("has a vertex shader that does not compile");
    if (!program->addShaderFromSourceCode(QOpenGLShader::Fragment,
                                          QByteArray::fromStdString(effect.fragmentShader)))
        fail("has a fragment shader that does not compile");
    // Locations take effect when the program is linked, so they must be bound before that.
    program->bindAttributeLocation("a_position", positionAttribute);
    program->bindAttributeLocation("a_texCoord", texCoordAttribute);
    if (!program->link())
        fail("does not link");
    return program;
}

/// The programs of one context. The context owns them, so they go with it.
class EffectPrograms final : public QObject {
public:
    // The context's list of children serves as the store, so no table of contexts is needed. The
    // cast is a dynamic_cast because qobject_cast needs the Q_OBJECT macro, which this class does
    // not have.
    static EffectPrograms& of(QOpenGLContext& context) {
        for (QObject* child : context.children()) {
            if (auto* programs = dynamic_cast<EffectPrograms*>(child))
                return *programs;
        }
        return *new EffectPrograms(context);
    }

    /// Null when it does not link here.
    QOpenGLShaderProgram* find(const std::shared_ptr<const Effect>& effect) {
        auto entry = m_entries.find(effect.get());
        // Another effect may have come to the address of one that has gone.
        if (entry != m_entries.end() && entry->second.effect.lock() == effect)
            return entry->second.program.get();
        // Entries of effects that have gone are swept out on a miss, just before the map may grow.
        std::erase_if(m_entries, [](const auto& old) { return old.second.effect.expired(); });
        std::unique_ptr<QOpenGLShaderProgram> program;
        try {
            program = linkProgram(*effect);
        } catch (const std::runtime_error&) {
            // Defining it has told, where it could.
        }
        // A failed link is kept too, as null, so that it is tried once and not again in every
        // frame.
        return (m_entries[effect.get()] = {effect, std::move(program)}).program.get();
    }

private:
    explicit EffectPrograms(QOpenGLContext& context) : QObject(&context) {}

    struct Entry {
        // Weak, so that the cache does not keep an effect alive.
        std::weak_ptr<const Effect> effect;
        std::unique_ptr<QOpenGLShaderProgram> program;
    };
    // The key is just an address to look up and is never followed, as its effect may have gone.
    std::map<const Effect*, Entry> m_entries;
};

// The program must be bound, since uniforms are set on the current one.
void setParameters(QOpenGLShaderProgram& program, const Filter& filter) {
    for (const auto& [name, value] : filter.parameters) {
        const int location = program.uniformLocation(QString::fromStdString(name));
        // The shader has no such uniform, or its compiler dropped it as unused. Such a parameter
        // has no effect.
        if (location < 0)
            continue;
        if (const auto* number = std::get_if<double>(&value)) {
            program.setUniformValue(location, GLfloat(*number));
        } else if (const auto* point = std::get_if<Point>(&value)) {
            program.setUniformValue(location, QVector2D(point->x, point->y));
        } else {
            // The last alternative. std::get throws when a value is of a type that has no branch
            // here.
            const Color color = std::get<Color>(value);
            program.setUniformValue(location,
                                    QVector4D(color.red, color.green, color.blue, color.alpha));
        }
    }
}

/// A texture of the image, bound to the first unit, that goes with this. It is made for each paint,
/// which is cheap enough for the few images that have a filter.
class ImageTexture {
public:
    ImageTexture(QOpenGLFunctions& gl, const QImage& image, bool isSmooth) : m_gl(gl) {
        // This format has its bytes in the order red, green, blue, alpha on every platform, as
        // GL_RGBA with GL_UNSIGNED_BYTE reads them. It is premultiplied, to suit the blending in
        // drawThrough.
        const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        gl.glGenTextures(1, &m_name);
        gl.glActiveTexture(GL_TEXTURE0);
        gl.glBindTexture(GL_TEXTURE_2D, m_name);
        const GLint filter = isSmooth ? GL_LINEAR : GL_NEAREST;
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        // Repeats the border pixels outwards, so that smooth sampling at an edge does not mix in
        // the opposite one.
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Rows of four-byte pixels are always aligned to 4, so OpenGL reads them without gaps.
        gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.width(), pixels.height(), 0, GL_RGBA,
                        GL_UNSIGNED_BYTE, pixels.constBits());
    }
    // A copy would delete the same texture a second time.
    ImageTexture(const ImageTexture&) = delete;
    ImageTexture& operator=(const ImageTexture&) = delete;
    ~ImageTexture() {
        m_gl.glBindTexture(GL_TEXTURE_2D, 0);
        m_gl.glDeleteTextures(1, &m_name);
    }

private:
    QOpenGLFunctions& m_gl;
    GLuint m_name = 0;
};

/// Inside the painter's native painting, after which the painter sets up its own state again.
void drawThrough(QOpenGLFunctions& gl, QOpenGLShaderProgram& program, const Stamp& stamp,
                 const QRect& clip, QSize device) {
    const auto& raster = std::get<Stamp::Raster>(stamp.what);
    const ImageTexture texture(gl, raster.image, raster.isSmooth);

    // Keeps the drawing within the clip. On a device 600 high, a clip that starts at row 100 and
    // is 50 high begins 600 - 100 - 50 = 450 rows from the bottom.
    gl.glEnable(GL_SCISSOR_TEST);
    // OpenGL counts rows from the bottom.
    gl.glScissor(clip.left(), device.height() - clip.top() - clip.height(), clip.width(),
                 clip.height());
    gl.glEnable(GL_BLEND);
    // The source is premultiplied, hence GL_ONE. Add leaves what is below at full strength and
    // sums the two; otherwise it is dimmed by the source's alpha.
    gl.glBlendFunc(GL_ONE, stamp.blendMode == BlendMode::Add ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);

    QMatrix4x4 transform;
    // Bottom and top are swapped, so that y runs downwards from the top left corner, as it does
    // for the painter. The map is the right factor and thus comes first, taking image pixels to
    // device pixels.
    transform.ortho(0, device.width(), device.height(), 0, -1, 1);
    transform *= QMatrix4x4(raster.map);
    program.bind();
    program.setUniformValue("u_transform", transform);
    // The texture unit that ImageTexture has bound, not the texture's name.
    program.setUniformValue("u_texture", 0);
    program.setUniformValue("u_opacity", GLfloat(stamp.opacity));
    setParameters(program, *raster.filter);

    const GLfloat w = raster.image.width();
    const GLfloat h = raster.image.height();
    // The corners in the order of a triangle strip: top left, top right, bottom left, bottom
    // right. The image's top row was uploaded first and lies at texture coordinate 0, so nothing
    // has to be flipped.
    const GLfloat positions[] = {0, 0, w, 0, 0, h, w, h};
    const GLfloat texCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
    // Without a bound buffer, the pointers below are read as plain memory. The two arrays must
    // therefore live until glDrawArrays has run.
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl.glEnableVertexAttribArray(positionAttribute);
    gl.glEnableVertexAttribArray(texCoordAttribute);
    gl.glVertexAttribPointer(positionAttribute, 2, GL_FLOAT, GL_FALSE, 0, positions);
    gl.glVertexAttribPointer(texCoordAttribute, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
    gl.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gl.glDisableVertexAttribArray(positionAttribute);
    gl.glDisableVertexAttribArray(texCoordAttribute);
    program.release();
}

} // namespace

void checkProgram(const Effect& effect) {
    // Without a GUI application there can be no context. The check then passes without a word, as
    // it does when no context can be made, and a broken shader stays unnoticed until linking is
    // tried for a paint.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // The context goes first, while its surface is still there.
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface))
        return;
    // Only the exception matters. The program itself is destroyed at once, while its context is
    // still current.
    linkProgram(effect);
    context.doneCurrent();
}

bool paintFiltered(QPainter& painter, const Stamp& stamp, const QRect& clip) {
    const auto* raster = std::get_if<Stamp::Raster>(&stamp.what);
    // A painter on a QImage, for example, has another engine and is turned away here, before its
    // state is touched.
    if (!raster || !raster->filter || painter.paintEngine()->type() != QPaintEngine::OpenGL2)
        return false;
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return false;
    // Building a program, too, leaves the painter's state alone only inside native painting.
    painter.beginNativePainting();
    QOpenGLShaderProgram* program = EffectPrograms::of(*context).find(raster->filter->effect);
    if (program) {
        drawThrough(*context->functions(), *program, stamp, clip,
                    {painter.device()->width(), painter.device()->height()});
    }
    // Also reached without a program, so that the native painting begun above is ended either way.
    painter.endNativePainting();
    return program != nullptr;
}

} // namespace virelle
