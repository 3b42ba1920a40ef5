#pragma once

namespace virelle {

/// Makes sure that the process has its Qt application, which fonts, picture formats and the
/// network need. Unless `connectToDisplay` came first, it is one without a display.
void ensureQtApplication();

/// Starts the Qt application on the user's display. Where there is none, Qt cannot go on: the
/// process then ends with one line on stderr and status 1.
void connectToDisplay();

} // namespace virelle
