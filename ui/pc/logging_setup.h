#pragma once

#include <QString>
#include <QtGlobal>

class QMessageLogContext;

// Qt message handlers and the start-up choice of the logging switches.
namespace LoggingSetup {

// "disabled", "off", "basic" or "advanced"; this build's is "basic".
QString defaultLogLevel();

// Log level of a Qt message type: debug 1, info 2, warning 3, critical 4, fatal 5, other 0.
int levelOf(QtMsgType type);

// Offers the message to the QML logging bridge first, then logs it as plainMessage does.
void routeMessage(QtMsgType type, const QMessageLogContext& context, const QString& text);
// Logs under "QtLogger" with the message's file, line and function.
void plainMessage(QtMsgType type, const QMessageLogContext& context, const QString& text);
// Drops the message.
void silentMessage(QtMsgType type, const QMessageLogContext& context, const QString& text);
// Each handler ends the process on a fatal message.

// Writes the application settings 56 and 57 as the build level asks; an existing choice of
// the user is kept unless the level is "disabled" or logging is forced.
void applyStartupSwitches(bool forceLogging, const QString& buildLevel);

// At shut-down: plain logging (no QML bridge) when logging is on.
void routeAtShutdown();

} // namespace LoggingSetup
