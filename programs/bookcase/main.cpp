// bookcase: a large book list whose columns the user arranges.
#include "bookcase.h"

int main() { return runGridProgram(bookcase()); }
