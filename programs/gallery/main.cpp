// gallery: the standard controls of the window system in one dialog.
#include "gallery.h"

int main() { return runMainDialog(GalleryProc); }
