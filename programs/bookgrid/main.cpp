// bookgrid: the book list in a multi-column control.
#include "bookgrid.h"

int main() { return runGridProgram(bookgrid()); }
