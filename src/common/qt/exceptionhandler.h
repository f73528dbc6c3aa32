#pragma once

// The last stop for an error the program cannot recover from: a modal critical message
// box, then the process ends with exit code 1.
//
// The box can only be shown on the application's thread, once. A fatal error raised on
// another thread, without a widget application, or while the box is already up is
// written as a debug line on the standard error stream instead, and the process ends
// with exit code 1 at once.

#include <QString>

#include <stdexcept>

class QWidget;

// An error after which the program cannot go on.
class critical_error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class ExceptionHandler
{
public:
    // Shows the message and ends the process; does not return.
    [[noreturn]] static void FatalErrorMessage(QWidget* parent, const QString& text);
    // FatalErrorMessage without a parent widget.
    [[noreturn]] static void FatalError(const QString& text);
    // The box's text: "Error occured: " + text + a blank line + the apology, translated.
    static QString FatalErrorText(const QString& text);
    void Reset() {}
};
