#include "startup.h"

bool argumentsAskForResetPath(const QStringList& arguments)
{
    bool askForPath = false;
    for (const QString& argument : arguments) {
        if (argument.compare(QLatin1String("--reset-path"), Qt::CaseInsensitive) == 0)
            askForPath = true;
    }
    return askForPath;
}

QPoint centredWindowPosition(int screenWidth, int screenHeight, int windowWidth, int windowHeight)
{
    const float x = float(0.5 * screenWidth - 0.5 * windowWidth);
    const float y = float(0.5 * screenHeight - 0.5 * windowHeight);
    return QPoint(int(x), int(y));
}

QString openGLFailureText()
{
    return QStringLiteral(
        "Mirovane wasn't able to initialize OpenGL. Please, try to update your graphics card "
        "driver. Minimum required OpenGL version is 3.0.\n\n"
        "For more info, please contact us at support@tallowgate.org");
}
