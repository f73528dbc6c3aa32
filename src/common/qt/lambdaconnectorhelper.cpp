/*
 * Each helper keeps a function and a text given at construction. When its trigger slot is called,
 * it calls that function with the slot's value (none, int, bool or double). The QObject parent
 * owns the helper, so the helper is deleted with it; the text is stored but not read here.
 */
#include "lambdaconnectorhelper.h"

LambdaConnectorHelper::LambdaConnectorHelper(QObject* parent, std::function<void()> function,
                                             const QString& text)
    : QObject(parent), text(text), function(std::move(function))
{
}

void LambdaConnectorHelper::trigger() { function(); }

LambdaConnectorHelperInt::LambdaConnectorHelperInt(QObject* parent, std::function<void(int)> function,
                                                   const QString& text)
    : QObject(parent), text(text), function(std::move(function))
{
}

void LambdaConnectorHelperInt::trigger(int value) { function(value); }

LambdaConnectorHelperBool::LambdaConnectorHelperBool(QObject* parent, std::function<void(bool)> function,
                                                     const QString& text)
    : QObject(parent), text(text), function(std::move(function))
{
}

void LambdaConnectorHelperBool::trigger(bool value) { function(value); }

LambdaConnectorHelperDouble::LambdaConnectorHelperDouble(QObject* parent,
                                                         std::function<void(double)> function,
                                                         const QString& text)
    : QObject(parent), text(text), function(std::move(function))
{
}

void LambdaConnectorHelperDouble::trigger(double value) { function(value); }
