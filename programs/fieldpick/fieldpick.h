// fieldpick: the fields of one record in one list, the fields chosen for
// export in another. Dragging (button 2 held and moved) copies a field into
// the export list, reorders it, or takes it out again; the sample line
// shows the record's values in export order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vireo.h"

inline constexpr std::uint16_t ID_SAMPLEGROUP = 102;  // the "Sample" group box
inline constexpr std::uint16_t ID_FIELDLIST = 103;    // the record's fields
inline constexpr std::uint16_t ID_FIELDLABEL = 104;   // "Fields"
inline constexpr std::uint16_t ID_EXPORTLABEL = 105;  // "Export List"
inline constexpr std::uint16_t ID_EXPORTLIST = 106;   // the fields chosen, in export order
inline constexpr std::uint16_t ID_ARROWLABEL = 107;   // "<-->"
inline constexpr std::uint16_t ID_SAMPLETEXT = 109;   // the sample line

// Posted to the dialog after every change of the export list: rebuild the
// sample line.
inline constexpr vireo::Message UM_UPDATESAMPLE = vireo::MSG_USER + 200;

// Bytes of the buffer the sample line is built in, terminating zero included.
inline constexpr std::size_t kSampleSize = 400;

inline constexpr int kFieldCount = 14;
// Field names (the field list's item texts) and their values (the texts
// the items' handles point to), in list order.
extern const char* const kFieldNames[kFieldCount];
extern const char* const kFieldValues[kFieldCount];

// Appends `value` and " ," to the zero-terminated line in `line` (`size`
// bytes) when both fit whole with the terminator; otherwise leaves the line
// as it is and answers false, so a line too long for its buffer ends at the
// last whole value. A null value counts as empty.
bool appendSampleValue(char* line, std::size_t size, const char* value);

// Procedure of the main dialog (template ID_MAINDLG).
vireo::MResult DLG_MAIN_Proc(vireo::Window window, vireo::Message message, vireo::MParam param1,
                             vireo::MParam param2);
