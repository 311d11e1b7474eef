// gallery: every standard control of the window system in one dialog.
#pragma once

#include "main_dialog.h"
#include "vireo.h"

// The procedure of gallery's main dialog; its resources come along.
vireo::MResult GalleryProc(vireo::Window dialog, vireo::Message message, vireo::MParam param1,
                           vireo::MParam param2);
