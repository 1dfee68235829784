#pragma once
// After the saves or the options are written: on the desktop the file is
// on disk already; in the browser the in-memory files are copied to the
// page's lasting storage (IndexedDB) in the background. Each platform
// defines these in engine/platform/persist_*.cpp.
namespace engine {

void filesWritten();

/// Whether what is written lasts past this run: the desktop's disk does; a
/// browser may refuse the page its storage (private windows).
bool savesLast();

}  // namespace engine
