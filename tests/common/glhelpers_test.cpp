// The OpenGL helpers in contexts that Qt made, where GLEW was never initialised: an
// offscreen surface's context, and the context of an OpenGL widget, whose default
// framebuffer is a framebuffer object of its own.

#include "glhelpers.h"

#include <gtest/gtest.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>

#include <functional>
#include <memory>

namespace {

const QRgb kRed = qRgba(255, 0, 0, 255);
const QRgb kBlue = qRgba(0, 0, 255, 255);

// A context on an offscreen surface, current while the object lives.
struct OffscreenContext
{
    OffscreenContext()
    {
        surface.create();
        created = context.create() && context.makeCurrent(&surface);
    }
    ~OffscreenContext() { context.doneCurrent(); }

    QOffscreenSurface surface;
    QOpenGLContext context;
    bool created = false;
};

// A framebuffer object of the size, cleared to the colour and bound.
std::unique_ptr<QOpenGLFramebufferObject> clearedFramebuffer(int side, QRgb colour)
{
    auto framebuffer = std::make_unique<QOpenGLFramebufferObject>(side, side);
    framebuffer->bind();
    QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
    gl->glViewport(0, 0, side, side);
    gl->glClearColor(qRed(colour) / 255.0f, qGreen(colour) / 255.0f, qBlue(colour) / 255.0f, 1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    return framebuffer;
}

// The pixel of the framebuffer object; leaves it bound for reading and drawing.
QRgb pixelOf(const QOpenGLFramebufferObject& framebuffer, int x, int y)
{
    QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
    gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.handle());
    unsigned char rgba[4] = {};
    gl->glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return qRgba(rgba[0], rgba[1], rgba[2], rgba[3]);
}

GLint integer(GLenum name)
{
    GLint value = -1;
    QOpenGLContext::currentContext()->functions()->glGetIntegerv(name, &value);
    return value;
}

} // namespace

TEST(GlHelpersInAQtContext, ScreenQuadSetsTheViewportAndDrawsInEveryContext)
{
    // Two contexts one after the other: each draws with a quad of its own.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        OffscreenContext offscreen;
        ASSERT_TRUE(offscreen.created) << "no OpenGL context";
        QOpenGLShaderProgram program;
        ASSERT_TRUE(program.addShaderFromSourceCode(QOpenGLShader::Vertex,
                                                    "#version 130\nin vec4 position;\n"
                                                    "void main() { gl_Position = position; }\n"));
        ASSERT_TRUE(program.addShaderFromSourceCode(QOpenGLShader::Fragment,
                                                    "#version 130\nout vec4 colour;\n"
                                                    "void main() { colour = vec4(1.0, 0.0, 0.0, 1.0); }\n"));
        ASSERT_TRUE(program.link()) << program.log().toStdString();
        const GLint position = program.attributeLocation("position");

        const auto framebuffer = clearedFramebuffer(32, kBlue);
        ASSERT_TRUE(program.bind());
        drawScreenQuad(program.programId(), position, QRect(QPoint(10, 5), QPoint(9, 20)));
        GLint viewport[4] = {};
        offscreen.context.functions()->glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(QRect(viewport[0], viewport[1], viewport[2], viewport[3]), QRect(10, 5, 0, 0));
        drawScreenQuad(program.programId(), position, FloatRect{2.5f, 3.0f, 12.9f, 8.0f});
        offscreen.context.functions()->glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(QRect(viewport[0], viewport[1], viewport[2], viewport[3]), QRect(2, 3, 10, 5));

        // Another vertex array bound before the draw stays bound after it.
        QOpenGLExtraFunctions* gl = offscreen.context.extraFunctions();
        GLuint other = 0;
        gl->glGenVertexArrays(1, &other);
        gl->glBindVertexArray(other);
        drawScreenQuad(program.programId(), position, 0, 0, 16, 32, false);
        EXPECT_EQ(GLuint(integer(GL_VERTEX_ARRAY_BINDING)), other);
        gl->glBindVertexArray(0);
        gl->glDeleteVertexArrays(1, &other);
        program.release();
        EXPECT_EQ(pixelOf(*framebuffer, 1, 1), kRed);
        EXPECT_EQ(pixelOf(*framebuffer, 15, 30), kRed);
        EXPECT_EQ(pixelOf(*framebuffer, 16, 1), kBlue);
    }
}

