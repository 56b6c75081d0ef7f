#pragma once
// Reaching a window's controls as a user's tools do: by the names they are given.

#include <QObject>
#include <QString>
#include <QTimer>

// A control of a window, found by its name.
template <class T = QObject>
T* named(const QObject& window, const char* name)
{
    return window.findChild<T*>(QString::fromLatin1(name));
}

// A timer's period ends now, as if the event loop had waited for it.
inline void fire(QTimer* timer) { QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection); }
