#pragma once

// The compound-document container of a workbook. Deliberately free of Qt and GLib types: the implementation
// speaks GLib, and Qt's headers must never meet GLib's in one file.

#include <string>
#include <vector>

namespace tamsel::ole {

// A compound document that holds one stream. False, with the reason in `error`, when it cannot be built.
bool packStream(const std::string& streamName, const std::string& content, std::string& document,
                std::string& error);

// The first of `names` that the document at `path` holds, read whole. False when the file is no compound
// document or holds none of them.
bool readStream(const std::string& path, const std::vector<std::string>& names, std::string& content,
                std::string& error);

}  // namespace tamsel::ole
