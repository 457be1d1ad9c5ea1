/*
 * Answers the game's device calls by comparing class and method names with a few known ones,
 * without a Java runtime. Objects are plain numbers: NewObject enters a reader in retrievers_, and
 * Call looks it up there until "release" erases it. A name or argument list that does not match
 * comes back as a Failure, not an exception.
 */
#include "backends/desktop/DesktopDeviceBridge.h"

namespace trilane {

namespace {
constexpr DeviceBridge::ObjectRef kActivity{1};

template <typename T>
Result<T> NoSuch(const std::string& what) {
  return Result<T>::Failure("no such device class or method: " + what);
}
}  // namespace

std::string DesktopDeviceBridge::JoinedRoots() const {
  std::string joined;
  // The separator goes in only once something has been joined: "/a" and "/b" give "/a|/b", and no
  // roots give an empty text.
  for (const std::string& root : storageRoots_) joined += (joined.empty() ? "" : "|") + root;
  return joined;
}

Result<DeviceBridge::ObjectRef> DesktopDeviceBridge::NewObject(const std::string& className,
                                                               const std::vector<Value>& args) {
  if (className != kRetrieverClass || !args.empty()) return NoSuch<ObjectRef>(className);
  // The counter only grows, so a handle kept after "release" finds nothing instead of somebody
  // else's reader.
  const ObjectRef made{nextId_++};
  retrievers_[made.id] = "";
  return made;
}

Result<DeviceBridge::Value> DesktopDeviceBridge::CallStatic(const std::string& className, const std::string& method,
                                                            const std::vector<Value>& args) {
  if (className != kStorageClass) return NoSuch<Value>(className);
  // Accepts just the activity that GetStaticField hands out. Nothing is stored, since the roots
  // are already known here.
  if (method == "SetContext" && args.size() == 1 && args[0] == Value(kActivity)) return Value(std::string());
  if (method == kStorageRootsMethod && args.empty()) return Value(JoinedRoots());
  return NoSuch<Value>(className + "." + method);
}

Result<DeviceBridge::Value> DesktopDeviceBridge::Call(ObjectRef object, const std::string& method,
                                                      const std::vector<Value>& args) {
  // The activity is never entered in this map, so a call on it fails here as well.
  const auto retriever = retrievers_.find(object.id);
  if (retriever == retrievers_.end()) return Result<Value>::Failure("no such device object");
  if (method == "setDataSource" && args.size() == 1 && std::holds_alternative<std::string>(args[0])) {
    // Only remembers the path, replacing an earlier one. The file is first needed by
    // "extractMetadata", so a bad path is reported there and not by this call.
    retriever->second = std::get<std::string>(args[0]);
    return Value();
  }
  if (method == "extractMetadata" && args.size() == 1 && args[0] == Value(kMetadataDuration))
    return ExtractDuration(retriever->second);
  if (method == "release" && args.empty()) {
    retrievers_.erase(retriever);
    return Value();
  }
  return NoSuch<Value>(std::string(kRetrieverClass) + "." + method);
}

Result<DeviceBridge::Value> DesktopDeviceBridge::GetStaticField(const std::string& className, const std::string& field) {
  if (className == kActivityClass && field == "currentActivity") return Value(kActivity);
  return NoSuch<Value>(className + "." + field);
}

// The reader answers the duration as a decimal text of milliseconds.
Result<DeviceBridge::Value> DesktopDeviceBridge::ExtractDuration(const std::string& path) {
  if (path.empty()) return Result<Value>::Failure("no data source");
  Result<std::int64_t> milliseconds = durations_.FileMilliseconds(path);
  if (!milliseconds) return Result<Value>::Failure(path + ": " + milliseconds.error());
  return Value(std::to_string(milliseconds.value()));
}

}  // namespace trilane
