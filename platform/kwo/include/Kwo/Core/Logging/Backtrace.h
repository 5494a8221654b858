#pragma once

// Writes the current call stack into the log at failure level.
void do_backtrace();
