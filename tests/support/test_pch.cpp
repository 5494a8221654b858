// Carries the precompiled header that the program's tests share; it has no code of its own.
