// dragbooks: the book list, reordered by drag and drop.
#include "dragbooks.h"

int main() { return runGridProgram(dragbooks()); }
