#pragma once

// Log lines of the toolkit layer: notices and warnings go to the standard output,
// errors to the standard error stream.
//
//     ofLogNotice() << "Creating directory " << path;

#include <sstream>
#include <string>

enum ofLogLevel
{
    OF_LOG_VERBOSE,
    OF_LOG_NOTICE,
    OF_LOG_WARNING,
    OF_LOG_ERROR,
    OF_LOG_FATAL_ERROR,
    OF_LOG_SILENT
};

void ofSetLogLevel(ofLogLevel level);
ofLogLevel ofGetLogLevel();

// Collects one message through operator<< and writes it as one line when destroyed.
class ofLog
{
public:
    ofLog();
    explicit ofLog(ofLogLevel level);
    ofLog(ofLogLevel level, const std::string& message);
    ofLog(const ofLog&) = delete;
    ofLog& operator=(const ofLog&) = delete;
    ~ofLog();

    template <class T>
    ofLog& operator<<(const T& value)
    {
        mMessage << value;
        return *this;
    }

protected:
    ofLog(ofLogLevel level, const std::string& module, bool withModule);

private:
    ofLogLevel mLevel;
    std::string mModule;
    std::ostringstream mMessage;
};

class ofLogVerbose : public ofLog
{
public:
    explicit ofLogVerbose(const std::string& module = "") : ofLog(OF_LOG_VERBOSE, module, true) {}
};

class ofLogNotice : public ofLog
{
public:
    explicit ofLogNotice(const std::string& module = "") : ofLog(OF_LOG_NOTICE, module, true) {}
};

class ofLogWarning : public ofLog
{
public:
    explicit ofLogWarning(const std::string& module = "") : ofLog(OF_LOG_WARNING, module, true) {}
};

class ofLogError : public ofLog
{
public:
    explicit ofLogError(const std::string& module = "") : ofLog(OF_LOG_ERROR, module, true) {}
};
