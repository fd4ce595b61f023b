#pragma once

#include <functional>

class Messages;
class QDialog;

// Runs the job behind a window's main button. A finished job (true)
// accepts the window; a stopped one (false) leaves it open as it is, and so
// does a database error, which is shown.
void runWindowJob(QDialog &window, Messages &messages, const std::function<bool()> &job);
