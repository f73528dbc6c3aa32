#pragma once

#include <string>

// The folder against which relative data file names are resolved.
void ofSetDataPathRoot(const std::string& root);
std::string ofGetDataPathRoot();

// A relative path is taken inside the data folder; an absolute path is returned as it is.
// With makeAbsolute the result is an absolute path even when the data folder is relative.
std::string ofToDataPath(const std::string& path, bool makeAbsolute = false);
