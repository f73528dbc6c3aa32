// The short message and the splash, help and credits screens. Each is faded by
// AnimatedDouble values that the interface manager advances once per frame.

#include "ofApp.h"

namespace {

constexpr double kToastFadeSeconds = 0.4;
constexpr double kToastHoldSeconds = 4.0;
constexpr double kSplashFadeSeconds = 0.4;
constexpr double kSplashHoldSeconds = 2.0;

// A new animation from `from` to `to`, started at `from` and already running.
void startAnimation(GUIManager& manager, double seconds, double from, double to,
                    std::function<void(double)> onChange, std::function<void(double)> onFinished)
{
    auto animation = std::make_shared<AnimatedDouble>(seconds, from, to);
    animation->setValue(from);
    if (onChange)
        animation->setOnChange(std::move(onChange));
    if (onFinished)
        animation->setOnFinished(std::move(onFinished));
    manager.addAnimation(animation);
}

// Continues a fade of the layer from its current alpha towards shown or hidden; the
// layer takes pointer events only while it can be seen. extra runs on every step.
void fadeLayer(GUIManager& manager, const std::shared_ptr<AnimatedDouble>& fade,
               const std::shared_ptr<WidgetLayer>& layer, bool visible, std::function<void(double)> extra = {})
{
    fade->setValue(layer->getAlpha());
    fade->setRange(visible ? 0.0 : 1.0, visible ? 1.0 : 0.0);
    fade->setOnChange([layer, extra](double alpha) {
        layer->setAlpha(alpha);
        layer->setVisible(alpha > 0.0);
        if (extra)
            extra(alpha);
    });
    manager.addAnimation(fade);
}

} // namespace

void ofApp::showToast(const std::string& text)
{
    mToast->setText(text);
    mToast->fitToText();
    // Fade in, hold, fade out. An older chain still running keeps running: its fade-out
    // may end this message early, which is acceptable for a short note.
    const auto setAlpha = [this](double alpha) { mToast->setAlpha(alpha); };
    startAnimation(mGUIManager, kToastFadeSeconds, 0.0, 1.0, setAlpha, [this](double) {
        startAnimation(mGUIManager, kToastHoldSeconds, 0.0, 1.0, {}, [this](double) {
            startAnimation(mGUIManager, kToastFadeSeconds, 0.0, 1.0,
                           [this](double value) { mToast->setAlpha(1.0 - value); }, {});
        });
    });
}

void ofApp::showSplashScreen()
{
    mSplashShowing = true;
    mSplashImage->setOnClick([this] { fadeOutSplashScreen(); });
    startAnimation(
        mGUIManager, kSplashFadeSeconds, 0.0, 1.0, [this](double alpha) { mSplashImage->setAlpha(alpha); },
        [this](double) {
            startAnimation(mGUIManager, kSplashHoldSeconds, 1.0, 0.0, {}, [this](double) { fadeOutSplashScreen(); });
        });
}

void ofApp::fadeOutSplashScreen()
{
    // The click and the end of the hold both lead here; only the first one fades.
    if (!mSplashShowing)
        return;
    mSplashShowing = false;
    mSplashBackdrop->setAlpha(0.0);
    startAnimation(
        mGUIManager, kSplashFadeSeconds, 1.0, 0.0,
        [this](double alpha) {
            mSplashImage->setAlpha(alpha);
            mSplashLayer->setVisible(alpha > 0.0);
        },
        {});
}

void ofApp::setHelpScreenVisible(bool visible)
{
    fadeLayer(mGUIManager, mHelpAnimation, mHelpLayer, visible);
}

void ofApp::setCreditsScreenVisible(bool visible)
{
    // The main controls fade out while the credits fade in, and back.
    const std::shared_ptr<WidgetLayer> mainLayer = mMainLayer;
    fadeLayer(mGUIManager, mCreditsAnimation, mCreditsLayer, visible,
              [mainLayer](double alpha) { mainLayer->setAlpha(1.0 - alpha); });
}
