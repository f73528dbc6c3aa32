/*
 * Each ofLog gathers text in a string stream and prints one tagged line when destroyed, provided
 * its level reaches the global threshold, which starts at notice.
 */
#include "ofLog.h"

#include <iostream>

namespace {

ofLogLevel gLogLevel = OF_LOG_NOTICE;

const char* levelName(ofLogLevel level)
{
    switch (level) {
    case OF_LOG_VERBOSE: return "verbose";
    case OF_LOG_NOTICE: return "notice";
    case OF_LOG_WARNING: return "warning";
    case OF_LOG_ERROR: return "error";
    case OF_LOG_FATAL_ERROR: return "fatal";
    case OF_LOG_SILENT: break;
    }
    return "";
}

} // namespace

void ofSetLogLevel(ofLogLevel level) { gLogLevel = level; }
ofLogLevel ofGetLogLevel() { return gLogLevel; }

ofLog::ofLog() : ofLog(OF_LOG_NOTICE, "", false) {}
ofLog::ofLog(ofLogLevel level) : ofLog(level, "", false) {}

ofLog::ofLog(ofLogLevel level, const std::string& message) : ofLog(level, "", false)
{
    mMessage << message;
}

// The unused bool only tells this constructor apart from (level, message), whose string is the
// text rather than a module.
ofLog::ofLog(ofLogLevel level, const std::string& module, bool) : mLevel(level), mModule(module) {}

ofLog::~ofLog()
{
    if (mLevel < gLogLevel || mLevel == OF_LOG_SILENT)
        return;
    // Because of the enum order, error and fatal go to the standard error stream.
    std::ostream& out = mLevel >= OF_LOG_ERROR ? std::cerr : std::cout;
    out << "[" << levelName(mLevel) << "] ";
    if (!mModule.empty())
        out << mModule << ": ";
    out << mMessage.str() << std::endl;
}
