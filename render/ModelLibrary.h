#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "render/MeshBuilder.h"
#include "render/ModelRequest.h"

namespace trilane {

// The game's models by name (see Visual for the list).
class ModelLibrary {
 public:
  using Builder = void (*)(const ModelRequest&, MeshBuilder&);

  ModelLibrary();

  // Builds the model into `out` at its current placement. An unknown name builds nothing
  // and answers false, so the caller can say so once.
  bool Build(const ModelRequest& request, MeshBuilder& out) const;
  [[nodiscard]] bool Knows(std::string_view model) const;
  // Models that lie flat under everything and are drawn before the standing world.
  [[nodiscard]] static bool IsGround(std::string_view model) { return model == "ground" || model == "lane"; }

 private:
  std::unordered_map<std::string, Builder> builders_;
};

}  // namespace trilane
