// Linked into every program of a sanitizer build: the leak checker ignores
// memory that system libraries keep until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libQt6WebEngineCore.so\n"
           // The GL driver's configuration, chosen once on a real X server.
           "leak:libGLX_mesa.so\n"
           // The kinetic scrolling recognizer, made once and kept to the end.
           "leak:QScroller::grabGesture\n";
}
