#pragma once

// Debug lines: one prefixed line per call on a stream (the program uses the standard
// error stream), with the seconds since start-up, a small number for the calling thread
// and the call site.
//
//     [    0.52] thr#0 ../src/mirovane/ofApp.cpp               :  265> blurX ok:1

#include <QDebug>
#include <QHash>
#include <QString>

#include <atomic>
#include <cstdint>
#include <iostream>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

class Dbg
{
public:
    // Native thread identity at full width (a pointer-sized handle on every platform).
    using ThreadId = std::uintptr_t;

    static Dbg& Instance();

    Dbg(const Dbg&) = delete;
    Dbg& operator=(const Dbg&) = delete;
    ~Dbg();

    void WriteLine(std::ostream& stream, const char* file, int line, const std::string& text);
    void WriteDebugLine(QDebug debug, const char* file, int line, const QString& text);

    long double ElapsedSeconds() const;
    QString ElapsedText() const;

    int ThreadNumber();
    int ThreadNumberOf(ThreadId threadId);
    static ThreadId CurrentThreadId();

    bool IsEnabled() const { return enabled; }
    const char* ResolveFunctionName(const char* name) const;

    bool enabled = true;
    bool showThreadNumbers = true;
    bool useLock = true;

private:
    Dbg();

    // True once the single context has been destroyed at exit. Lines written later by
    // other exit work must not touch the members any more.
    static bool IsDestroyed();

    QHash<QString, QString> namedValues;  // reserved; nothing fills it
public:
    std::vector<std::string> functionNames;  // stack of enclosing function names, innermost last
private:
    std::int64_t startTime;               // system clock, nanoseconds
    std::unordered_map<ThreadId, int> threadNumbers;
};

// The part of a path after its last '/' or '\'; the whole path when it has neither.
std::string fileNameOfPath(const std::string& path);

// Writes a debug line for the call site on the standard error stream.
#define DBG_WRITE_LINE(text) ::Dbg::Instance().WriteLine(std::cerr, __FILE__, __LINE__, (text))
