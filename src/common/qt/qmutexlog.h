#pragma once

// The common library's mutex: a QMutex that carries a name, so that every lock of the
// library can be told apart in a debugger or a trace.

#include <QMutex>
#include <QString>

class QMutexLog : public QMutex
{
public:
    QMutexLog(const QString& name, QMutex::RecursionMode mode);

    const QString& Name() const { return name; }

private:
    QString name;
};
