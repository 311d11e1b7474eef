// fontgrid: a component list with its own fonts and colours.
#include "fontgrid.h"

int main() { return runGridProgram(fontgrid()); }
