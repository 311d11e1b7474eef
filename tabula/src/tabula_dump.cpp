// The control's part of the window-tree dump: the features turned on, the
// display order and the hidden columns (column numbers as created), and
// the sort keys, so that scripts and tests see what the screen shows.
#include <string>

#include "tabula_internal.h"
#include "vireo_automation.h"

using namespace vireo;

namespace tabula::detail {
namespace {

std::string dumpControl(Window window) {
    const TabulaInstance* instance = instanceOf(window);
    if (!instance) return {};
    std::string out = "\"features\":";
    out += std::to_string(instance->features);
    out += ",\"order\":[";
    std::string hidden;
    for (TabulaColumn* column = displayFirst(instance); column; column = column->displayNext) {
        if (column != displayFirst(instance)) out += ',';
        out += std::to_string(column->number);
        if (!column->hidden) continue;
        if (!hidden.empty()) hidden += ',';
        hidden += std::to_string(column->number);
    }
    out += "],\"hidden\":[";
    out += hidden;
    out += "],\"sortKeys\":[";
    std::vector<TabulaSortKey> keys(instance->sortKeyCount);
    keys.resize(static_cast<std::size_t>(querySortKeys(instance, keys.data(), static_cast<int>(keys.size()))));
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (k) out += ',';
        out += "{\"column\":";
        out += std::to_string(keys[k].column);
        out += ",\"descending\":";
        out += keys[k].descending ? "true" : "false";
        out += '}';
    }
    out += ']';
    return out;
}

}  // namespace

void registerTabulaDump() { automation::registerDumpExtension("TabulaCls", dumpControl); }

}  // namespace tabula::detail
