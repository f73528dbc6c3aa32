#pragma once

// Small objects that turn a Qt signal into a call of a stored function:
//
//     auto* helper = new LambdaConnectorHelperInt(button, [](int value) { ... });
//     QObject::connect(box, SIGNAL(valueChanged(int)), helper, SLOT(trigger(int)));
//
// Calling `trigger` with no function set raises std::bad_function_call.

#include <QObject>
#include <QString>

#include <functional>

class LambdaConnectorHelper : public QObject
{
    Q_OBJECT
public:
    LambdaConnectorHelper(QObject* parent, std::function<void()> function, const QString& text = QString());

public slots:
    void trigger();

private:
    QString text;
    std::function<void()> function;
};

class LambdaConnectorHelperInt : public QObject
{
    Q_OBJECT
public:
    LambdaConnectorHelperInt(QObject* parent, std::function<void(int)> function,
                             const QString& text = QString());

public slots:
    void trigger(int value);

private:
    QString text;
    std::function<void(int)> function;
};

class LambdaConnectorHelperBool : public QObject
{
    Q_OBJECT
public:
    LambdaConnectorHelperBool(QObject* parent, std::function<void(bool)> function,
                              const QString& text = QString());

public slots:
    void trigger(bool value);

private:
    QString text;
    std::function<void(bool)> function;
};

class LambdaConnectorHelperDouble : public QObject
{
    Q_OBJECT
public:
    LambdaConnectorHelperDouble(QObject* parent, std::function<void(double)> function,
                                const QString& text = QString());

public slots:
    void trigger(double value);

private:
    QString text;
    std::function<void(double)> function;
};
