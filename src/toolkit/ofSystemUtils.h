#pragma once

#include <string>

// Shows a modal message box titled "alert" with an OK button and waits until it is closed.
void ofSystemAlertDialog(const std::string& text);
