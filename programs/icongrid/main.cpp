// icongrid: a settings list with pictures drawn by the program.
#include "icongrid.h"

int main() { return runGridProgram(icongrid()); }
