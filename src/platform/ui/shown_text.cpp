/*
 * Translates label text by the language number in the preference store, 0 when unset, or returns
 * it unchanged without a key or open store.
 */
#include "platform/ui/shown_text.h"

#include "platform/prefs/pref_store.h"
#include "platform/scene/text_tables.h"

namespace lr {

std::string shownText(std::string_view text) {
    const TextTables& tables = TextTables::current();
    PrefStore& store = PrefStore::instance();
    if (tables.key().empty() || !store.isOpen()) return std::string(text);
    return tables.translate(text, store.getInt(tables.key(), 0));
}

} // namespace lr
