/*
 * A QMutex of the chosen recursion mode that also stores a name.
 */
#include "qmutexlog.h"

QMutexLog::QMutexLog(const QString& name, QMutex::RecursionMode mode) : QMutex(mode), name(name) {}
