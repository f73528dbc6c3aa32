#pragma once

// The common library's Qt application class, and the standard folder locations.
//
// The folder getters are static and work without an application object (the program
// itself builds a plain QApplication and calls only them). Each returns a path with '/'
// separators and no trailing separator, as Qt gives it, and creates no folder.
//
// The application class records the first pointer movement, can swallow user input,
// shows or suppresses tooltips by the preference "tooltips_show", defers "open file"
// requests until a main widget exists, and turns an exception that escapes event
// delivery into a trace record, a debug line and the fatal-error box (exit code 1).

#include "exceptionhandler.h"

#include <QApplication>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>

class QWidget;

namespace Mouse {

// When and from which device the first pointer movement came.
struct Timestamp
{
    enum Device { MOUSE = 0, TABLET = 1 };

    std::uint32_t eventTime = 0;  // the input event's timestamp in ms; 0: nothing recorded
    std::int64_t clockTime = 0;   // system clock in ns when the record was filled
    std::int32_t device = MOUSE;
};

} // namespace Mouse

class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    static QString GetDataLocation();
    static QString GetHomeLocation();
    static QString GetTempLocation();
    static QString GetPicturesLocation();
    static QString GetDocumentsLocation();
    static QString GetDownloadLocation();
    static QString GetApplicationDirPath();
    static QString GetExecutableDirPath();

    // Pointer, key, drag, hover, tablet, touch and gesture events; not the wheel.
    static bool IsUserInputEvent(QEvent* event);
    // Whether notify swallows the event now.
    bool IsInputBlocked(QEvent* event) const;
    bool AuxFlag() const { return auxFlag; }
    // Sets the application name to the product name and returns the per-user data
    // folder, writing both to the debug lines.
    QString InitDataDirAndNames();

    bool notify(QObject* receiver, QEvent* event) override;

    // The widget that receives opened files; while it is null, a file-open request
    // stays pending.
    QWidget* mainWidget = nullptr;
    QString pendingFilePath;
    // While set, user input events are swallowed.
    bool blockUserInput = false;
    std::shared_ptr<Mouse::Timestamp> firstInput;

signals:
    void TabletEnterProximity();
    void TabletLeaveProximity();

public slots:
    // Retries later while there is no main widget.
    void OpenFile();

protected:
    bool event(QEvent* event) override;

private slots:
    void OnStateChanged(Qt::ApplicationState state);

private:
    bool DeliverToolTip(QObject* receiver, QEvent* event);
    void RecordFirstInput(QEvent* event);
    [[noreturn]] void FailOnException(const char* tracePrefix, int line, const std::exception& e,
                                      QObject* receiver, QEvent* event);

    bool auxFlag = false;
    ExceptionHandler exceptionHandler;
    // The one pending attempt to hand over an opened file.
    QTimer openFileTimer;
};

QString homeLocation();
QString tempLocation();
QString picturesLocation();
QString documentsLocation();
QString downloadLocation();
QString applicationDirPath();
QString executableDirPath();
