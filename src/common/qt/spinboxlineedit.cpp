/*
 * Turns pointer gestures on a spin box's text field into value changes, and switches the field
 * between read-only dragging and text editing. The field receives mouse events both through its
 * own overrides and as the owner's MousePress, MouseMove and MouseRelease signals, and both paths
 * end in the same OnMouse handlers. A gesture runs press, moves, release: the press records the
 * event source and calls Begin on the PointerSensitivity at the rounded screen position, each move
 * calls Move and then steps the owner by its drag mode, and the release calls End and resets the
 * per-gesture flags. The flags editing, tracking, mayEdit and cursorHidden carry the state between
 * these calls.
 */
#include "spinboxlineedit.h"

#include "spinbox.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QTabletEvent>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

// Screen positions in whole pixels, halves rounded up.
int roundedCoordinate(qreal value) { return int(std::floor(value + 0.5)); }
QPoint roundedScreenPos(const QMouseEvent* event)
{
    return QPoint(roundedCoordinate(event->screenPos().x()), roundedCoordinate(event->screenPos().y()));
}

} // namespace

template <typename Owner>
SpinboxLineEdit<Owner>::SpinboxLineEdit(Owner* owner) : QLineEdit(owner), owner(owner)
{
    // The field starts read-only, so the first press begins a drag rather than placing a text
    // cursor.
    LeaveEditMode();
    // Presses on the owner's frame and arrows are handled like presses on the text.
    connect(owner, &Owner::MousePress, this, [this](QMouseEvent* event) { OnMousePress(event); });
    connect(owner, &Owner::MouseMove, this, [this](QMouseEvent* event) { OnMouseMove(event); });
    connect(owner, &Owner::MouseRelease, this, [this](QMouseEvent* event) { OnMouseRelease(event); });
    // A step by keys, arrows or wheel switches to text editing, a step by dragging not.
    connect(owner, &Owner::StepBy, this, [this](Owner*, int) {
        if (!this->owner->IsSpecialValueShown() && !tracking)
            EnterEditMode();
    });
}

template <typename Owner>
void SpinboxLineEdit<Owner>::EnterEditMode()
{
    setReadOnly(false);
    setCursor(Qt::IBeamCursor);
    editing = true;
}

template <typename Owner>
void SpinboxLineEdit<Owner>::LeaveEditMode()
{
    deselect();
    setReadOnly(true);
    setCursor(Qt::ArrowCursor);
    editing = false;
}

template <typename Owner>
void SpinboxLineEdit<Owner>::SetAlwaysEditable(bool on)
{
    alwaysEditable = on;
    if (on)
        EnterEditMode();
}

template <typename Owner>
bool SpinboxLineEdit<Owner>::IsFromOtherSource(const QMouseEvent* event) const
{
    return hasPressSource && event->source() != pressSource;
}

template <typename Owner>
void SpinboxLineEdit<Owner>::ShowSavedCursor()
{
    if (!cursorHidden)
        return;
    setCursor(savedCursor);
    owner->setCursor(savedCursor);
    cursorHidden = false;
}

template <typename Owner>
void SpinboxLineEdit<Owner>::OnMousePress(QMouseEvent* event)
{
    // Until the release, presses from any source other than the one that began the gesture are
    // dropped, so a synthesized copy of a touch or pen press does not start a second gesture.
    if (IsFromOtherSource(event))
        return;
    if (!hasPressSource) {
        hasPressSource = true;
        pressSource = event->source();
    }
    // A read-only owner still records the press source but takes no part in dragging or editing.
    if (owner->isReadOnly())
        return;
    if (editing) {
        // An always-editable field behaves as a plain line edit: the press places the cursor or
        // starts a selection.
        if (alwaysEditable) {
            QLineEdit::mousePressEvent(event);
            owner->EmitMousePressed();
            return;
        }
        // A press on a field being edited ends the editing; its release drops the focus.
        LeaveEditMode();
        mayEdit = false;
    }
    // Only the left button starts a drag; other buttons reach the base handler without tracking.
    if (!editing && event->button() == Qt::LeftButton) {
        const QPoint at = roundedScreenPos(event);
        sensitivity.Begin(at.x(), at.y());
        tracking = true;
    }
    QLineEdit::mousePressEvent(event);
    owner->EmitMousePressed();
}

