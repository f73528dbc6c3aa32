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
