// Entry point of every multi-column demonstration program.
#include "gridprogram.h"

int main() {
    return runGridProgram(gridProgram());
}
