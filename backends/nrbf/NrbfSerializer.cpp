/*
 * Joins the codec's parts for one kind of record: saving goes straight to the writer, while
 * loading runs parser and reader in turn and makes malformed input a failure value.
 */
#include "backends/nrbf/NrbfSerializer.h"

#include <new>

#include "backends/nrbf/NrbfError.h"
#include "backends/nrbf/NrbfParser.h"
#include "backends/nrbf/PlayerDataReader.h"
#include "backends/nrbf/PlayerDataWriter.h"

namespace trilane {

Result<std::string> NrbfSerializer::Serialize(const StoredSongsNotes& record) const {
  return nrbf::PlayerDataWriter::Write(record);
}

Result<StoredSongsNotes> NrbfSerializer::Deserialize(std::string_view bytes) const {
  using R = Result<StoredSongsNotes>;
  try {
    // The graph views bytes, so both must stay alive until Read returns.
    const nrbf::NrbfGraph graph = nrbf::NrbfParser(bytes).Parse();
    return nrbf::PlayerDataReader::Read(graph, bytes.size());
  } catch (const nrbf::NrbfError& error) {
    return R::Failure(std::string("the save data is malformed: ") + error.what());
  } catch (const std::bad_alloc&) {
    return R::Failure("the save data is too large to load");
  }
}

}  // namespace trilane
