#pragma once

class QWebEngineCookieStore;

namespace ProcessEntry {

// The default web-engine profile, made on first use so that the web engine's libraries and
// helper processes are not loaded while no web view needs them. The first call loads the
// web-engine module, makes the profile and hands its cookie store to the core's web sign-in.
// Returns that cookie store, or null when the module could not be loaded.
QWebEngineCookieStore* defaultWebCookieStore();

} // namespace ProcessEntry
