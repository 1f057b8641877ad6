// Exports one empty function with C linkage and default visibility.
extern "C" __attribute__((visibility("default"))) void NOMBRE() {}
