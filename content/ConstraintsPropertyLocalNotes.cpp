#include "content/CoreData.h"
#include "content/LocalChartRules.h"
#include "content/NoteAccents.h"
#include "content/NoteLocalController.h"
#include "core/ConstraintsProperty.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/WeakRef.h"

namespace trilane {

namespace {

// The save record's chart of `song`, or null when it has none (or there is no record).
const std::vector<NoteData>* StoredChart(const ItemGame& song) {
  PlayerData* record = CoreData::GetPlayerData();
  if (!record) return nullptr;
  const SongsNotes& songs = record->GetSongsNotes();
  const auto found = songs.find(song.path);
  return found == songs.end() ? nullptr : &found->second;
}

// Keeps the generated notes after the lead-in in `chart` and stores it for `song`, with
// the strengths of its notes (`strengths`: one per note of `notes`) for its Easy chart. The
// save record holds its own copy: a chart handed to a level can never change what is saved.
void StoreChart(const ItemGame& song, std::vector<NoteData>& chart, const std::vector<NoteData>& notes,
                const std::vector<float>& strengths) {
  if (notes.empty()) {
    Log::Warning("[MakeNoteAndSave] notesData == null || notesData.Count =0");
    return;
  }
  const bool weighed = strengths.size() == notes.size();
  std::vector<float> kept;
  for (size_t i = 0; i < notes.size(); ++i) {
    if (!LocalChartRules::EntersChart(notes[i])) continue;
    chart.push_back(notes[i]);
    if (weighed) kept.push_back(strengths[i]);
  }
  PlayerData* record = CoreData::GetPlayerData();
  if (!record) return;
  record->GetSongsNotes()[song.path] = chart;
  if (weighed) NoteAccents::Save(song.path, kept);
}

}  // namespace

Routine ConstraintsProperty::MakeNoteAndSave(std::shared_ptr<ItemGame> song, std::function<void(float)> percentProcessed) {
  const auto chart = std::make_shared<std::vector<NoteData>>();
  CurrentNote = chart;
  isMakeNoteAndSaving = true;
  co_await NextFrame{};

  if (const std::vector<NoteData>* stored = StoredChart(*song)) {
    Log::Info("[MakeNoteAndSave] processed this file!");
    CurrentNote = std::make_shared<std::vector<NoteData>>(*stored);
    CurrentSong = song;
    isMakeNoteAndSaving = false;
    co_await NextFrame{};
    co_return;
  }

  Log::Info("[MakeNoteAndSave] " + song->name + " => Start");
  const WeakRef<NoteLocalController> controller = NoteLocalController::instance();
  controller->LoadFromPath(song->path, std::move(percentProcessed), [song, chart, controller](const std::vector<NoteData>& notes) {
    StoreChart(*song, *chart, notes, controller ? controller->strengthLocalSong : std::vector<float>{});
  });
  // A controller destroyed with its scene will not deliver any more.
  co_await Until{[&controller] { return !controller || !controller->isLoading; }};
  CurrentSong = song;
  isMakeNoteAndSaving = false;
  co_await NextFrame{};
}

}  // namespace trilane
