#pragma once

// Numeric fields whose value changes by dragging on the text (see SpinboxLineEdit):
// Spinbox for integers, DoubleSpinbox for floating-point numbers.
//
//     auto* angle = new Spinbox(parent, SpinboxDragMode::WRAP);
//     setSpinboxRange(angle, 0, 360, 90, 1);
//
// Drag modes: SpinboxDragMode::STEPS adds the dragged steps, MULTIPLY multiplies the
// value by the multiplier (1.1) per step, WRAP steps around the range. In wrap mode the
// arrow keys and page keys wrap too. Spinbox can also paint its value as a bar behind the
// text, coloured for the current interface theme.

#include "guithemesmanager.h"
#include "spinboxlineedit.h"

#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QString>
#include <QVariant>

class QDoubleValidator;
class QIntValidator;

class Spinbox : public QSpinBox
{
    Q_OBJECT
public:
    Spinbox(QWidget* parent, int dragMode);
    ~Spinbox() override;

    // Sets a dynamic property and re-polishes, so that style rules testing it apply.
    void SetStyleProperty(const char* name, const QVariant& value);
    void SetFixedSizePolicy();
    void SetExpandingSizePolicy();
    bool IsSpecialValueShown() const;
    void EmitMousePressed();
    void SetAlwaysEditable(bool on);
    // Adds the value bar's rules to the widget's style sheet, or removes them when the bar
    // is off; other rules of the style sheet stay.
    void UpdateStyleSheet();
    void SetValueBarVisible(bool visible);
    bool IsValueBarVisible() const { return valueBarVisible; }
    // The value brought into the range by whole turns of (maximum - minimum): in 0 to 360,
    // 361 gives 1, -1 gives 359 and 360 gives 0. The result always lies in the range.
    int WrapValue(int value) const;

    int DragMode() const { return dragMode; }
    double Multiplier() const { return multiplier; }
    void SetMultiplier(double factor) { multiplier = factor; }
    // With always-step on, both step directions stay enabled at the ends of the range.
    void SetAlwaysStep(bool on) { alwaysStep = on; }

    // The bar's rules for a bar that ends at `fraction` of the width, in the theme's colours.
    static QString ValueBarStyleSheet(float fraction, GUIThemesManager::Theme theme);

    // A step by a pointer drag in the plain drag mode.
    virtual void StepByPointer(int steps);

    void stepBy(int steps) override;

signals:
    void MousePress(QMouseEvent* event);
    void MouseMove(QMouseEvent* event);
    void MouseRelease(QMouseEvent* event);
    void MousePressed();
    void KeyPressed(int key);
    void FocusedIn();
    void FocusedOut();
    void StepBy(Spinbox* pSpinbox, int steps);

public slots:
    // Sets the value and refreshes the value bar.
    void setValue(int value);
    void OnValueChanged(int val);
    void OnThemeChanged(GUIThemesManager::Theme theme);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QValidator::State validate(QString& text, int& pos) const override;
    StepEnabled stepEnabled() const override;
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;

private:
    int dragMode;
    QIntValidator* validator;
    bool alwaysStep = false;
    double multiplier = 1.1;
    bool valueBarVisible = false;
    // The value bar's rules as last added to the style sheet.
    QString valueBarStyle;
    SpinboxLineEdit<Spinbox>* edit = nullptr;
};

class DoubleSpinbox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    DoubleSpinbox(QWidget* parent, int dragMode);
    ~DoubleSpinbox() override;

    void SetStyleProperty(const char* name, const QVariant& value);
    void SetFixedSizePolicy();
    void SetExpandingSizePolicy();
    bool IsSpecialValueShown() const;
    void EmitMousePressed();
    void SetAlwaysEditable(bool on);
    // The value brought into the range by whole turns of (maximum - minimum); the result
    // always lies in the range.
    double WrapValue(double value) const;

    int DragMode() const { return dragMode; }
    double Multiplier() const { return multiplier; }
    void SetMultiplier(double factor) { multiplier = factor; }
    void SetAlwaysStep(bool on) { alwaysStep = on; }

    void stepBy(int steps) override;

signals:
    void MousePress(QMouseEvent* event);
    void MouseMove(QMouseEvent* event);
    void MouseRelease(QMouseEvent* event);
    void MousePressed();
    void KeyPressed(int key);
    void FocusedIn();
    void FocusedOut();
    void StepBy(DoubleSpinbox* pSpinbox, int steps);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QValidator::State validate(QString& text, int& pos) const override;
    StepEnabled stepEnabled() const override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;

private:
    int dragMode;
    QDoubleValidator* validator;
    bool alwaysStep = false;
    double multiplier = 1.1;
    SpinboxLineEdit<DoubleSpinbox>* edit = nullptr;
};
