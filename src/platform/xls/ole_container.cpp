/*
 * Packs a byte string into a compound document held in memory, and reads one stream out of such a
 * document on disk, both through libgsf. Each direction builds its own chain of GObjects, the
 * container on top of a sink or an input and the stream inside the container. The two share no
 * state and report failure as false with a text in `error`.
 */
#include "platform/xls/ole_container.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>

#include <memory>

namespace tamsel::ole {

namespace {

struct Unref {
    void operator()(void* object) const {
        if (object) g_object_unref(object);
    }
};
// Owns one GObject reference. Locals are released in reverse order of declaration, so a stream
// goes before its container and the container before what lies beneath it.
template <class T>
using Ref = std::unique_ptr<T, Unref>;

// Takes over `err` and frees it after copying its text, so the caller must not use the pointer
// again. Without a message the fallback is returned.
std::string takeMessage(GError* err, const char* fallback) {
    std::string text = err && err->message ? err->message : fallback;
    if (err) g_error_free(err);
    return text;
}

}  // namespace

bool packStream(const std::string& streamName, const std::string& content, std::string& document,
                std::string& error) {
    Ref<GsfOutput> sink(gsf_output_memory_new());
    if (!sink) {
        error = "cannot create memory output";
        return false;
    }
    bool ok = true;
    {
        // The inner block ends the life of the stream and the container before the sink's bytes
        // are read below.
        Ref<GsfOutfile> outfile(gsf_outfile_msole_new(sink.get()));
        Ref<GsfOutput> child(gsf_outfile_new_child(outfile.get(), streamName.c_str(), FALSE));
        if (!outfile || !child) {
            error = "cannot create compound document";
            return false;
        }
        // Written in pieces so that a large workbook never needs one huge write.
        constexpr size_t kPiece = 1 << 20;
        // Content of 2.5 MiB goes out as 1 MiB, 1 MiB and 0.5 MiB. Empty content writes nothing,
        // yet the stream still exists and is closed.
        for (size_t at = 0; ok && at < content.size(); at += kPiece) {
            const size_t n = std::min(kPiece, content.size() - at);
            ok = gsf_output_write(child.get(), n, reinterpret_cast<const guint8*>(content.data() + at));
        }
        // The close stands left of && so that it runs even after a failed write. The stream must
        // close before its container, which completes the document when it is closed itself.
        ok = gsf_output_close(child.get()) && ok;
        ok = gsf_output_close(GSF_OUTPUT(outfile.get())) && ok;
    }
    if (!ok) {
        const GError* err = gsf_output_error(sink.get());
        error = err && err->message ? err->message : "cannot write compound document";
        return false;
    }
    const gsf_off_t size = gsf_output_size(sink.get());
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
    if (size < 0 || (size > 0 && !bytes)) {
        error = "compound document is empty";
        return false;
    }
    document.assign(reinterpret_cast<const char*>(bytes), size_t(size));
    return true;
}

bool readStream(const std::string& path, const std::vector<std::string>& names, std::string& content,
                std::string& error) {
    GError* err = nullptr;
    Ref<GsfInput> input(gsf_input_stdio_new(path.c_str(), &err));
    if (!input) {
        error = takeMessage(err, "cannot open file");
        return false;
    }
    Ref<GsfInfile> infile(gsf_infile_msole_new(input.get(), &err));
    if (!infile) {
        error = takeMessage(err, "not a compound document");
        return false;
    }
    // The order of `names` is the order of preference: a missing name only moves the search on,
    // and the first one found decides the outcome.
    for (const std::string& name : names) {
        Ref<GsfInput> stream(gsf_infile_child_by_name(infile.get(), name.c_str()));
        if (!stream) continue;
        const gsf_off_t size = gsf_input_size(stream.get());
        if (size < 0) break;
        // The buffer gets its full size before the read, so `content` means something only when
        // the function returns true.
        content.resize(size_t(size));
        if (size > 0 &&
            !gsf_input_read(stream.get(), size_t(size), reinterpret_cast<guint8*>(content.data()))) {
            error = "cannot read stream";
            return false;
        }
        return true;
    }
    error = "no workbook stream";
    return false;
}

}  // namespace tamsel::ole
