#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/NoteData.h"
#include "engine/SingletonMono.h"
#include "platform/DecodedAudio.h"
#include "platform/OnsetAnalysis.h"

namespace trilane {

class ItemGame;

// Derives the chart of an imported song from its audio: decodes the device file, runs the
// platform's onset analysis over it while polling its progress once per frame, and keeps
// the strong onsets as note times. Only one load runs at a time.
class NoteLocalController : public SingletonMono<NoteLocalController> {
 public:
  using PercentProcessed = std::function<void(float)>;                    // may be empty
  using NotesCallback = std::function<void(const std::vector<NoteData>&)>;  // may be empty
  using TimesCallback = std::function<void(const std::vector<float>&)>;
  using ErrorCallback = std::function<void(const std::string&)>;

  std::shared_ptr<const OnsetAnalysisResult> analysisResult;  // the running or last analysis
  std::vector<float> timeLocalSong;                          // strong onsets of the last analysis
  std::vector<float> strengthLocalSong;                      // their strengths, in the same order
  std::vector<float> noteData;                               // times handed to the last result
  bool isLoading = false;
  // The last load was refused before decoding: the song plays longer than any level runs.
  bool isTooLong = false;
  Coroutine getNodeLocal;  // the decode routine
  Coroutine getNoteLocal;  // the onset-collection routine

  // Starts ConstraintsProperty::MakeNoteAndSave for `song` on the generator. That routine
  // lowers isMakeNoteAndSaving, which holds back every PLAY and the upload row while it is
  // up: it runs here, where no screen opening or closing can stop it half way.
  static void StartMakeNoteAndSave(std::shared_ptr<ItemGame> song, PercentProcessed percentProcessed);

  // Starts over with the device file `pathLocal`: whatever an earlier load was doing no
  // longer reaches its callbacks. `notes` gets the chart only when it has at least one note;
  // isLoading turns false after that call, or when the file cannot be decoded.
  void LoadFromPath(const std::string& pathLocal, PercentProcessed percentProcessed, NotesCallback notes);
  // Loads and decodes the audio at the URL `path`, then analyses it.
  Routine GetNoteData(std::string path, PercentProcessed percentProcessed, NotesCallback notes);
  // Starts the analysis of `clip` and the routine that collects its strong onsets for
  // `callBack`; `err` hears of an analysis that stopped before the end.
  void ReadLocalNote(std::shared_ptr<const DecodedAudio> clip, PercentProcessed percentProcessed, TimesCallback callBack,
                     ErrorCallback err = {});
  Routine GetNoteLocal(PercentProcessed percentProcessed, TimesCallback callBack, ErrorCallback err);

 private:
  void FailLoad(const std::string& line, const std::string& reason);
  void DeliverTimes(const std::vector<float>& times, const NotesCallback& notes);
};

}  // namespace trilane
