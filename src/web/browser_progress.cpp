#include "app/session.h"
#include "web/browser_store.h"

namespace sip {

// In the browser saved progress lives in the page's local storage.
std::unique_ptr<KeyValueStore> openSavedProgress(const SessionSettings& s) {
    return std::make_unique<BrowserStore>(*s.errors);
}

}  // namespace sip
