#pragma once

class QWebEngineProfile;

namespace ProcessEntry {

// The default web-engine profile, made on first use so that the web engine's helper
// processes do not start while no web view needs them. The first call also hands the
// profile's cookie store to the core's web sign-in.
QWebEngineProfile* defaultWebProfile();

} // namespace ProcessEntry