TEST(GlHelpersInAQtContext, FixedTextureQuadDrawsTheTextureWithoutAProgram)
{
    OffscreenContext offscreen;
    ASSERT_TRUE(offscreen.created) << "no OpenGL context";
    QOpenGLFunctions* gl = offscreen.context.functions();
    // 2 x 1 texels: red, then blue.
    const unsigned char texels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    GLuint texture = 0;
    gl->glGenTextures(1, &texture);
    createTexture2D(texture, 2, 1, 4, GL_UNSIGNED_BYTE, texels);

    const auto framebuffer = clearedFramebuffer(8, qRgba(0, 0, 0, 255));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 8, 0, 8, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gl->glEnable(GL_TEXTURE_2D);
    QOpenGLShaderProgram unrelated;  // a program in use is put aside
    unrelated.addShaderFromSourceCode(QOpenGLShader::Fragment, "void main() { gl_FragColor = vec4(0.0); }\n");
    ASSERT_TRUE(unrelated.link());
    unrelated.bind();

    drawFixedTextureQuadCentered(texture, 4, 4, 8, 8);
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), 0);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_EQ(pixelOf(*framebuffer, 1, 4), kRed);
    EXPECT_EQ(pixelOf(*framebuffer, 6, 4), kBlue);
    gl->glDisable(GL_TEXTURE_2D);
    gl->glDeleteTextures(1, &texture);
}

// Runs the test's drawing while the widget paints: then framebuffer 0 of its context is
// the widget's own framebuffer object.
class PaintingWidget : public QOpenGLWidget
{
public:
    std::function<void()> paint;

protected:
    void paintGL() override { paint(); }
};

TEST(GlHelpersInAQtContext, BlitReadsTheDefaultFramebufferOfTheContext)
{
    PaintingWidget widget;
    widget.resize(16, 16);
    bool painted = false;
    widget.paint = [&] {
        painted = true;
        QOpenGLContext* context = QOpenGLContext::currentContext();
        const GLuint widgetFramebuffer = widget.defaultFramebufferObject();
        ASSERT_NE(widgetFramebuffer, 0u);
        ASSERT_EQ(context->defaultFramebufferObject(), widgetFramebuffer);
        QOpenGLFunctions* gl = context->functions();
        gl->glClearColor(1, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);

        // Framebuffer 0 is the widget's: its red reaches the bound draw framebuffer.
        const auto target = clearedFramebuffer(16, kBlue);
        gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target->handle());
        blitColorAttachments(0, 0, 0, 16, 16, {GL_COLOR_ATTACHMENT0});
        EXPECT_EQ(GLuint(integer(GL_READ_FRAMEBUFFER_BINDING)), widgetFramebuffer);
        EXPECT_EQ(pixelOf(*target, 8, 8), kRed);

        // A framebuffer named by the caller is read instead.
        const auto source = clearedFramebuffer(16, qRgba(0, 255, 0, 255));
        gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target->handle());
        blitColorAttachments(source->handle(), 0, 0, 16, 16, {GL_COLOR_ATTACHMENT0});
        EXPECT_EQ(GLuint(integer(GL_READ_FRAMEBUFFER_BINDING)), widgetFramebuffer);
        EXPECT_EQ(pixelOf(*target, 8, 8), qRgba(0, 255, 0, 255));
        gl->glBindFramebuffer(GL_FRAMEBUFFER, widgetFramebuffer);
    };
    widget.grabFramebuffer();  // paints into the widget's framebuffer without showing it
    EXPECT_TRUE(painted);
}
