// The version the library was built as, given by the build.
#include "vireo.h"

namespace vireo {

const char* version() { return VIREO_VERSION_TEXT; }

}  // namespace vireo
