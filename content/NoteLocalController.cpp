/*
 * Turns a device audio file into note times through two chained coroutines. LoadFromPath starts
 * GetNoteData, which fetches and decodes the file and passes the clip to ReadLocalNote; that
 * starts the analysis and GetNoteLocal, which polls it once per frame. The strong onsets come back
 * through DeliverTimes. The members are shared between loads, so a new load stops both routines
 * before it starts its own.
 */
#include "content/NoteLocalController.h"

#include <cstdint>

#include "content/LocalChartRules.h"
#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "engine/Waits.h"
#include "platform/AudioDecoder.h"
#include "platform/HttpLoader.h"

namespace trilane {

void NoteLocalController::StartMakeNoteAndSave(std::shared_ptr<ItemGame> song, PercentProcessed percentProcessed) {
  // Without an instance nothing starts and both arguments are dropped, so percentProcessed is
  // never called.
  if (NoteLocalController* generator = instance())
    generator->StartCoroutine(ConstraintsProperty::MakeNoteAndSave(std::move(song), std::move(percentProcessed)));
}

void NoteLocalController::LoadFromPath(const std::string& pathLocal, PercentProcessed percentProcessed,
                                       NotesCallback notes) {
  // Raised before the routine starts, because the routine's own exits are what lower it again.
  isLoading = true;
  isTooLong = false;
  noteData.clear();
  StopCoroutine(getNodeLocal);
  // An earlier load already being analysed would otherwise deliver its chart, and end this
  // load, while this one is still decoding.
  StopCoroutine(getNoteLocal);
  getNodeLocal = StartCoroutine(GetNoteData("file://" + pathLocal, std::move(percentProcessed), std::move(notes)));
}

Routine NoteLocalController::GetNoteData(std::string path, PercentProcessed percentProcessed, NotesCallback notes) {
  if (path.empty()) {
    isLoading = false;
    co_return;
  }
  std::shared_ptr<const AudioDecodeRequest> decode;
  {
    // Released as soon as the bytes are handed on: a whole song is several megabytes.
    const std::unique_ptr<HttpRequest> request = Loader().Get(path);
    co_await Until{[&request] { return request->isDone(); }};
    if (request->hasError()) {
      FailLoad("====> Get audio clip error!\n" + path, request->error());
      co_return;
    }
    const std::string& bytes = request->bytes();
    // The bytes are copied into a vector for the decoder, so the request can go at the closing
    // brace while decoding still runs.
    decode = Decoder().StartDecode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  }
  co_await Until{[&decode] { return decode->IsDone(); }};
  const std::shared_ptr<const DecodedAudio> clip = decode->Audio();
  if (!clip) {
    // Told by the start of the error text, so a message for an overlong song has to begin with
    // kTooLong; what follows may vary.
    isTooLong = decode->Error().starts_with(AudioDecoder::kTooLong);
    FailLoad("====> Get audio clip error!\n" + path, decode->Error());
    co_return;
  }
  if (clip->Empty()) {
    FailLoad("====> Get clip info error!\n" + path, "");
    co_return;
  }
  ReadLocalNote(clip, std::move(percentProcessed),
                [this, notes = std::move(notes)](const std::vector<float>& times) { DeliverTimes(times, notes); });
}

void NoteLocalController::ReadLocalNote(std::shared_ptr<const DecodedAudio> clip, PercentProcessed percentProcessed,
                                        TimesCallback callBack, ErrorCallback err) {
  // Assigned before the routine starts, since GetNoteLocal takes its own pointer from
  // analysisResult as its first step.
  analysisResult = OnsetAnalyzer().Analyze(std::move(clip), LocalChartRules::kInitialLength);
  StopCoroutine(getNoteLocal);
  getNoteLocal = StartCoroutine(GetNoteLocal(std::move(percentProcessed), std::move(callBack), std::move(err)));
}

Routine NoteLocalController::GetNoteLocal(PercentProcessed percentProcessed, TimesCallback callBack, ErrorCallback err) {
  // This routine's own analysis, whatever a later ReadLocalNote puts in analysisResult.
  const std::shared_ptr<const OnsetAnalysisResult> analysis = analysisResult;
  while (!analysis->IsDone()) {
    if (percentProcessed) percentProcessed(analysis->Progress());
    co_await NextFrame{};
  }
  timeLocalSong.clear();
  strengthLocalSong.clear();
  // A cancelled analysis leaves both lists empty. GetNoteData passes no err, so its load learns of
  // the stop only through the empty list given to callBack.
  if (analysis->IsCancelled()) {
    if (err) err("The onset analysis was stopped before the end of the song");
  } else {
    for (const Onset& onset : LocalChartRules::NoteOnsets(analysis->Onsets())) {
      // Both lists grow together, so index i names the same onset in each.
      timeLocalSong.push_back(onset.timestamp);
      strengthLocalSong.push_back(onset.strength);
    }
  }
  if (callBack) callBack(timeLocalSong);
}

void NoteLocalController::FailLoad(const std::string& line, const std::string& reason) {
  Log::Error(line);
  if (!reason.empty()) Log::Warning(reason);
  isLoading = false;
}

void NoteLocalController::DeliverTimes(const std::vector<float>& times, const NotesCallback& notes) {
  // With no times, notes is not called and noteData stays as LoadFromPath cleared it; only
  // isLoading tells that the load is over.
  if (!times.empty()) {
    noteData = times;
    std::vector<NoteData> chart;
    chart.reserve(times.size());
    for (float time : times) chart.push_back(LocalChartRules::NoteAt(time));
    if (notes) notes(chart);
  }
  // Lowered after notes has run, so whoever waits on isLoading finds the chart already delivered.
  isLoading = false;
}

}  // namespace trilane
