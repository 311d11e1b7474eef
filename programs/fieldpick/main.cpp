// fieldpick: export fields picked by drag and drop.
#include "fieldpick.h"
#include "main_dialog.h"

int main() { return runMainDialog(DLG_MAIN_Proc); }
