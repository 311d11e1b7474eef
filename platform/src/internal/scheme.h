// The colour scheme: the system colours of the light or the dark set.
// Colours a program sets itself (presentation parameters, colour tables,
// RGB values) are not the scheme's and stay as they are.
#pragma once

namespace vireo::detail {

// Reads VIREO_SCHEME before the backend starts; a bad value is said in one
// line and answers false. Automation's choice (useColorScheme, useHeadless)
// comes before the environment.
bool readSchemeSetting();
// The colour scheme a display asks for (a browser page's preference):
// taken unless automation or VIREO_SCHEME fixed it.
void displayAskedForScheme(bool dark);
// Switches the system colours: every window hears MSG_SYSCOLORCHANGE, then
// everything is painted again.
void setColorScheme(bool dark);

}  // namespace vireo::detail
