/*
 * Tests the application object: which events count as user input, the swallowing of blocked input,
 * the one-time record of the first pointer movement, tooltips gated by a setting, and file-open
 * requests that wait for a main widget. They also cover the reports printed when the data folder
 * is set up and when an exception escapes event delivery. Every case works on the single
 * Application that the test entry builds, so a case that changes its fields (blockUserInput,
 * mainWidget, firstInput) sets them back or resets them before relying on them.
 */
#include "application.h"
#include "applogger.h"
#include "fatalbox.h"
#include "settings.h"
#include "waitfor.h"

#include <gtest/gtest.h>

#include <QFileOpenEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QTabletEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <new>
#include <sstream>
#include <vector>

namespace {

// The cast holds only because the test entry constructs an Application as the process's Qt
// application object.
Application& app()
{
    return *static_cast<Application*>(QCoreApplication::instance());
}

// A widget that notes every event delivered to it.
class EventLog : public QWidget
{
public:
    bool Saw(QEvent::Type type) const { return std::find(seen.begin(), seen.end(), type) != seen.end(); }

protected:
    // The type is noted before normal handling, so events the widget ignores are still seen.
    // Events the application swallows before delivery never reach this method, and the blocking
    // test relies on that.
    bool event(QEvent* event) override
    {
        seen.push_back(event->type());
        return QWidget::event(event);
    }

private:
    std::vector<QEvent::Type> seen;
};

// An object whose event handler raises whatever it is given.
class Raiser : public QObject
{
public:
    // Must be set before any event is sent, because calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> raise;

protected:
    // Every event type triggers raise. The handler reports the event as handled only if raise
    // returns normally.
    bool event(QEvent*) override
    {
        raise();
        return true;
    }
};

// Writes the switch under the group "general", where the tooltip test expects the application to
// read it on each ToolTip event.
void storeToolTipsShow(bool show)
{
    Settings settings;
    settings.beginGroup("general");
    settings.setValue("tooltips_show", show);
}

// The help event carries the point (5, 5) both in widget coordinates and mapped to global
// coordinates, which lies inside the 50×50 widget of the tooltip test. The return value is whether
// delivery reported the event as handled.
bool sendToolTip(QWidget& widget)
{
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), widget.mapToGlobal(QPoint(5, 5)));
    return QCoreApplication::sendEvent(&widget, &help);
}

// Each visited record overwrites the text, so the last record visited wins. The result is empty
// when MAIN holds no records.
std::string newestMainTrace()
{
    std::string text;
    AppLoggerRegistry::Instance().Container(int(LogCategory::MAIN))->VisitRecords(
        [&](const AppLoggerRecord& record) { text = record.text; });
    return text;
}

// Sends an event to an object that raises in its handler; the application object ends the
// process through the fatal-error box. The trace of MAIN is written out at exit.
void raiseDuringDelivery(std::function<void()> raise)
{
    AppLoggerRegistry::Instance();  // made before the handler below, so it outlives it
    // The death tests' expected output ends with this "trace:" line, which shows what MAIN held
    // when the fatal path ended the process.
    std::atexit([] { std::cerr << "trace: " << newestMainTrace() << std::endl; });
    whenTheBoxShows();
    Raiser raiser;
    raiser.raise = std::move(raise);
    QEvent event(QEvent::User);
    // A QEvent::User event goes through the application's delivery, which is where the exception
    // thrown by the handler is caught and reported.
    QCoreApplication::sendEvent(&raiser, &event);
}

// The first pointer movement is recorded once per process: a case that watches for it
// starts from an application that has seen none, whatever the cases before it sent.
void forgetFirstInput()
{
    *app().firstInput = Mouse::Timestamp();
}

} // namespace

TEST(ApplicationClass, UserInputEventsExcludeTheWheel)
{
    // Pointer, key, drag, tablet, hover, touch and gesture events all count as input. The wheel is
    // left out on purpose, as the next loop checks together with non-input events.
    const QEvent::Type input[] = {
        QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick, QEvent::MouseMove,
        QEvent::KeyPress, QEvent::KeyRelease, QEvent::Enter, QEvent::Leave, QEvent::DragEnter, QEvent::DragMove,
        QEvent::DragLeave, QEvent::Drop, QEvent::DragResponse, QEvent::TabletMove, QEvent::TabletPress,
        QEvent::TabletRelease, QEvent::HoverEnter, QEvent::HoverLeave, QEvent::HoverMove,
        QEvent::AcceptDropsChange, QEvent::TabletEnterProximity, QEvent::TabletLeaveProximity,
        QEvent::NonClientAreaMouseMove, QEvent::NonClientAreaMouseButtonPress,
        QEvent::NonClientAreaMouseButtonRelease, QEvent::NonClientAreaMouseButtonDblClick, QEvent::TouchBegin,
        QEvent::TouchUpdate, QEvent::TouchEnd, QEvent::NativeGesture, QEvent::Gesture, QEvent::GestureOverride,
        QEvent::TouchCancel,
    };
    for (QEvent::Type type : input) {
        QEvent event(type);
        // Streaming the type prints its numeric value, so a failure names the event it happened
        // on.
        EXPECT_TRUE(Application::IsUserInputEvent(&event)) << type;
    }
    for (QEvent::Type type : {QEvent::Wheel, QEvent::Paint, QEvent::Timer, QEvent::ToolTip, QEvent::FileOpen,
                              QEvent::ShortcutOverride}) {
        QEvent event(type);
        EXPECT_FALSE(Application::IsUserInputEvent(&event)) << type;
    }
}

