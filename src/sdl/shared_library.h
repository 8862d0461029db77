#pragma once

// A system library opened when it is first needed rather than when the program starts:
// librsvg, cairo, SDL_mixer, SDL_ttf and fontconfig bring some fifty libraries with
// them, and loading those took half as long again as SDL's own first frame. Each user
// keeps a table of the functions it calls, typed from the library's own header:
//
//   #define RSVG_FUNCTIONS(X) X(rsvg_handle_new_from_file) X(rsvg_handle_render_document)
//   struct Rsvg { RSVG_FUNCTIONS(SIPSHOP_FUNCTION_POINTER) };
//   const Rsvg* rsvg = SharedLibrary::table<Rsvg>("librsvg-2.so.2", [](SharedLibrary& lib, Rsvg& t) {
//       RSVG_FUNCTIONS(SIPSHOP_FIND_FUNCTION) });

#include <functional>
#include <memory>
#include <string>

namespace sip {

class SharedLibrary {
public:
    // Opens the library (its file name, with the version of its ABI).
    explicit SharedLibrary(const char* file);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Sets `function` to the library's `name`; a missing one is remembered in error().
    template <class F>
    void find(const char* name, F*& function) {
        function = reinterpret_cast<F*>(symbol(name));
    }
    // Empty when the library and every function looked for were found.
    const std::string& error() const { return error_; }

    // Loads `file` and fills a `Table` with `fill` once, on first use from any thread;
    // answers null, with the reason in `error`, when the library or a function is missing.
    template <class Table>
    static const Table* table(const char* file, const std::function<void(SharedLibrary&, Table&)>& fill,
                              std::string& error) {
        static const Loaded<Table> loaded(file, fill);
        error = loaded.error;
        return loaded.table.get();
    }

private:
    void* symbol(const char* name);
    template <class Table>
    struct Loaded {
        Loaded(const char* file, const std::function<void(SharedLibrary&, Table&)>& fill) {
            auto lib = std::make_unique<SharedLibrary>(file);
            auto t = std::make_unique<Table>();
            if (lib->error_.empty()) fill(*lib, *t);
            error = lib->error_;
            if (error.empty()) {
                table = std::move(t);
                // Kept open until the program ends, never closed: what the library still
                // holds then stays its own (and the leak checker can still name it).
                library = lib.release();
            }
        }
        SharedLibrary* library = nullptr;
        std::unique_ptr<Table> table;
        std::string error;
    };

    void* handle_ = nullptr;
    std::string file_;
    std::string error_;
};

#define SIPSHOP_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;
#define SIPSHOP_FIND_FUNCTION(name) lib.find(#name, table.name);

}  // namespace sip
