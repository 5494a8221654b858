#pragma once

class QWebEngineCookieStore;

namespace WebModule {

// The module's entry point, resolved by this name once the module is loaded: makes the
// default web-engine profile (its helper processes start) and returns its cookie store.
constexpr char kDefaultCookieStoreEntry[] = "kcDefaultWebCookieStore";
using DefaultCookieStoreEntry = QWebEngineCookieStore* (*)();

} // namespace WebModule
