// Carries a precompiled header that tests share; it has no code of its own.
