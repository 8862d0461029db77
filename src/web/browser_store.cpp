/*
 * Keeps numbers in memory and mirrors each set to the page's local storage as text with a type
 * prefix. A get goes through load, which reads a key's entry at most once and parses it into
 * values_; the answer then comes from memory. A set marks its key as loaded first, so an older
 * stored value can't later overwrite the new one. When storage fails, report names the trouble and
 * the value in memory still serves.
 */
#include "web/browser_store.h"

#include <emscripten.h>

#include <charconv>
#include <cstdlib>

#include "platform/float_text.h"

namespace sip {

namespace {

constexpr std::string_view kPrefix = "sipshop/";

// Answers the stored text (to be freed) or null; sets *missing when there is no storage.
EM_JS(char*, storageRead, (const char* key, int* missing), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(key));
        return text === null ? 0 : allocateUTF8(text);
    } catch (e) {
        // HEAP32 counts in 4-byte words, so the byte address is shifted: address 1024 is element
        // 256.
        HEAP32[missing >> 2] = 1;
        return 0;
    }
});

// 0: written; 1: the storage is full; 2: there is no storage.
EM_JS(int, storageWrite, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 0;
    } catch (e) {
        // Whatever is thrown besides a quota error counts as no storage.
        return e && (e.name === 'QuotaExceededError' || e.code === 22) ? 1 : 2;
    }
});

std::string entryName(std::string_view key) { return std::string(kPrefix) + std::string(key); }

}  // namespace

void BrowserStore::report(const std::string& trouble, const std::string& line) {
    // A trouble already in the set prints nothing, so load and save can both report "missing" and
    // the player's console shows it once.
    if (!reported_.insert(trouble).second) return;
    console_ << "sipshop: " << line << "\n" << std::flush;
}

void BrowserStore::load(std::string_view key) {
    if (loaded_.count(key)) return;
    // Marked before the read, so an absent or malformed entry isn't read again on every get.
    loaded_.emplace(key);
    const std::string name = entryName(key);
    int missing = 0;
    char* raw = storageRead(name.c_str(), &missing);
    if (missing) report("missing", "no browser storage here; progress lasts until the tab closes");
    if (!raw) return;
    // Copied so that the buffer can be freed here, ahead of the early returns below.
    const std::string text(raw);
    std::free(raw);
    const std::string_view t(text);
    if (t.rfind("int:", 0) == 0) {
        int v = 0;
        const auto r = std::from_chars(t.data() + 4, t.data() + t.size(), v);
        // The number must fill the rest of the text: "int:7" is taken, while "int:7x" stops early
        // and "int:99999999999" is out of range, and both fall through to the report.
        if (r.ec == std::errc{} && r.ptr == t.data() + t.size()) return values_.setInt(key, v);
    } else if (t.rfind("float:", 0) == 0) {
        float v = 0;
        if (readNumber(t.substr(6), v)) return values_.setFloat(key, v);
    }
    // The entry's name is part of the trouble, so each bad entry gets its own line.
    report("bad " + name, "browser storage holds \"" + text + "\" under " + name + ", which is not a saved value; it is ignored");
}

void BrowserStore::save(std::string_view key, const std::string& text) {
    switch (storageWrite(entryName(key).c_str(), text.c_str())) {
        case 1: report("full", "browser storage is full; progress from now on lasts until the tab closes"); break;
        case 2: report("missing", "no browser storage here; progress lasts until the tab closes"); break;
        default: break;
    }
}

int BrowserStore::getInt(std::string_view key, int fallback) {
    load(key);
    return values_.getInt(key, fallback);
}

float BrowserStore::getFloat(std::string_view key, float fallback) {
    load(key);
    return values_.getFloat(key, fallback);
}

void BrowserStore::setInt(std::string_view key, int value) {
    loaded_.emplace(key);
    values_.setInt(key, value);
    save(key, "int:" + std::to_string(value));
}

void BrowserStore::setFloat(std::string_view key, float value) {
    loaded_.emplace(key);
    values_.setFloat(key, value);
    save(key, "float:" + floatText(value));
}

}  // namespace sip
