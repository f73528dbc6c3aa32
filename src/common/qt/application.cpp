/*
 * Extends QApplication for the program. Static helpers return the standard Qt folders. The
 * constructor wires a single-shot timer for file-open requests and connects the application state
 * signal. Every event passes through notify, which records the first mouse or tablet move, drops
 * user input while blockUserInput is set, routes tooltips through the "tooltips_show" setting, and
 * turns an exception that escapes a handler into a logged fatal error. A file-open request is
 * stored in pendingFilePath and retried by the timer for as long as there is no main widget.
 */
#include "application.h"

#include "applicationinfo.h"
#include "applogger.h"
#include "dbg.h"
#include "textutils.h"
#include "settings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileOpenEvent>
#include <QHelpEvent>
#include <QInputEvent>
#include <QStandardPaths>
#include <QToolTip>
#include <QWidget>

#include <chrono>
#include <iostream>

namespace {

// The source path that this file's debug lines show.
const char* const kSourcePath = "../src/common/qt/application";

// The pause between attempts to hand over an opened file while there is no main widget.
constexpr int kOpenFileRetryMs = 250;

// Wall-clock time, stored in the first-input record next to the event's own timestamp.
std::int64_t systemClockNanoseconds()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

void hideToolTip()
{
    // Showing empty text is how Qt hides a visible tooltip.
    QToolTip::showText(QPoint(0, 0), QString(), nullptr);
}

} // namespace

QString homeLocation() { return QStandardPaths::writableLocation(QStandardPaths::HomeLocation); }
QString tempLocation() { return QStandardPaths::writableLocation(QStandardPaths::TempLocation); }
QString picturesLocation() { return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation); }
QString documentsLocation() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }
QString downloadLocation() { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); }
QString applicationDirPath() { return QCoreApplication::applicationDirPath(); }
// Returns the same folder as applicationDirPath.
QString executableDirPath() { return QCoreApplication::applicationDirPath(); }

// On macOS, InitDataDirAndNames builds its data folder by hand instead, so the two paths may
// differ there.
QString Application::GetDataLocation()
{
    // DataLocation is the per-application folder named after organisation and application.
    return QStandardPaths::writableLocation(QStandardPaths::DataLocation);
}

QString Application::GetHomeLocation() { return homeLocation(); }
QString Application::GetTempLocation() { return tempLocation(); }
QString Application::GetPicturesLocation() { return picturesLocation(); }
QString Application::GetDocumentsLocation() { return documentsLocation(); }
QString Application::GetDownloadLocation() { return downloadLocation(); }
QString Application::GetApplicationDirPath() { return applicationDirPath(); }
QString Application::GetExecutableDirPath() { return executableDirPath(); }

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv), firstInput(std::make_shared<Mouse::Timestamp>()), openFileTimer(this)
{
    exceptionHandler.Reset();
    openFileTimer.setObjectName("openFileTimer");
    // Single-shot means each start schedules one OpenFile call; starting it again while active
    // replaces the pending call rather than adding a second one.
    openFileTimer.setSingleShot(true);
    connect(&openFileTimer, &QTimer::timeout, this, &Application::OpenFile);
    connect(this, &QGuiApplication::applicationStateChanged, this, &Application::OnStateChanged);
}

Application::~Application() = default;

// Events not listed here, such as Wheel or Timer, are never blocked by IsInputBlocked.
bool Application::IsUserInputEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::DragResponse:
    case QEvent::TabletMove:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::AcceptDropsChange:
    case QEvent::TabletEnterProximity:
    case QEvent::TabletLeaveProximity:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
    case QEvent::GestureOverride:
    case QEvent::TouchCancel:
        return true;
    default:
        return false;
    }
}

bool Application::IsInputBlocked(QEvent* event) const
{
    return blockUserInput && IsUserInputEvent(event);
}

QString Application::InitDataDirAndNames()
{
    const detail::ApplicationInfo& info = detail::ApplicationInfo::Instance();
    // Set before DataLocation is queried, because Qt builds that location from the organisation
    // and application names.
    QCoreApplication::setApplicationName(info.GetProductName());

    QString dataDir;
    if (info.GetPlatform() == detail::ApplicationInfo::MacOS)
        dataDir = GetHomeLocation() + "/Library/Application Support/" + QCoreApplication::organizationName() +
                  "/" + QCoreApplication::applicationName();
    else
        dataDir = QStandardPaths::writableLocation(QStandardPaths::DataLocation);

    Dbg& dbg = Dbg::Instance();
    dbg.WriteLine(std::cerr, kSourcePath, __LINE__, "data_dir: " + dataDir.toStdString());
    dbg.WriteLine(std::cerr, kSourcePath, __LINE__, "fullname:" + info.GetProductName().toStdString());
    dbg.WriteLine(std::cerr, kSourcePath, __LINE__, "appname:" + QCoreApplication::applicationName().toStdString());
    return dataDir;
}

