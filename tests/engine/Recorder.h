/*
 * Turns engine callbacks into lines of text, so that a test can check their order across several
 * objects by comparing one list.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace trilane::testing {

// A component that writes every hook it receives into a shared journal as "label:Hook".
class Recorder : public Component {
 public:
  // The journal isn't owned and must outlive the component, because OnDisable and OnDestroy still
  // write to it during teardown.
  Recorder(std::vector<std::string>* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  void Note(const std::string& what) const { journal_->push_back(label_ + ":" + what); }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  std::vector<std::string>* journal_;
  std::string label_;
};

}  // namespace trilane::testing
