/*
 * Integer and floating-point spin boxes whose text field is a SpinboxLineEdit, with wrapping,
 * validation and text conversion that ignore prefix and suffix. The helpers in the anonymous
 * namespace are templates or take base-class pointers, so both classes share them through one-line
 * members. Each override first runs the Qt base behaviour and then emits a signal such as
 * MousePress, MouseMove, MouseRelease or StepBy; the line edit connects to these to drive dragging
 * and edit mode. Spinbox also keeps its value bar in its style sheet, rebuilding the bar's rules
 * on every setValue, on value changes while the bar is shown, and on theme changes.
 */
#include "spinbox.h"

#include "qtutils.h"

#include <QColor>
#include <QKeyEvent>
#include <QStyle>
#include <QValidator>

#include <cfloat>
#include <climits>
#include <cmath>

// Helpers shared by the two spin boxes --------------------------------------------------

namespace {

// Unpolishing and polishing again makes style-sheet selectors on the changed dynamic property take
// effect at once.
void setStyleProperty(QWidget* widget, const char* name, const QVariant& value)
{
    widget->setProperty(name, value);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void setFixedSizePolicy(QWidget* widget)
{
    setStyleProperty(widget, "horizontalPolicy", "fixed");
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void setExpandingSizePolicy(QWidget* widget)
{
    setStyleProperty(widget, "horizontalPolicy", "minimum_expanding");
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// An empty special value text never counts as shown, even when the field's text is empty too.
bool isSpecialValueShown(const QAbstractSpinBox* box)
{
    return !box->specialValueText().isEmpty() && box->text() == box->specialValueText();
}

// The validator judges the text without prefix and suffix, which are put back after.
template <typename Box>
QValidator::State validateWithAffixes(const Box* box, const QValidator* validator, QString& text, int& pos)
{
    // The cursor position is shifted along with the stripped text, and the prefix length is added
    // back afterwards, so the caller's cursor stays on the same character.
    stripPrefixSuffix(box->prefix(), box->suffix(), text, &pos);
    const QValidator::State state = validator->validate(text, pos);
    text = box->prefix() + text + box->suffix();
    pos += box->prefix().size();
    return state;
}

template <typename Box>
QString strippedText(const Box* box, QString text)
{
    stripPrefixSuffix(box->prefix(), box->suffix(), text, nullptr);
    return text;
}

// In wrap mode the arrow and page keys step through the box's own stepBy, which wraps.
// True when the key was handled so.
template <typename Box>
bool stepByWrapKey(Box* box, QKeyEvent* event)
{
    // Outside wrap mode the keys go to the Qt base handler, which steps and clamps or wraps in its
    // own way.
    if (box->DragMode() != SpinboxDragMode::WRAP)
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
        box->stepBy(1);
        break;
    case Qt::Key_Down:
        box->stepBy(-1);
        break;
    case Qt::Key_PageUp:
        box->stepBy(10);
        break;
    case Qt::Key_PageDown:
        box->stepBy(-10);
        break;
    default:
        return false;
    }
    event->accept();
    return true;
}

// Both Return and the keypad Enter count.
bool isEnterKey(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The inverse of a colour as "#rrggbb", alpha kept.
QString invertedColorName(const char* name)
{
    const QColor color(name);
    return QColor(255 - color.red(), 255 - color.green(), 255 - color.blue(), color.alpha()).name();
}

} // namespace

// Spinbox --------------------------------------------------------------------------------

Spinbox::Spinbox(QWidget* parent, int mode)
    : QSpinBox(parent), dragMode(mode), validator(new QIntValidator(INT_MIN, INT_MAX, this))
{
    SetFixedSizePolicy();
    edit = new SpinboxLineEdit<Spinbox>(this);
    setLineEdit(edit);
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(this, SIGNAL(valueChanged(int)), this, SLOT(OnValueChanged(int)));
    connect(&GUIThemesManager::Instance(), SIGNAL(ThemeChanged(GUIThemesManager::Theme)), this,
            SLOT(OnThemeChanged(GUIThemesManager::Theme)));
}

Spinbox::~Spinbox() = default;

void Spinbox::SetStyleProperty(const char* name, const QVariant& value) { setStyleProperty(this, name, value); }
void Spinbox::SetFixedSizePolicy() { setFixedSizePolicy(this); }
void Spinbox::SetExpandingSizePolicy() { setExpandingSizePolicy(this); }
bool Spinbox::IsSpecialValueShown() const { return isSpecialValueShown(this); }
void Spinbox::EmitMousePressed() { emit MousePressed(); }
void Spinbox::SetAlwaysEditable(bool on) { edit->SetAlwaysEditable(on); }

QString Spinbox::ValueBarStyleSheet(float fraction, GUIThemesManager::Theme theme)
{
    static const char* const templateText =
        "Spinbox { background-color: QLinearGradient(x1:0,y1:0, x2:1,y2:0, stop: 0 %3, stop: %1 %3, "
        "stop: %2 %4, stop: 1 %4); }"
        "Spinbox:disabled { background-color: QLinearGradient(x1:0,y1:0, x2:1,y2:0, stop: 0 %3, "
        "stop: %1 %3, stop: %2 %5, stop: 1 %5); }"
        "Spinbox:hover { background-color: QLinearGradient(x1:0,y1:0, x2:1,y2:0, stop: 0 %3, "
        "stop: %1 %3, stop: %2 %6, stop: 1 %6); }"
        "Spinbox:focus { background-color: QLinearGradient(x1:0,y1:0, x2:1,y2:0, stop: 0 %3, "
        "stop: %1 %3, stop: %2 %7, stop: 1 %7); }";
    // Normal, disabled, hover and focus backgrounds of the dark theme; the light theme
    // inverts them.
    static const char* const backgrounds[] = {"#252525", "#303030", "#363636", "#464646"};
    // Each arg() call fills the lowest placeholder left, so %1 and %2 are the two stops around the
    // bar's edge, %3 is the bar colour, and the loop fills %4 to %7 with the normal, disabled,
    // hover and focus backgrounds in that order. With fraction 0.5 the stops are 0.499 and 0.501,
    // which gives a sharp edge at the middle.
    QString text = QString::fromLatin1(templateText).arg(double(fraction) - 0.001).arg(double(fraction) + 0.001);
    text = text.arg(QStringLiteral("#2b77b0"));
    for (const char* background : backgrounds)
        text = text.arg(theme == GUIThemesManager::LIGHT ? invertedColorName(background) : QString(background));
    return text;
}

void Spinbox::UpdateStyleSheet()
{
    QString newBarStyle;
    if (valueBarVisible) {
        // An empty range shows an empty bar.
        float fraction = 0.0f;
        // Example: range 0 to 200 with value 50 gives 0.25. The clamp keeps special values outside
        // the range from overrunning the gradient stops.
        if (maximum() != minimum())
            fraction = float(double(value()) - minimum()) / float(double(maximum()) - minimum());
        fraction = std::clamp(fraction, 0.0f, 1.0f);
        newBarStyle = ValueBarStyleSheet(fraction, GUIThemesManager::Instance().GetTheme());
    }
    // Only the bar's own rules are replaced; rules set by others stay.
    QString sheet = styleSheet();
    // An empty old rule text is not searched for, because lastIndexOf of an empty string would
    // match at the end. If other code has changed the sheet so that the old rules are no longer
    // found, nothing is removed and the new rules are still appended.
    const int oldAt = valueBarStyle.isEmpty() ? -1 : sheet.lastIndexOf(valueBarStyle);
    if (oldAt >= 0)
        sheet.remove(oldAt, valueBarStyle.size());
    valueBarStyle = newBarStyle;
    setStyleSheet(sheet + newBarStyle);
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void Spinbox::SetValueBarVisible(bool visible)
{
    if (visible == valueBarVisible)
        return;
    valueBarVisible = visible;
    UpdateStyleSheet();
}

// The first formula handles ranges that hold 0; the second branch catches whatever it leaves
// outside the range.
int Spinbox::WrapValue(int v) const
{
    const qint64 low = minimum();
    const qint64 high = maximum();
    if (high == low)
        return int(high);
    const qint64 period = high - low;
    // Example for 0 to 360: v = -1 gives r = -1, which is below low, so the result is 360 - 1 - 0
    // = 359.
    const qint64 r = v % period;  // the sign of v
    const qint64 wrapped = r > high ? r + low - high : (r >= low ? r : high + r - low);
    if (wrapped >= low && wrapped <= high)
        return int(wrapped);
    // A range that does not hold 0 can leave the remainder outside; whole turns from the
    // minimum always land inside.
    qint64 offset = (qint64(v) - low) % period;
    if (offset < 0)
        offset += period;
    return int(low + offset);
}

void Spinbox::StepByPointer(int steps) { stepBy(steps); }

void Spinbox::stepBy(int steps)
{
    // The signal goes out before any check, so the line edit hears about every step, including one
    // that is dropped because the special value is shown.
    emit StepBy(this, steps);
    if (IsSpecialValueShown())
        return;
    if (dragMode == SpinboxDragMode::WRAP) {
        // 64-bit arithmetic keeps value plus steps times step size from overflowing. Example for 0
        // to 360 with step 10: 355 plus one step gives 365, which wraps to 5.
        const qint64 next = qint64(value()) + qint64(steps) * singleStep();
        if (next < minimum() || next > maximum()) {
            // The clamp to the int range is needed only so the narrowing to int is exact;
            // WrapValue then brings the value into the box's range.
            qint64 bounded = std::clamp<qint64>(next, INT_MIN, INT_MAX);
            setValue(WrapValue(int(bounded)));
            return;
        }
    }
    // Steps that stay inside the range, and every step outside wrap mode, use the Qt base
    // stepping.
    QSpinBox::stepBy(steps);
}

void Spinbox::setValue(int newValue)
{
    QSpinBox::setValue(newValue);
    // The style sheet is rebuilt even when the bar is hidden; with the bar off this only removes
    // old bar rules.
    UpdateStyleSheet();
}

void Spinbox::OnValueChanged(int)
{
    if (valueBarVisible)
        UpdateStyleSheet();
}

void Spinbox::OnThemeChanged(GUIThemesManager::Theme) { UpdateStyleSheet(); }

bool Spinbox::event(QEvent* event)
{
    if (!isEnterKey(event))
        return QSpinBox::event(event);
    // The base class handles Enter first, so typed text is committed; then the focus is dropped
    // and the event counts as handled.
    QSpinBox::event(event);
    clearFocus();
    event->accept();
    return true;
}

void Spinbox::mousePressEvent(QMouseEvent* event)
{
    QSpinBox::mousePressEvent(event);
    emit MousePress(event);
}

void Spinbox::mouseReleaseEvent(QMouseEvent* event)
{
    QSpinBox::mouseReleaseEvent(event);
    emit MouseRelease(event);
}

void Spinbox::mouseMoveEvent(QMouseEvent* event)
{
    QSpinBox::mouseMoveEvent(event);
    emit MouseMove(event);
}

void Spinbox::keyPressEvent(QKeyEvent* event)
{
    if (!stepByWrapKey(this, event))
        QSpinBox::keyPressEvent(event);
    // KeyPressed is emitted for every key, whether or not wrap mode handled it.
    emit KeyPressed(event->key());
}

void Spinbox::focusInEvent(QFocusEvent* event)
{
    QSpinBox::focusInEvent(event);
    emit FocusedIn();
}

void Spinbox::focusOutEvent(QFocusEvent* event)
{
    QSpinBox::focusOutEvent(event);
    emit FocusedOut();
}

QValidator::State Spinbox::validate(QString& text, int& pos) const
{
    // The validator allows the whole int range, so typed text is not checked against the box's
    // range; valueFromText clamps or wraps it instead.
    return validateWithAffixes(this, validator, text, pos);
}

QAbstractSpinBox::StepEnabled Spinbox::stepEnabled() const
{
    return alwaysStep ? (StepUpEnabled | StepDownEnabled) : QSpinBox::stepEnabled();
}

int Spinbox::valueFromText(const QString& text) const
{
    bool ok = false;
    // Text that does not parse becomes 0, which is then wrapped or clamped like any other number.
    int number = strippedText(this, text).toInt(&ok, 10);
    if (!ok)
        number = 0;
    if (dragMode == SpinboxDragMode::WRAP)
        return WrapValue(number);
    return std::clamp(number, minimum(), maximum());
}

QString Spinbox::textFromValue(int v) const
{
    // For a value outside the range, such as one set while the special value is shown, the text in
    // the field is kept without its prefix and suffix instead of printing the number.
    if (v >= minimum() && v <= maximum())
        return QString::number(v);
    return strippedText(this, lineEdit()->text());
}

// DoubleSpinbox --------------------------------------------------------------------------

DoubleSpinbox::DoubleSpinbox(QWidget* parent, int mode) : QDoubleSpinBox(parent), dragMode(mode)
{
    // The validator's decimals are only a starting value here; validate() copies decimals() again
    // on every call because they may change after construction. StandardNotation rejects exponent
    // forms such as 1e3.
    validator = new QDoubleValidator(-DBL_MAX, DBL_MAX, decimals(), this);
    SetFixedSizePolicy();
    edit = new SpinboxLineEdit<DoubleSpinbox>(this);
    setLineEdit(edit);
    setContextMenuPolicy(Qt::PreventContextMenu);
    validator->setNotation(QDoubleValidator::StandardNotation);
}

DoubleSpinbox::~DoubleSpinbox() = default;

void DoubleSpinbox::SetStyleProperty(const char* name, const QVariant& value) { setStyleProperty(this, name, value); }
void DoubleSpinbox::SetFixedSizePolicy() { setFixedSizePolicy(this); }
void DoubleSpinbox::SetExpandingSizePolicy() { setExpandingSizePolicy(this); }
bool DoubleSpinbox::IsSpecialValueShown() const { return isSpecialValueShown(this); }
void DoubleSpinbox::EmitMousePressed() { emit MousePressed(); }
void DoubleSpinbox::SetAlwaysEditable(bool on) { edit->SetAlwaysEditable(on); }

double DoubleSpinbox::WrapValue(double v) const
{
    const double low = minimum();
    const double high = maximum();
    if (high == low)
        return high;
    // Infinite and NaN input would make fmod meaningless, so it maps to the minimum.
    if (!std::isfinite(v))
        return low;
    const double period = high - low;
    const double r = std::fmod(v, period);
    const double wrapped = r > high ? r - high + low : (v < low ? high - (low - r) : r);
    if (wrapped >= low && wrapped <= high)
        return wrapped;
    // A range above 0 can leave the remainder below the minimum (10 to 20: 25 would give
    // 5); whole turns from the minimum always land inside.
    double offset = std::fmod(v - low, period);
    if (offset < 0.0)
        offset += period;
    // The clamp guards against rounding in low + offset landing just past either end.
    return std::clamp(low + offset, low, high);
}

void DoubleSpinbox::stepBy(int steps)
{
    emit StepBy(this, steps);
    if (IsSpecialValueShown())
        return;
    if (dragMode == SpinboxDragMode::WRAP) {
        // Unlike the int box, no overflow guard is needed in double arithmetic.
        const double next = value() + steps * singleStep();
        if (next < minimum() || next > maximum()) {
            setValue(WrapValue(next));
            return;
        }
    }
    QDoubleSpinBox::stepBy(steps);
}

bool DoubleSpinbox::event(QEvent* event)
{
    if (!isEnterKey(event))
        return QDoubleSpinBox::event(event);
    QDoubleSpinBox::event(event);
    clearFocus();
    event->accept();
    return true;
}

void DoubleSpinbox::mousePressEvent(QMouseEvent* event)
{
    QDoubleSpinBox::mousePressEvent(event);
    emit MousePress(event);
}

void DoubleSpinbox::mouseReleaseEvent(QMouseEvent* event)
{
    QDoubleSpinBox::mouseReleaseEvent(event);
    emit MouseRelease(event);
}

void DoubleSpinbox::mouseMoveEvent(QMouseEvent* event)
{
    QDoubleSpinBox::mouseMoveEvent(event);
    emit MouseMove(event);
}

void DoubleSpinbox::keyPressEvent(QKeyEvent* event)
{
    if (!stepByWrapKey(this, event))
        QDoubleSpinBox::keyPressEvent(event);
    emit KeyPressed(event->key());
}

void DoubleSpinbox::focusInEvent(QFocusEvent* event)
{
    QDoubleSpinBox::focusInEvent(event);
    emit FocusedIn();
}

void DoubleSpinbox::focusOutEvent(QFocusEvent* event)
{
    QDoubleSpinBox::focusOutEvent(event);
    emit FocusedOut();
}

QValidator::State DoubleSpinbox::validate(QString& text, int& pos) const
{
    // The decimal count is read again here so the validator follows later setDecimals calls.
    validator->setDecimals(decimals());
    return validateWithAffixes(this, validator, text, pos);
}

QAbstractSpinBox::StepEnabled DoubleSpinbox::stepEnabled() const
{
    return alwaysStep ? (StepUpEnabled | StepDownEnabled) : QDoubleSpinBox::stepEnabled();
}

double DoubleSpinbox::valueFromText(const QString& text) const
{
    // Commas are thousands separators: 12,345.5 reads as 12345.5.
    const QString digits = strippedText(this, text).remove(',');
    bool ok = false;
    double number = digits.toDouble(&ok);
    if (!ok)
        number = 0.0;
    if (dragMode == SpinboxDragMode::WRAP)
        return WrapValue(number);
    return std::clamp(number, minimum(), maximum());
}

QString DoubleSpinbox::textFromValue(double v) const
{
    // Values in range are printed with exactly decimals() digits after the point, for example 2.5
    // with 3 decimals gives 2.500.
    if (v >= minimum() && v <= maximum())
        return QString::number(v, 'f', decimals());
    return strippedText(this, lineEdit()->text());
}
