#pragma once

// Turns a pointer drag into whole value steps, for drag-to-change editing.
//
// The drag must first leave a small dead zone around its start; the first movement
// beyond it fixes the axis and sense of the drag (left, right, up or down). From then on
// the movement along that axis, smoothed over the last two samples, is gathered as a
// signed distance in pixels (positive: right or up). The distance of one step is a user
// preference, separate for mouse and tablet pen, scaled with the interface DPI.
//
//     sensitivity.Begin(x, y);
//     sensitivity.Move(x, y);                        // for every pointer movement
//     if (auto steps = sensitivity.TakeSteps(true))
//         value += *steps;
//     sensitivity.End(x, y);

#include <QObject>
#include <QPoint>

#include <optional>

class PointerSensitivity : public QObject
{
    Q_OBJECT
public:
    enum Direction { NONE = 0, LEFT = 1, RIGHT = 2, UP = 3, DOWN = 4 };

    PointerSensitivity() = default;

    void Begin(int x, int y);
    void Move(int x, int y);
    void End(int x, int y);
    // Like End, but a tablet drag stays flagged.
    void Reset();

    // The drag distance of one step in pixels, from the settings, at least 1.
    int PixelsPerStep() const;
    // The whole steps in the gathered distance; none before the dead zone is left or
    // when there is no whole step. `consume` keeps only the remainder.
    std::optional<int> TakeSteps(bool consume);
    // The gathered distance in steps; `reset` clears it and answers 0.
    std::optional<double> StepFraction(bool reset);

    // True once the drag has left the dead zone.
    bool IsActive() const { return active; }
    // The start point, later the point where the drag left the dead zone.
    QPoint AnchorPoint() const { return anchor; }
    // An owner that cannot put the pointer back moves the anchor to the pointer instead.
    void SetAnchorPoint(QPoint point) { anchor = point; }
    bool IsTablet() const { return tablet; }
    // The owner flags a drag that comes from a tablet pen.
    void SetTablet(bool fromTablet) { tablet = fromTablet; }
    int CurrentDirection() const { return direction; }
    int Accumulated() const { return accumulated; }

private:
    void Record(int dx, int dy);
    // The average of the recorded movements, each axis truncated toward zero; (0, 0)
    // when none is recorded.
    QPoint AverageMovement() const;
    void ClearRecord();

    int accumulated = 0;
    int direction = NONE;
    bool tablet = false;
    bool active = false;
    QPoint anchor;
    QPoint recent[2];
    int recentCount = 0;
    int recentNext = 0;
};
