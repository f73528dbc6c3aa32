/*
 * Three independent calculations for a stroke's dabs that share no state: each head's alpha at a
 * pointer speed, the pulsing dab size, and a point's rotated copies.
 */
#include "StrokeStyle.h"

#include <algorithm>
#include <cmath>

HeadAlphas headAlphasForSpeed(int alpha, double speed, double threshold)
{
    HeadAlphas result;
    // For example, alpha 200, threshold 10 and speed 15 give fade 5, so both heads draw at 100.
    // From speed 20 only the fast head draws, at 200.
    if (speed < 2.0 * threshold) {
        result.drawSlowHead = true;
        const double fade = std::min(threshold, std::max(speed - threshold, 0.0));
        result.slowHeadAlpha = int(alpha * (threshold - fade) / threshold);
    }
    if (speed > threshold) {
        result.drawFastHead = true;
        result.fastHeadAlpha = int(alpha * std::min(speed - threshold, threshold) / threshold);
    }
    return result;
}

double pulsedDabSize(double baseSize, double pulseDepth, double pulseRate, int frameCounter, double guiScale,
                     double canvasScale)
{
    // A pulseDepth above 1 can make the cosine factor negative, so the result is clamped below.
    const double size = baseSize * (1.0 - pulseDepth * std::cos(pulseRate * frameCounter)) * 1.1 * guiScale /
                        canvasScale;
    return std::max(size, 0.0);
}

std::array<ofVec2f, 3> quarterTurnCopies(const ofVec2f& p, float width, float height)
{
    return {ofVec2f(width - p.y, p.x), ofVec2f(p.y, height - p.x), ofVec2f(width - p.x, height - p.y)};
}
