/*
 * Answers questions about Qt objects by walking their parent chains, and about the calling thread.
 */
#include "objectutils.h"

#include <QCoreApplication>
#include <QDebug>
#include <QObject>
#include <QStringList>
#include <QThread>

bool isMainThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

bool isAncestorOf(const QObject* object, const QObject* other)
{
    if (!object || !other)
        return false;
    // The walk starts at the parent, so other equal to object does not count.
    for (const QObject* parent = object->parent(); parent; parent = parent->parent()) {
        if (parent == other)
            return true;
    }
    return false;
}

QString objectAncestry(const QObject* object)
{
    QStringList chain;
    for (const QObject* link = object; link; link = link->parent()) {
        QString text;
        // QDebug writes into text; nospace drops the blanks it would add.
        QDebug(&text).nospace() << link;
        chain << text;
    }
    return chain.join(" <- ");
}
