#pragma once

// The text field of the common library's spin boxes. Outside edit mode the field is
// read-only and a pointer drag on it changes the value in steps (plain, multiplied or
// wrapping, as the owner's drag mode says); a click without drag, Tab focus or a step by
// keys, arrows or wheel switches it to text editing.

#include "pointersensitivity.h"

#include <QCursor>
#include <QLineEdit>

class QFocusEvent;
class QMouseEvent;
class QTabletEvent;

// How a drag on a spin box changes its value, fixed at construction.
namespace SpinboxDragMode {
enum { STEPS = 0, MULTIPLY = 1, WRAP = 2 };
}

// Owner is Spinbox or DoubleSpinbox; the line edit is the owner's child.
template <typename Owner>
class SpinboxLineEdit : public QLineEdit
{
public:
    explicit SpinboxLineEdit(Owner* owner);

    void OnMousePress(QMouseEvent* event);
    void OnMouseMove(QMouseEvent* event);
    void OnMouseRelease(QMouseEvent* event);

    void EnterEditMode();
    void LeaveEditMode();
    void SetAlwaysEditable(bool on);
    bool IsEditing() const { return editing; }
    bool IsTracking() const { return tracking; }

    // The drag steppers of the three drag modes.
    void StepThroughOwner();
    void StepMultiplied();
    void StepWrapped();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;

private:
    // Events of another source than the press that started the gesture are ignored.
    bool IsFromOtherSource(const QMouseEvent* event) const;
    void ShowSavedCursor();

    Owner* owner;
    bool editing = false;
    bool alwaysEditable = false;
    bool tracking = false;
    bool cursorHidden = false;
    bool mayEdit = true;
    bool hasPressSource = false;
    Qt::MouseEventSource pressSource = Qt::MouseEventNotSynthesized;
    PointerSensitivity sensitivity;
    QCursor savedCursor{Qt::ArrowCursor};
};

class Spinbox;
class DoubleSpinbox;
extern template class SpinboxLineEdit<Spinbox>;
extern template class SpinboxLineEdit<DoubleSpinbox>;
