#pragma once

// Small numeric helpers: clamping, range mapping, random numbers and curve points.

// The value limited to [min, max] (the bounds may come in either order).
float ofClamp(float value, float min, float max);

// The value's position in [inputMin, inputMax] carried over to [outputMin, outputMax];
// with clamp the result stays inside the output range. An empty input range gives outputMin.
float ofMap(float value, float inputMin, float inputMax, float outputMin, float outputMax,
            bool clamp = false);

// Uniform random numbers: in [0, max), in [min, max), and in [-1, 1].
float ofRandom(float max);
float ofRandom(float min, float max);
float ofRandomf();

// The Catmull-Rom point between b and c at t in [0, 1], with a and d the neighbours:
// ((2b) + (c - a)t + (2a - 5b + 4c - d)t^2 + (3b - a - 3c + d)t^3) / 2.
// T is a float or a vector type with + - and * by a float.
template <class T>
T ofCurvePoint(const T& a, const T& b, const T& c, const T& d, float t)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (b * 2.0f + (c - a) * t + (a * 2.0f - b * 5.0f + c * 4.0f - d) * t2 +
            (b * 3.0f - a - c * 3.0f + d) * t3) *
           0.5f;
}

// The cubic Bezier point at t in [0, 1] from a to d with the control points b and c.
template <class T>
T ofBezierPoint(const T& a, const T& b, const T& c, const T& d, float t)
{
    const float u = 1.0f - t;
    return a * (u * u * u) + b * (3.0f * u * u * t) + c * (3.0f * u * t * t) + d * (t * t * t);
}