bool Application::event(QEvent* event)
{
    // FileOpen is consumed here and never reaches QApplication. Only the newest path is kept,
    // overwriting an earlier pending one; when a main widget exists, nothing is scheduled.
    if (event->type() == QEvent::FileOpen) {
        pendingFilePath = static_cast<QFileOpenEvent*>(event)->file();
        if (!mainWidget)
            openFileTimer.start(0);  // restarts the one pending attempt
        return true;
    }
    return QApplication::event(event);
}

void Application::OpenFile()
{
    // While there is no main widget, try again after a pause that lets the event loop
    // sleep; a later request restarts the same timer, so only one attempt is pending.
    if (!mainWidget)
        openFileTimer.start(kOpenFileRetryMs);
}

void Application::OnStateChanged(Qt::ApplicationState) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        // Runs before the block check, so the first movement is recorded even while input is
        // blocked. A blocked event returns false and never reaches its receiver.
        RecordFirstInput(event);
        if (IsInputBlocked(event))
            return false;
        if (event->type() == QEvent::ToolTip)
            return DeliverToolTip(receiver, event);
        // Leave hides any tooltip but is still delivered normally.
        if (event->type() == QEvent::Leave)
            hideToolTip();
        return QApplication::notify(receiver, event);
    } catch (const critical_error& e) {
        // The integer becomes the line number shown with the debug record.
        FailOnException("app notify exc1:", 387, e, receiver, event);
    } catch (const std::exception& e) {
        FailOnException("app notify exc2:", 396, e, receiver, event);
    }
}

void Application::RecordFirstInput(QEvent* event)
{
    const bool mouseMove = event->type() == QEvent::MouseMove;
    // Only the first MouseMove or TabletMove is recorded, and a nonzero eventTime marks it as
    // done. If that event's timestamp is 0, a later move overwrites the record.
    if (firstInput->eventTime != 0 || !(mouseMove || event->type() == QEvent::TabletMove))
        return;
    firstInput->eventTime = std::uint32_t(static_cast<QInputEvent*>(event)->timestamp());
    firstInput->clockTime = systemClockNanoseconds();
    firstInput->device = mouseMove ? Mouse::Timestamp::MOUSE : Mouse::Timestamp::TABLET;
    // Elapsed seconds with three decimals, so 1.23456 s gives "app_start_time=1.235 s
    // device:mouse".
    const QString record = QString("app_start_time=%1 s device:%2")
                               .arg(double(Dbg::Instance().ElapsedSeconds()), 0, 'f', 3)
                               .arg(mouseMove ? "mouse" : "tablet");
    AppLoggerRegistry::Instance().Log(int(LogCategory::MAIN), record);
}

bool Application::DeliverToolTip(QObject* receiver, QEvent* event)
{
    // Read on every tooltip event, so a change to the setting applies at the next hover; a missing
    // key counts as true.
    Settings settings;
    settings.beginGroup("general");
    const bool showToolTips = settings.value("tooltips_show", true).toBool();
    // When tooltips are off, the event is ignored yet reported as handled, so nothing is shown.
    if (!showToolTips) {
        event->ignore();
        return true;
    }
    QWidget* widget = qobject_cast<QWidget*>(receiver);
    if (widget && !widget->toolTip().isEmpty()) {
        const QPoint position = static_cast<QHelpEvent*>(event)->pos();
        // Passing the widget's rectangle as the area makes Qt hide the tooltip once the cursor
        // leaves it.
        QToolTip::showText(widget->mapToGlobal(position), widget->toolTip(), widget, widget->rect());
        return true;
    }
    // For a receiver without tooltip text, any visible tooltip is hidden and the event goes on to
    // normal delivery.
    hideToolTip();
    event->ignore();
    return QApplication::notify(receiver, event);
}

void Application::FailOnException(const char* tracePrefix, int line, const std::exception& e,
                                  QObject* receiver, QEvent* event)
{
    // The exception is logged with its prefix first, then the message with the event and receiver
    // goes to the debug output, and only then is it handed to FatalError, so both records exist
    // before the fatal step.
    AppLoggerRegistry::Instance().Log(int(LogCategory::MAIN), std::string(tracePrefix) + e.what());
    const QString message = exceptionMessage(e);

    QString text;
    QDebug(&text).noquote().nospace() << "ERROR: " << message << " event:" << event << " receiver:" << receiver;
    QMessageLogger logger(kSourcePath, line, nullptr, "default");
    Dbg::Instance().WriteDebugLine(logger.info(), kSourcePath, line, text);

    exceptionHandler.FatalError(message);
}
