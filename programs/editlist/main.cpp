// editlist: a list box edited by drag and drop and a pop-up menu.
#include "editlist.h"
#include "main_dialog.h"

int main() { return runMainDialog(DLG_MAIN_Proc); }
