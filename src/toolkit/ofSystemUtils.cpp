// The toolkit's only use of Qt Widgets, kept in this one file. The program runs inside a Qt
// application (the projects-folder dialog and the common Qt library need one), so its alerts
// are Qt message boxes: they look like the program's other dialogs and need no second widget
// library. Without a Qt application there is nothing to show the box on, and it is skipped.

#include "ofSystemUtils.h"

#include <QApplication>
#include <QMessageBox>

void ofSystemAlertDialog(const std::string& text)
{
    if (!QApplication::instance())
        return;
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("alert"), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.exec();
}
