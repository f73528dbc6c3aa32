#include "exceptionhandler.h"

#include "applicationinfo.h"
#include "dbg.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

std::atomic<bool> boxShown{false};

bool onWidgetApplicationThread()
{
    const QApplication* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    return application && QThread::currentThread() == application->thread();
}

} // namespace

QString ExceptionHandler::FatalErrorText(const QString& text)
{
    const QString apology = QCoreApplication::translate("ExceptionHandler", "We apologize for inconvenience.");
    const QString intro = QCoreApplication::translate("ExceptionHandler", "Error occured: ");
    return intro + text + "\n\n" + apology;
}

void ExceptionHandler::FatalErrorMessage(QWidget* parent, const QString& text)
{
    const QString message = FatalErrorText(text);
    const bool canShowBox = onWidgetApplicationThread();
    if (!canShowBox || boxShown.exchange(true)) {
        // No box here: a worker thread must not build widgets, and a second error while
        // the box is up must not stack another box on it.
        DBG_WRITE_LINE("fatal error: " + message.toStdString());
        if (!canShowBox) {
            // Other threads may still be running the program: leave at once rather than
            // run the exit work under their feet.
            std::fflush(nullptr);
            std::_Exit(1);
        }
        std::exit(1);
    }

    const QString title = detail::ApplicationInfo::Instance().GetFullName();
    QMessageBox::critical(parent, title, message, QMessageBox::Ok, QMessageBox::NoButton);
    std::exit(1);
}

void ExceptionHandler::FatalError(const QString& text)
{
    FatalErrorMessage(nullptr, text);
}
