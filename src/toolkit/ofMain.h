#pragma once

// The whole toolkit layer in one include.

#include "ofAppGLFWWindow.h"
#include "ofAppRunner.h"
#include "ofBaseApp.h"
#include "ofBuffer.h"
#include "ofConstants.h"
#include "ofFileUtils.h"
#include "ofGraphics.h"
#include "ofLog.h"
#include "ofStringUtils.h"
#include "ofSystemUtils.h"
#include "ofThread.h"
#include "ofUtils.h"
#include "ofWindowSettings.h"
#include "ofXml.h"
