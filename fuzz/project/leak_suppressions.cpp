// Fontconfig's configuration loader loses a few bytes of what it parses; nothing the platform
// can free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
