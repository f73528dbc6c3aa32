#include "exceptionhandler.h"
#include "fatalbox.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include <thread>

namespace {

// Marks every text of the fatal-error box's translation context.
class MarkingTranslator : public QTranslator
{
public:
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
    EXPECT_EQ(ExceptionHandler::FatalErrorText(""), "Error occured: \n\nWe apologize for inconvenience.");

    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    EXPECT_EQ(ExceptionHandler::FatalErrorText("disk gone"),
              "<Error occured: >disk gone\n\n<We apologize for inconvenience.>");
    QCoreApplication::removeTranslator(&translator);
}

TEST(FatalError, BoxThenExitCodeOne)
{
    EXPECT_EXIT(
        {
            whenTheBoxShows();
            ExceptionHandler::FatalError("disk gone");
        },
        ::testing::ExitedWithCode(1), "box: Mirovane \\| Error occured: disk gone\n\nWe apologize for inconvenience.");
}

TEST(FatalError, OnAWorkerThreadItIsLoggedWithoutABox)
{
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
    EXPECT_EXIT(
        {
            whenTheBoxShows([](QMessageBox*) { ExceptionHandler::FatalError("second"); });
            ExceptionHandler::FatalError("first");
        },
        ::testing::ExitedWithCode(1), "> fatal error: Error occured: second\n");
}
