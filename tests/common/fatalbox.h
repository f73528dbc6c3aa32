#pragma once

// For tests that end in the fatal-error box: reacts to the box once it shows.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <iostream>

// Calls `react` with the box once a modal message box shows; by default it writes
// "box: <title> | <text>" on the standard error stream and presses OK.
inline void whenTheBoxShows(std::function<void(QMessageBox*)> react = nullptr)
{
    if (!react) {
        react = [](QMessageBox* box) {
            std::cerr << "box: " << box->windowTitle().toStdString() << " | " << box->text().toStdString()
                      << std::endl;
            box->done(QMessageBox::Ok);
        };
    }
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, react] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            timer->stop();
            react(box);
        }
    });
    timer->start();
}
