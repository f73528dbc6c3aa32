#pragma once

// Questions about Qt objects and threads.

#include <QString>

class QObject;

// Whether the calling thread is the thread of the Qt application object (false while there
// is none). Safe to call from any thread.
bool isMainThread();

// Whether other is object's parent, or the parent's parent, and so on. An object is not
// its own ancestor.
bool isAncestorOf(const QObject* object, const QObject* other);

// The object and then each of its parents, each as Qt's debug stream writes an object
// pointer, joined by " <- "; empty for a null object.
QString objectAncestry(const QObject* object);
