#include "exceptionhandler.h"

#include "applicationinfo.h"
#include "dbg.h"
#include "objectutils.h"

#include <QApplication>
#include <QMessageBox>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

std::atomic<bool> boxShown{false};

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
    if (!isMainThread()) {
        // A worker thread must not build widgets, and the program may still be running on
        // the other threads: log and leave at once rather than run the exit work under
        // their feet.
        DBG_WRITE_LINE("fatal error: " + message.toStdString());
        std::fflush(nullptr);
        std::_Exit(1);
    }
    const bool widgets = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (!widgets || boxShown.exchange(true)) {
        // No widgets to show, or a second error while the box is up: no box on a box.
        DBG_WRITE_LINE("fatal error: " + message.toStdString());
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