template <typename Owner>
void SpinboxLineEdit<Owner>::OnMouseMove(QMouseEvent* event)
{
    if (IsFromOtherSource(event) || owner->isReadOnly())
        return;
    // While editing, a move drags a text selection and the pointer is shown again in case a drag
    // had hidden it.
    if (editing) {
        setReadOnly(false);
        setCursor(Qt::IBeamCursor);
        ShowSavedCursor();
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    setReadOnly(true);
    if (!(event->buttons() & Qt::LeftButton) || !tracking) {
        setCursor(Qt::ArrowCursor);
        ShowSavedCursor();
        return;
    }

    const QPoint at = roundedScreenPos(event);
    sensitivity.Move(at.x(), at.y());
    // No step is made until the sensitivity reports the drag as active.
    if (!sensitivity.IsActive())
        return;

    // Only a real mouse pointer is hidden and put back at the anchor on each move.
    if (event->source() == Qt::MouseEventNotSynthesized) {
        if (!cursorHidden) {
            savedCursor = cursor();
            setCursor(Qt::BlankCursor);
            owner->setCursor(Qt::BlankCursor);
            cursorHidden = true;
        }
        // The pointer stays at the anchor, so every move is measured from there.
        QCursor::setPos(sensitivity.AnchorPoint());
    } else {
        // A pen or touch cannot be put back: the next move is measured from here.
        sensitivity.SetAnchorPoint(QCursor::pos());
    }

    switch (owner->DragMode()) {
    case SpinboxDragMode::MULTIPLY:
        StepMultiplied();
        break;
    case SpinboxDragMode::WRAP:
        StepWrapped();
        break;
    // STEPS and any other mode value take the plain path through the owner's stepping.
    default:
        StepThroughOwner();
        break;
    }
}

template <typename Owner>
void SpinboxLineEdit<Owner>::OnMouseRelease(QMouseEvent* event)
{
    if (owner->isReadOnly())
        return;
    if (!editing && event->button() == Qt::LeftButton) {
        ShowSavedCursor();
        // After a drag, or a press that ended editing, the release only drops the focus, so the
        // field does not switch to editing.
        if (!mayEdit || sensitivity.IsActive()) {
            owner->clearFocus();
        } else {
            // A click without drag.
            EnterEditMode();
            if (!owner->IsSpecialValueShown())
                owner->selectAll();
        }
    }
    const QPoint at = roundedScreenPos(event);
    sensitivity.End(at.x(), at.y());
    tracking = false;
    // These flags are reset on every release, even after an ignored press, so each gesture starts
    // fresh.
    mayEdit = true;
    hasPressSource = false;
    QLineEdit::mouseReleaseEvent(event);
}

template <typename Owner>
void SpinboxLineEdit<Owner>::StepThroughOwner()
{
    const std::optional<int> steps = sensitivity.TakeSteps(true);
    if (!steps)
        return;
    // A Spinbox steps through its virtual StepByPointer so subclasses can change drag steps alone;
    // a DoubleSpinbox uses stepBy directly. Either way StepBy is emitted while tracking is true,
    // so editing is not entered.
    if constexpr (std::is_same_v<Owner, Spinbox>)
        owner->StepByPointer(*steps);
    else
        owner->stepBy(*steps);
}

template <typename Owner>
void SpinboxLineEdit<Owner>::StepMultiplied()
{
    const std::optional<double> travel = sensitivity.StepFraction(false);
    if (!travel)
        return;
    const double current = owner->value();
    // Example: value 100, multiplier 1.1 and travel 2 give 121. A value of 0 stays 0 however far
    // the pointer moves.
    double next = current * std::pow(owner->Multiplier(), *travel);
    if constexpr (std::is_same_v<Owner, Spinbox>)
        next = std::trunc(next);
    // Measured against the step in force now, so that a box with small steps still moves.
    if (!(std::abs(current - next) >= owner->singleStep()))
        return;
    const double bounded = std::clamp(next, double(owner->minimum()), double(owner->maximum()));
    if constexpr (std::is_same_v<Owner, Spinbox>)
        owner->setValue(int(bounded));
    else
        owner->setValue(bounded);
    sensitivity.StepFraction(true);
}

template <typename Owner>
void SpinboxLineEdit<Owner>::StepWrapped()
{
    const std::optional<int> steps = sensitivity.TakeSteps(true);
    if (!steps)
        return;
    // With the special value shown, only the signal goes out and the value is left as it is.
    if (owner->IsSpecialValueShown()) {
        emit owner->StepBy(owner, *steps);
        return;
    }
    // A drag past one end continues at the other end.
    double next = double(owner->value()) + double(*steps) * owner->singleStep();
    // Unlike WrapValue, a step past an end jumps to the other end with no remainder: in 0 to 360
    // with step 10, one step from 355 gives 0, not 5.
    if (next > owner->maximum())
        next = owner->minimum();
    else if (next < owner->minimum())
        next = owner->maximum();
    if constexpr (std::is_same_v<Owner, Spinbox>)
        owner->setValue(int(next));
    else
        owner->setValue(next);
}

template <typename Owner>
void SpinboxLineEdit<Owner>::mousePressEvent(QMouseEvent* event)
{
    OnMousePress(event);
}

template <typename Owner>
void SpinboxLineEdit<Owner>::mouseReleaseEvent(QMouseEvent* event)
{
    OnMouseRelease(event);
}

template <typename Owner>
void SpinboxLineEdit<Owner>::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(event);
}

template <typename Owner>
void SpinboxLineEdit<Owner>::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Tab focus opens the field for typing; mouse focus leaves it read-only so that the press can
    // begin a drag.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        EnterEditMode();
    else if (event->reason() == Qt::MouseFocusReason && !alwaysEditable)
        LeaveEditMode();
}

template <typename Owner>
void SpinboxLineEdit<Owner>::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!alwaysEditable)
        LeaveEditMode();
}

template <typename Owner>
void SpinboxLineEdit<Owner>::tabletEvent(QTabletEvent* event)
{
    // The coming drag is a pen drag: its own rate, and the pointer is never moved.
    if (event->type() == QEvent::TabletPress)
        sensitivity.SetTablet(true);
    QLineEdit::tabletEvent(event);
}

// The member definitions exist only in this file, so these two owners are the only ones that can
// be used; the header declares both instantiations extern.
template class SpinboxLineEdit<Spinbox>;
template class SpinboxLineEdit<DoubleSpinbox>;