TEST(ApplicationClass, BlockedUserInputIsSwallowedButTheWheelGoesThrough)
{
    EventLog widget;
    // This is shared application state, and the case switches it off again below. Otherwise every
    // later case in the process would lose its input.
    app().blockUserInput = true;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    EXPECT_TRUE(app().IsInputBlocked(&key));
    // A blocked event is not delivered at all, so sendEvent reports it as unhandled and the
    // widget's log stays without it.
    EXPECT_FALSE(QCoreApplication::sendEvent(&widget, &key));
    EXPECT_FALSE(widget.Saw(QEvent::KeyPress));

    // A vertical wheel step of 120 (one notch) with no buttons or modifiers. It passes while input
    // is blocked.
    QWheelEvent wheel(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    EXPECT_FALSE(app().IsInputBlocked(&wheel));
    QCoreApplication::sendEvent(&widget, &wheel);
    EXPECT_TRUE(widget.Saw(QEvent::Wheel));

    app().blockUserInput = false;
    EXPECT_FALSE(app().IsInputBlocked(&key));
    QCoreApplication::sendEvent(&widget, &key);
    EXPECT_TRUE(widget.Saw(QEvent::KeyPress));
    EXPECT_FALSE(app().AuxFlag());
}

TEST(ApplicationClass, OnlyTheFirstPointerMovementIsRecorded)
{
    // Earlier cases may already have sent a mouse move, so the record is cleared first.
    forgetFirstInput();
    EventLog widget;
    EXPECT_EQ(app().firstInput->eventTime, 0u);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    // A key press carries a timestamp but is not a pointer movement, so the record must stay empty
    // after it.
    key.setTimestamp(11);
    QCoreApplication::sendEvent(&widget, &key);
    EXPECT_EQ(app().firstInput->eventTime, 0u);

    QMouseEvent first(QEvent::MouseMove, QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    first.setTimestamp(1234);
    QCoreApplication::sendEvent(&widget, &first);
    EXPECT_EQ(app().firstInput->eventTime, 1234u);
    EXPECT_EQ(app().firstInput->device, Mouse::Timestamp::MOUSE);
    EXPECT_GT(app().firstInput->clockTime, 0);
    // An rfind from position 0 equals 0 only when the newest MAIN trace begins with
    // "app_start_time=", which is logged together with the first movement.
    EXPECT_EQ(newestMainTrace().rfind("app_start_time=", 0), 0u) << newestMainTrace();

    // The clock time is kept so the next check can show that a later movement overwrites neither
    // value.
    const std::int64_t clock = app().firstInput->clockTime;
    QMouseEvent later(QEvent::MouseMove, QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    later.setTimestamp(5678);
    QCoreApplication::sendEvent(&widget, &later);
    EXPECT_EQ(app().firstInput->eventTime, 1234u);
    EXPECT_EQ(app().firstInput->clockTime, clock);
}

TEST(ApplicationClass, AFirstTabletMovementIsRecordedAsTablet)
{
    forgetFirstInput();
    EventLog widget;
    // A stylus pen at pressure 0.5 with no tilt, rotation or buttons. Only its type and timestamp
    // matter here.
    QTabletEvent move(QEvent::TabletMove, QPointF(1, 1), QPointF(1, 1), QTabletEvent::Stylus, QTabletEvent::Pen,
                      0.5, 0, 0, 0, 0, 0, Qt::NoModifier, 1, Qt::NoButton, Qt::NoButton);
    move.setTimestamp(77);
    QCoreApplication::sendEvent(&widget, &move);
    EXPECT_EQ(app().firstInput->eventTime, 77u);
    EXPECT_EQ(app().firstInput->device, Mouse::Timestamp::TABLET);
}

TEST(ApplicationClass, ToolTipsFollowTheSetting)
{
    QWidget withTip;
    withTip.setToolTip("Brush size");
    withTip.resize(50, 50);
    withTip.show();
    QWidget withoutTip;
    withoutTip.show();

    // The setting is written before each send because the application checks it per ToolTip event.
    // When switched off, the event still counts as handled, yet no tip appears.
    storeToolTipsShow(false);
    EXPECT_TRUE(sendToolTip(withTip));
    EXPECT_FALSE(QToolTip::isVisible());

    storeToolTipsShow(true);
    EXPECT_TRUE(sendToolTip(withTip));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Brush size");

    sendToolTip(withoutTip);  // hides the tip shown before
    // Hiding need not finish inside sendEvent, so the check waits until the tip is gone.
    EXPECT_TRUE(waitFor([] { return !QToolTip::isVisible(); }));

    sendToolTip(withTip);
    ASSERT_TRUE(QToolTip::isVisible());
    QEvent leave(QEvent::Leave);
    // A Leave event on the widget that owns the tip also takes the tip away.
    QCoreApplication::sendEvent(&withTip, &leave);
    EXPECT_TRUE(waitFor([] { return !QToolTip::isVisible(); }));
}

TEST(ApplicationClass, FileOpenRequestsWaitForTheMainWidgetWithOnePendingTimer)
{
    // The application owns a single timer with this object name, which retries an open request
    // until a main widget exists.
    auto* timer = app().findChild<QTimer*>("openFileTimer");
    ASSERT_TRUE(timer);

    QFileOpenEvent first(QString("/tmp/first.mrv"));
    // The event is accepted at once even though nothing can be opened yet. The path is kept and
    // the retry timer starts.
    EXPECT_TRUE(QCoreApplication::sendEvent(&app(), &first));
    EXPECT_EQ(app().pendingFilePath, "/tmp/first.mrv");
    EXPECT_TRUE(timer->isActive());

    // The retry waits a real pause, so the event loop can sleep in between.
    QCoreApplication::processEvents();
    EXPECT_TRUE(timer->isActive());
    // The interval is at least 100 ms, so the retry does not spin the event loop.
    EXPECT_GE(timer->interval(), 100);

    QFileOpenEvent second(QString("/tmp/second.mrv"));
    // A second request replaces the pending path instead of queueing, and it reuses the same timer
    // rather than creating another.
    EXPECT_TRUE(QCoreApplication::sendEvent(&app(), &second));
    EXPECT_EQ(app().pendingFilePath, "/tmp/second.mrv");
    EXPECT_EQ(app().findChildren<QTimer*>("openFileTimer").size(), 1);

    QWidget mainWidget;
    // Once a main widget exists, the next retry can hand over the path and the timer stops. 2000
    // ms bounds the wait.
    app().mainWidget = &mainWidget;
    EXPECT_TRUE(waitFor([timer] { return !timer->isActive(); }, 2000));
    // The widget is a local that is destroyed when the case ends, so the pointer must not outlive
    // it.
    app().mainWidget = nullptr;
}

TEST(ApplicationClass, InitDataDirAndNamesReportsTheDataFolder)
{
    std::ostringstream captured;
    // The report goes to std::cerr, so the stream's buffer is swapped to capture it. It is
    // restored right after the call, before any assertion writes.
    std::streambuf* previous = std::cerr.rdbuf(captured.rdbuf());
    const QString dataDir = app().InitDataDirAndNames();
    std::cerr.rdbuf(previous);

    EXPECT_EQ(dataDir, QStandardPaths::writableLocation(QStandardPaths::DataLocation));
    EXPECT_EQ(QCoreApplication::applicationName(), "Mirovane");
    const std::string lines = captured.str();
    // The captured lines must include the logger's "qt/application" prefix and the data folder,
    // full name and application name lines, each ended by a newline.
    EXPECT_NE(lines.find("qt/application            :"), std::string::npos) << lines;
    EXPECT_NE(lines.find("> data_dir: " + dataDir.toStdString() + "\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("> fullname:Mirovane\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("> appname:Mirovane\n"), std::string::npos) << lines;
}

TEST(ApplicationClass, StaticFolderGettersNeedNoInstanceState)
{
    EXPECT_EQ(Application::GetDataLocation(), QStandardPaths::writableLocation(QStandardPaths::DataLocation));
    EXPECT_EQ(Application::GetPicturesLocation(),
              QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

TEST(ApplicationClass, CriticalErrorDuringDeliveryEndsInTheFatalErrorBox)
{
    // The case runs in a child process that must exit with code 1. Its stderr must show the logged
    // error with the event and receiver, then the fatal box text, then the MAIN trace at exit,
    // where "exc1" marks a critical_error.
    EXPECT_EXIT(raiseDuringDelivery([] { throw critical_error("disk gone"); }), ::testing::ExitedWithCode(1),
                "qt/application +:  387> ERROR: disk gone event:QEvent\\(User.*receiver:QObject\\(0x[0-9a-f]+\\)\n"
                ".*box: Mirovane \\| Error occured: disk gone\n"
                ".*trace: app notify exc1:disk gone\n");
}

TEST(ApplicationClass, OtherExceptionsDuringDeliveryEndTheSameWay)
{
    // Any other std::exception takes the same route, marked "exc2" in the trace.
    EXPECT_EXIT(raiseDuringDelivery([] { throw std::runtime_error("bad state"); }), ::testing::ExitedWithCode(1),
                "qt/application +:  396> ERROR: bad state event:.*"
                "box: Mirovane \\| Error occured: bad state\n.*"
                "trace: app notify exc2:bad state\n");
    // std::bad_alloc is reported with the fixed text "Not enough memory", not with its what()
    // text.
    EXPECT_EXIT(raiseDuringDelivery([] { throw std::bad_alloc(); }), ::testing::ExitedWithCode(1),
                ":  396> ERROR: Not enough memory event:.*box: Mirovane \\| Error occured: Not enough memory\n");
}
