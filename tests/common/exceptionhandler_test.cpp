/*
 * Checks the fatal-error path of ExceptionHandler: FatalErrorText builds the message from two
 * translatable pieces around the error text, and FatalError shows it in a modal box and then ends
 * the process with code 1. Each death test runs its scenario in a child process and matches that
 * child's standard error stream, so the box's contents are written there by the reaction that
 * whenTheBoxShows arms before FatalError blocks. On a worker thread, or when a second error comes
 * while the box is up, the message becomes a "> fatal error:" line instead of a box.
 */
#include "exceptionhandler.h"
#include "fatalbox.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QAbstractButton>
#include <QTranslator>

#include <cstdlib>
#include <iostream>

#include <thread>

namespace {

// Marks every text of the fatal-error box's translation context.
class MarkingTranslator : public QTranslator
{
public:
    // Returns a null string for any other context, so Qt keeps the source text there; in the
    // ExceptionHandler context each source is wrapped in angle brackets to show which pieces went
    // through translation.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (QByteArray(context) != "ExceptionHandler")
            return QString();
        return QString("<%1>").arg(QString::fromUtf8(sourceText));
    }
    bool isEmpty() const override { return false; }
};

} // namespace

TEST(FatalError, MessageTextHasTheErrorABlankLineAndTheApology)
{
    EXPECT_EQ(ExceptionHandler::FatalErrorText("disk gone"),
              "Error occured: disk gone\n\nWe apologize for inconvenience.");
    // An empty error still keeps the prefix, the blank line and the apology.
    EXPECT_EQ(ExceptionHandler::FatalErrorText(""), "Error occured: \n\nWe apologize for inconvenience.");

    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Only the two fixed pieces come back marked; the error text sits outside the brackets, so it
    // is inserted after translation.
    EXPECT_EQ(ExceptionHandler::FatalErrorText("disk gone"),
              "<Error occured: >disk gone\n\n<We apologize for inconvenience.>");
    // Removed before the stack object is destroyed, so later tests never reach a dead translator.
    QCoreApplication::removeTranslator(&translator);
}

// The box is a critical message with the Ok button alone; closing it ends the process
// with code 1 through the normal exit, so the work registered for the exit runs.
TEST(FatalError, CriticalBoxWithOkAloneThenANormalExitWithCodeOne)
{
    EXPECT_EXIT(
        {
            std::atexit([] { std::cerr << "exit work ran" << std::endl; });
            whenTheBoxShows([](QMessageBox* box) {
                const QList<QAbstractButton*> buttons = box->buttons();
                // The parent matches this output as a regular expression, which is why the
                // expected text escapes the "|" separator.
                std::cerr << "box: " << box->windowTitle().toStdString() << " | " << box->text().toStdString()
                          << "\nicon critical: " << (box->icon() == QMessageBox::Critical)
                          << ", buttons: " << buttons.size()
                          << ", ok: " << (buttons.size() == 1 && box->standardButton(buttons[0]) == QMessageBox::Ok)
                          << std::endl;
                // Closing with Ok lets FatalError go on; "exit work ran" appearing last shows the
                // atexit handlers ran.
                box->done(QMessageBox::Ok);
            });
            ExceptionHandler::FatalError("disk gone");
        },
        ::testing::ExitedWithCode(1),
        "box: Mirovane \\| Error occured: disk gone\n\nWe apologize for inconvenience.\n"
        "icon critical: 1, buttons: 1, ok: 1\nexit work ran");
}

TEST(FatalError, OnAWorkerThreadItIsLoggedWithoutABox)
{
    // Armed so that a box, if one showed, would be answered instead of blocking the child.
    EXPECT_EXIT(
        {
            whenTheBoxShows();
            std::thread worker([] { ExceptionHandler::FatalError("worker failed"); });
            worker.join();
        },
        ::testing::ExitedWithCode(1), "> fatal error: Error occured: worker failed\n");
}

TEST(FatalError, ASecondErrorWhileTheBoxIsUpIsLoggedInsteadOfANewBox)
{
    // The first box is never closed: the second error, raised from inside it, is logged and ends
    // the process with code 1.
    EXPECT_EXIT(
        {
            whenTheBoxShows([](QMessageBox*) { ExceptionHandler::FatalError("second"); });
            ExceptionHandler::FatalError("first");
        },
        ::testing::ExitedWithCode(1), "> fatal error: Error occured: second\n");
}
