#include "gui.h"

#include "glhelpers.h"
#include "ofAppRunner.h"

#include <algorithm>

void AnimatedDouble::setValue(double v)
{
    mValue = v;
    syncProgress();
}

void AnimatedDouble::setRange(double from, double to)
{
    mFrom = from;
    mTo = to;
    syncProgress();
}

void AnimatedDouble::syncProgress()
{
    if (mTo != mFrom)
        mProgress = (mValue - mFrom) / (mTo - mFrom) * mDuration;
}

void AnimatedDouble::update(double dt)
{
    mProgress += dt;
    const double t = mDuration > 0.0 ? std::min(mProgress / mDuration, 1.0) : 1.0;
    mValue = mFrom + (mTo - mFrom) * t;
    if (onChange)
        onChange(mValue);
    if (mValue == mTo && onFinished)
        onFinished(mValue);
}

std::shared_ptr<WidgetLayer> GUIManager::createLayer()
{
    return addLayer(std::make_shared<WidgetLayer>(this));
}

std::shared_ptr<WidgetLayer> GUIManager::addLayer(std::shared_ptr<WidgetLayer> layer)
{
    mLayers.push_back(layer);
    return layer;
}

void GUIManager::addAnimation(std::shared_ptr<AnimatedDouble> animation)
{
    if (std::find(mAnimations.begin(), mAnimations.end(), animation) == mAnimations.end())
        mAnimations.push_back(std::move(animation));
}

void GUIManager::update()
{
    for (std::size_t i = 0; i < mLayers.size(); ++i) {
        const std::shared_ptr<WidgetLayer> layer = mLayers[i];
        layer->update();
    }
}

void GUIManager::updateAnimations()
{
    std::size_t i = 0;
    while (i < mAnimations.size()) {
        // Held here: a callback may drop the list's reference.
        const std::shared_ptr<AnimatedDouble> animation = mAnimations[i];
        animation->update(ofGetLastFrameTime());
        if (animation->isFinished())
            mAnimations.erase(mAnimations.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}

void GUIManager::draw()
{
    checkGlError(__FILE__, __LINE__);
    for (std::size_t i = 0; i < mLayers.size(); ++i) {
        const std::shared_ptr<WidgetLayer> layer = mLayers[i];
        if (layer->isVisible() && layer->getAlpha() > 0.0)
            layer->draw();
    }
    checkGlError(__FILE__, __LINE__);
}

bool GUIManager::onPointerEvent(PointerEvent& event)
{
    for (std::size_t i = mLayers.size(); i-- > 0;) {
        if (i >= mLayers.size())
            continue;
        const std::shared_ptr<WidgetLayer> layer = mLayers[i];
        if (layer->isVisible())
            layer->onPointerEvent(event);
    }
    return event.consumed;
}
